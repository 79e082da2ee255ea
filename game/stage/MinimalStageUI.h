#pragma once
// MinimalStageUI: the little the play screen does for the stage loop until the
// full play interface with its result panels takes over (it then replaces
// this component and keeps the same hooks):
//   - a starting game is covered by the black screen, which the opening (or,
//     on a bonus stage, this component once the cover is up) fades away;
//   - the end of that fade tells the loop (OnFinishBlackScreen), which gets a
//     bonus stage ready;
//   - the bonus stage's start button shows while it waits and starts it;
//   - the water gauge follows the budget until the stage is decided;
//   - the enemy counter counts kills on a bonus stage.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/frame/GameBlackScreen.h"
#include "game/gun/WatergunList.h"
#include "game/stage/PienCount.h"

namespace game {

class LayerStage;

class MinimalStageUI : public engine::Component {
  public:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void OnBeforeStartGame();
    void OnButtonContinueWaitInput();

    engine::Handle<LayerStage> layerStage;
    engine::Handle<GameBlackScreen> blackScreen;
    engine::Handle<engine::Button> buttonContinueWaitInput;
    engine::Handle<WatergunList> watergunList;
    engine::Handle<PienCount> pienCount;
};

}  // namespace game
