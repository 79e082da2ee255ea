/*
 * Runs the opening as a chain of per-tick handlers that Init registers once and restarts for each
 * stage. The helicopter's animation events, not a tick count, start the fall; from there the tick
 * counter drives position, scale, sound and the end. Init suspends the play interface, the map's
 * bodies and the conveyors, and EndOpening gives them back, so an enabled opening has to reach its
 * end.
 */
#include "game/stage/EventOpening.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "game/frame/GlobalObject.h"
#include "game/lib/AnimCallbackEvent.h"
#include "game/sound/SoundManager.h"
#include "game/stage/LayerStage.h"
#include "game/stage/map/Conveyor.h"

namespace game {

// The sine runs from its peak at half a turn's middle down to zero: tick 0 gives 30 * sin(0.5 pi)
// = 30, and tick 40 gives 30 * sin(0.875 pi), about 11.5. The min holds the angle at pi from tick
// 54 on, so the height rests at the ground instead of going negative.
float EventOpening::DropHeight(int n) {
    const float a = n < kCharAnimTicks ? float(n) / float(kCharAnimTicks) : 1.0f;
    if (a >= 1.0f) return 0.0f;
    return kDropHeight * std::sin(float(M_PI) * std::min(0.75f * a + 0.5f, 1.0f));
}

void EventOpening::Init(bool b_enable) {
    if (!stateMachine) {
        stateMachine.emplace();
        stateMachine->SetAction(int(STATE::HELI_ANIM), [this] { UpdateHeliAnim(); });
        stateMachine->SetAction(int(STATE::CHAR_ANIM), [this] { UpdateCharAnim(); });
        stateMachine->SetAction(int(STATE::CHAR_WAIT), [this] { UpdateCharWait(); });
        stateMachine->SetAction(int(STATE::TEST), [this] { UpdateTest(); });
        studio = GetNode()->FindChild("Studio");
        if (studio)
            if (engine::Node* heli = studio->FindChild("heli"))
                heli_anim = heli->GetComponent<engine::Animator>();
    }
    if (studio) studio->SetActive(false);
    // DISABLE returns before anything is suspended. It is not END, so Exec would go on returning
    // true; a caller must not wait for a disabled opening to finish.
    if (!b_enable) {
        SetState(STATE::DISABLE);
        return;
    }
    ShowGameCanvas(false);
    if (setActiveTutorial) setActiveTutorial(false);
    if (blackScreen) blackScreen->SetActive(false);
    SetState(STATE::HELI_ANIM);
    if (mapManager) mapManager->StopAndSaveRigidBodies();
    Conveyor::enableMoveOther = false;
    b_foot_down = false;
}

bool EventOpening::Exec() {
    // Before the first Init there is nothing to wait for, so the opening counts as ended.
    if (!stateMachine) return false;
    stateMachine->Run();
    return CurrentState() != STATE::END;
}

engine::Node* EventOpening::Avatar() const {
    engine::Node* parent = playerParent.Get();
    return parent && parent->ChildCount() > 0 ? parent->GetChild(0) : nullptr;
}

engine::Animator* EventOpening::AvatarAnimator() const {
    engine::Node* avatar = Avatar();
    if (!avatar || avatar->ChildCount() == 0) return nullptr;
    return avatar->GetChild(0)->GetComponent<engine::Animator>();
}

void EventOpening::SetLanding(bool landing) const {
    if (engine::Animator* animator = AvatarAnimator()) animator->SetBool("landing", landing);
}

void EventOpening::PlaySE2(const char* name) const {
    if (auto* sound = SystemCore<SoundManager>()) sound->PlaySE2(name);
}

void EventOpening::ShowGameCanvas(bool show) const {
    if (!uIController) return;
    if (engine::Node* canvas = uIController->FindChild("GameCanvas")) canvas->SetActive(show);
}

void EventOpening::UpdateHeliAnim() {
    // Everything below is set-up for the first tick; later ticks only wait for the animation's
    // event.
    if (Tick() != 0) return;
    engine::Node* avatar = Avatar();
    if (avatar) {
        avatar->SetActive(false);
        org_pos = avatar->Position();
    }
    if (studio) {
        // The helicopter's flight is laid out around the avatar's start.
        const float z = studio->Position().z;
        // Only x and y follow the avatar; the studio keeps its own depth. An avatar at or to the
        // right of the camera's x gets the flight mirrored.
        studio->SetPosition({org_pos.x, org_pos.y, z});
        const engine::Camera* camera = engine::Camera::Main();
        const float cameraX = camera ? camera->GetNode()->Position().x : 0.0f;
        studio->SetLocalScale(org_pos.x < cameraX ? glm::vec3(1, 1, 1) : glm::vec3(-1, 1, 1));
    }
    if (heli_anim)
        if (auto* relay = heli_anim->GetNode()->GetComponent<AnimCallbackEvent>())
            relay->SetCallback([this](int n) {
                // Event 2 leaves the state alone, so the helicopter can vanish while the avatar is
                // still falling.
                if (n == 1)
                    SetState(STATE::CHAR_ANIM);
                else if (n == 2 && studio)
                    studio->SetActive(false);
            });
    if (studio) studio->SetActive(true);
    PlaySE2("se_heli_1");
}

void EventOpening::UpdateCharAnim() {
    const int n = Tick();
    engine::Node* avatar = Avatar();
    if (n == 0 && avatar) avatar->SetActive(true);
    if (n == kLandingTick) SetLanding(true);
    const float a = n < kCharAnimTicks ? float(n) / float(kCharAnimTicks) : 1.0f;
    const float h = DropHeight(n);
    // The flag limits the thud to one per opening. The height first drops below 1.5 at tick 52
    // (about 1.18, after 2.06 at tick 51), just before touchdown.
    if (!b_foot_down && h < kFootDownHeight) {
        PlaySE2("se_jump_end");
        b_foot_down = true;
    }
    if (avatar) {
        avatar->SetPosition({org_pos.x, org_pos.y + h, org_pos.z + 1.0f});
        avatar->SetLocalScale(glm::vec3(std::clamp(4.0f * a, 0.0f, 1.0f)));
    }
    if (n >= kCharAnimTicks) SetState(STATE::CHAR_WAIT);
}

void EventOpening::UpdateCharWait() {
    if (Tick() < kCharWaitTicks) return;
    SetLanding(false);
    EndOpening();
}

void EventOpening::UpdateTest() {
    if (Tick() > kTestTicks) EndOpening();
}

void EventOpening::EndOpening() {
    // The hint is for the first stage with its water still full.
    const bool tutorial = layerStage && layerStage->CurrentStageIndex() == 0 &&
                          layerStage->RemainWater() == layerStage->MAXWater();
    ShowGameCanvas(true);
    if (setActiveTutorial) setActiveTutorial(tutorial);
    SetState(STATE::END);
    if (mapManager) mapManager->RestartRigidBodies();
    Conveyor::enableMoveOther = true;
}

}  // namespace game
