#pragma once
// The skin models: the node "CharSrc" (registered under that name, with the
// AvatarSrc that clones from it) holding one model per character name of the
// character list. Each model is one of three base bodies, one per skeleton
// layout the avatar's motion knows (a kid on layout 0, a tall slim body on
// layout 1, a round one on layout 2), dressed in its own colours, hair, hat
// and outfit: flat figures facing the camera, about one unit tall, feet at the
// model's origin.
//
// Every model has an animator on "GameObject/<body>" with the parameters
// "aiming", "lose", "landing", "happy" (bools) and "animation_speed" (the
// speed of every state) and, on layer 0, "Idle" (the default, breathing),
// "IdleLeft" and "IdleRight" (the left or right arm swept from pointing down
// at the start to pointing up at the end, a table of aiming poses), "Lose",
// "Landing" and "Happy" (the skin reveal's dance).
//
// The forearms and idle bones carry fixed frames chosen so that the gun,
// placed under them with the motion's own pose sets, lies along the arm with
// its top up (mirrored for the right arm) and rests in the left hand while
// idle.
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace content {

struct AvatarSkin {
    std::string name;  // the character name
    int layout;        // 0, 1 or 2
};

// Every skin model there is, in the character list's order.
const std::vector<AvatarSkin>& AvatarSkins();

// "CharSrc" under parent, inactive, with its AvatarSrc and registry entry.
engine::Node* BuildAvatarSource(engine::Node* parent);
// The same models and AvatarSrc on a "CharSrc" node the scene already has.
void FillAvatarSource(engine::Node* src);

}  // namespace content
