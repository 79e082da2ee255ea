#pragma once
// TitleUI: the title screen. It shows the points, the start prompt, the skin
// button and the reset button, and sends each press to the title layer as a
// command: "CharSelect", "TapStart", "EndGame", "Reset", "Reset Yes", "Reset No".
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "game/frame/SimpleUIBase.h"

namespace game {

class PointData;

class TitleUI : public SimpleUIBase {
  public:
    void Init() override;
    void Step() override;

    void ButtonCharSelect(bool show);
    void TapStart(bool show);
    void PopupReset(bool show);
    void BlackScreen(bool show);
    bool IsPopupResetShown() const;
    // Fades the music out over a second.
    void StopBGM();
    void PlaySE();

    void OnButtonCharSelect();
    void OnButtonTapStart();
    void OnButtonPoint();
    void OnButtonReset();
    void OnButtonResetYes();
    void OnButtonResetNo();

    std::function<void(const std::string&)> callback = [](const std::string&) {};
    engine::Handle<engine::Text> pointText;
    engine::Handle<PointData> pointData;

  private:
    void SetShown(const char* path, bool show);
    void Send(const std::string& cmd);
};

}  // namespace game
