#pragma once
// LayerTitle: the title layer and its state machine.
//   INIT        first frame: music on, prompt and skin button hidden
//   WAIT_INPUT  prompt and skin button shown (one frame after the title opens)
//   END         the game starts from the saved stage
//   CHAR_SELECT the skin shop is open
//   RESET       the reset popup asks for confirmation
// Start and skin commands count only in WAIT_INPUT.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/GameFlow.h"
#include "game/frame/SimpleStateMachine.h"
#include "game/ui/charselect/LayerCharSelectPipeline.h"

namespace game {

class TitleUI;

class LayerTitle : public engine::Component {
  public:
    enum class STATE { INIT = 0, WAIT = 1, WAIT_INPUT = 2, END = 3, CHAR_SELECT = 4, RESET = 5 };
    static const char* StateName(int state);

    void OnEnable() override;
    void Update() override;

    // Before every showing of the title: back to INIT (the first time, the
    // title's black cover shows until the layer's first frame).
    void ClearData();
    void CallbackTitleUI(const std::string& cmd);

    int CurrentState() const { return stateMachine.CurrentState(); }

    SimpleStateMachine stateMachine;
    // The skin flow the title opens ("CharSelect").
    LayerCharSelectPipeline charSelectPipeline;
    engine::Handle<GameFlow> startup;
    engine::Handle<TitleUI> titleUI;

  private:
    void Update_INIT();
    void Update_WAIT_INPUT();
    void Update_END();
    void OnCharSelectClosed();
    bool wired_ = false;
    bool cleared_ = false;
};

}  // namespace game
