/*
 * Switches a developer panel on and off, looking it up on each call and doing nothing if it is
 * missing.
 */
#include "game/ads/DevDmyBanner.h"

#include "engine/core/Node.h"

namespace game {

void DevDmyBanner::OnEnable() {
    // Without this flag, every later activation of the node would switch it off again.
    if (firstEnableDone_) return;
    firstEnableDone_ = true;
    SetPanel(false);
    GetNode()->SetActive(false);
}

void DevDmyBanner::ShowBanner() {
    SetPanel(true);
}
void DevDmyBanner::HideBanner() {
    SetPanel(false);
}

void DevDmyBanner::SetPanel(bool active) {
    if (engine::Node* panel = GetNode()->Find("Canvas/Size/Panel")) panel->SetActive(active);
}

}  // namespace game
