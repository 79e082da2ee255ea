/*
 * Turns one flag into opposite active states for two child nodes, looking up each separately so
 * that a missing one doesn't stop the other.
 */
#include "game/gun/WatergunListItem.h"

namespace game {

void WatergunListItem::SetIcon(bool isEnable) {
    if (engine::Node* full = enableObject.Get(GetNode())) full->SetActive(isEnable);
    if (engine::Node* empty = disableObject.Get(GetNode())) empty->SetActive(!isEnable);
}

}  // namespace game
