#pragma once
// UpdateUI: the one screen of "UpdateScene". Its button "ButtonJump" opens the
// store page for the newer version and quits.
#include <string>

#include "game/frame/SimpleUIBase.h"

namespace game {

class UpdateUI : public SimpleUIBase {
  public:
    void Init() override;

    // Set by start-up from the settings' store_url_android.
    inline static std::string store_url;
};

}  // namespace game
