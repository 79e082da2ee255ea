#pragma once
// WatergunListItem: one gun icon of the water gauge, full ("Watergun") or
// empty ("WatergunEmpty"); exactly one of the two children shows.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/frame/ObjectItem.h"

namespace game {

class WatergunListItem : public engine::Component {
  public:
    ObjectItem<engine::Node> enableObject{"Watergun"};
    ObjectItem<engine::Node> disableObject{"WatergunEmpty"};

    void SetIcon(bool isEnable);
};

}  // namespace game
