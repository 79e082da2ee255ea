#pragma once
// EventOpening: the short scene before an ordinary stage. A helicopter flies
// in (the animation under the child "Studio", whose "heli" node relays its
// events through AnimCallbackEvent); on its event 1 the avatar drops from it
// onto its start cell along a sine arc, lands with a thud and a landing pose,
// and only then do the play interface and the map's physics come to life.
// Event 2 hides the helicopter again.
//
// A frame-counted state machine that the stage loop ticks once a frame while
// it is in its Opening state (Exec). Its tick counter counts frames spent in
// the current state, 0 on the first:
//   HELI_ANIM  first tick: hide the avatar, bring "Studio" to its start and
//              turn it toward it, show it; then wait for event 1
//   CHAR_ANIM  80 ticks: the fall (30 units up, down by tick 54, grown to
//              full size by tick 20), "landing" from tick 40
//   CHAR_WAIT  30 ticks, then "landing" off and the opening ends
// Bonus stages initialise it disabled: nothing shows and the map stays live.
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/frame/GameBlackScreen.h"
#include "game/frame/SimpleStateMachine.h"
#include "game/stage/map/MapManager.h"

namespace game {

class LayerStage;

class EventOpening : public engine::Component {
  public:
    enum class STATE {
        NONE = 0,
        HELI_ANIM = 1,
        CHAR_ANIM = 2,
        CHAR_WAIT = 3,
        END = 4,
        DISABLE = 5,
        TEST = 6
    };

    static constexpr int kCharAnimTicks = 80;
    static constexpr int kLandingTick = 40;
    static constexpr int kCharWaitTicks = 30;
    static constexpr int kTestTicks = 180;
    static constexpr float kDropHeight = 30.0f;
    static constexpr float kFootDownHeight = 1.5f;

    void Init(bool b_enable);
    // One tick; true while the opening has not ended.
    bool Exec();

    STATE CurrentState() const {
        return stateMachine ? STATE(stateMachine->CurrentState()) : STATE::NONE;
    }
    // Height above the start position at tick n of the fall.
    static float DropHeight(int n);

    std::optional<SimpleStateMachine> stateMachine;
    // The stage interface's node; its child "GameCanvas" hides during the opening.
    engine::Handle<engine::Node> uIController;
    // Shows or hides the play interface's tutorial hint (unset: there is none).
    std::function<void(bool)> setActiveTutorial;
    engine::Handle<GameBlackScreen> blackScreen;
    engine::Handle<LayerStage> layerStage;
    engine::Handle<engine::Node> playerParent;
    engine::Handle<MapManager> mapManager;
    engine::Handle<engine::Node> studio;
    engine::Handle<engine::Animator> heli_anim;
    bool b_foot_down = false;
    glm::vec3 org_pos{0.0f};

  private:
    void SetState(STATE s) { stateMachine->SetState(int(s)); }
    int Tick() const { return stateMachine->CurrentCounter(); }
    engine::Node* Avatar() const;
    engine::Animator* AvatarAnimator() const;
    void SetLanding(bool landing) const;
    void PlaySE2(const char* name) const;
    void ShowGameCanvas(bool show) const;

    void UpdateHeliAnim();
    void UpdateCharAnim();
    void UpdateCharWait();
    void UpdateTest();
    void EndOpening();
};

}  // namespace game
