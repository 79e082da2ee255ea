/*
 * Gives a shop button its badge and a two-state animator. The clips address nodes by path below
 * the button, so "Size" must exist before the call and "Badge" must keep its name; one controller
 * is shared by the buttons.
 */
#include "content/screens/ShopButtonPulse.h"

#include <memory>

#include "content/screens/Look.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/ui/charselect/CharSelectButton.h"

namespace content {

using namespace look;

namespace {

// Built on the first call and kept in a static; later calls return the same controller.
std::shared_ptr<const engine::AnimatorController> PulseController() {
    static std::shared_ptr<const engine::AnimatorController> made;
    if (made) return made;
    auto idle = std::make_shared<engine::AnimationClip>("Idle");
    // Idle holds both scales at 1, so leaving CanBuy halfway through a swell does not leave the
    // button enlarged.
    idle->AddScaleKey("Size", 0, {1, 1, 1});
    idle->AddScaleKey("Size/Badge", 0, {1, 1, 1});
    // A heartbeat: two quick swells, then a rest, so it calls without nagging.
    auto canBuy = std::make_shared<engine::AnimationClip>("CanBuy");
    canBuy->SetLoop(true);
    for (auto [t, s] : {std::pair{0.0f, 1.0f},
                        {0.12f, 1.08f},
                        {0.24f, 1.0f},
                        {0.36f, 1.06f},
                        {0.5f, 1.0f},
                        {1.2f, 1.0f}})
        canBuy->AddScaleKey("Size", t, {s, s, 1});
    // Ends at 1.2 like the button's own track, so both loop together.
    for (auto [t, s] : {std::pair{0.0f, 1.0f}, {0.3f, 1.2f}, {0.6f, 1.0f}, {1.2f, 1.0f}})
        canBuy->AddScaleKey("Size/Badge", t, {s, s, 1});
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState(0, "Idle", idle);
    c->AddState(0, "CanBuy", canBuy);
    made = c;
    return made;
}

}  // namespace

void AddShopButtonPulse(engine::Node* button, glm::vec2 badgeAnchor) {
    engine::Node* size = button->FindChild("Size");
    if (!size) return;
    engine::Image* badge = engine::UiFactory::CreateImage(size, "Badge", kCoral, 34);
    // Centred just inside the corner, so it overlaps the button's edge.
    badge->GetRectTransform()->Place(
        badgeAnchor, {badgeAnchor.x > 0.5f ? -8.0f : 8.0f, badgeAnchor.y > 0.5f ? -8.0f : 8.0f},
        {68, 68});
    // With the pivot in the middle, the centre lies 8 units inside the corner and 34 - 8 = 26
    // units stick out past each edge.
    badge->GetRectTransform()->pivot = {0.5f, 0.5f};
    badge->raycastTarget = false;
    Label(badge->GetNode(), "BadgeText", "!", 50, {0.5f, 0.5f}, {0, 2}, {68, 68}, kWhite,
          engine::TextAnchor::MiddleCenter, true);
    // Starts hidden, so no badge shows until something switches it on.
    badge->GetNode()->SetActive(false);
    button->AddComponent<engine::Animator>(PulseController());
    button->AddComponent<game::CharSelectButton>();
}

}  // namespace content
