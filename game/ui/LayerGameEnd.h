#pragma once
// LayerGameEnd: the quit confirmation, on the node registered as
// "LayerGameEnd"; the title and the stage open it with the back key. Yes quits
// the app; no, or nothing, closes it. The back key that opened it never also
// closes the app: the frame it was shown is skipped.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/frame/ObjectItem.h"

namespace game {

class LayerGameEnd : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    void SetEnable(bool enable);
    bool IsShowing();
    void OnClickYes();
    void OnClickNo();

    ObjectItem<engine::Button> yesButton{"Canvas/Size/GameEndConfirm/BackGround/ButtonYesEnd"};
    ObjectItem<engine::Button> noButton{"Canvas/Size/GameEndConfirm/BackGround/ButtonNoEnd"};
    ObjectItem<engine::Node> ui{"Canvas"};
    bool isShowedFrame = false;
};

}  // namespace game
