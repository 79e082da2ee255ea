#pragma once
// CharSelectButton: on a button that opens the skin shop (the title's points,
// the stage's skin button). It watches the points written on the button
// ("Size/Point/PointPtText") and plays "CanBuy" (a pulse, with the badge
// "Size/Badge" up) while those points would buy something new - a skin on
// sale that is not owned yet, or a draw while the draw is offered - and
// "Idle" otherwise. It reacts to the number shown, not to the save file:
// whoever writes the points text drives it, and a text that is not a number
// keeps the last state. Each time the button is shown again the state is
// decided afresh, since skins may have been had for the same points meanwhile.
//
// The two states are played on layer 0 of the animator on the button's own
// node, from their start, each time the state is decided.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/data/CharList.h"
#include "game/data/SettingOnlineData.h"

namespace game {

class CharSelectButton : public engine::Component {
  public:
    void OnEnable() override;
    void Update() override;

    // Decides the state when the shown points changed (or `force`), then
    // plays it and shows the badge accordingly.
    void Check(bool force);
    bool CanBuyShown() const { return lastState == canBuyStateHash; }

    bool autoAnimation = true;
    std::string lastPtStr;
    int lastPt = -1;
    int lastState = -1;
    bool inited = false;
    engine::Handle<engine::Node> root;
    engine::Handle<engine::Animator> rootAnimator;
    engine::Handle<SettingOnlineData> settingOnlineData;
    engine::Handle<CharList> charList;
    engine::Handle<engine::Text> ptText;
    engine::Handle<engine::Node> badge;
    int idleStateHash = engine::Animator::StringToHash("Idle");
    int canBuyStateHash = engine::Animator::StringToHash("CanBuy");

  private:
    void Setup();
};

}  // namespace game
