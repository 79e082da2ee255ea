#pragma once
// DevDmyBanner: a developer stand-in for the banner ad: a panel at
// "Canvas/Size/Panel" below its node, shown or hidden by developer tools. It
// starts hidden (its own node off too) the first time it is enabled.
#include "engine/core/Component.h"

namespace game {

class DevDmyBanner : public engine::Component {
  public:
    void OnEnable() override;
    void ShowBanner();
    void HideBanner();

  private:
    void SetPanel(bool active);
    bool firstEnableDone_ = false;
};

}  // namespace game
