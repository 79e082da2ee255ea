/*
 * Builds two read-outs of the running stage, the bonus kill count and the fires' hit points, on a
 * canvas of their own under the interface node. Nothing is refreshed here: each read-out's
 * component gets the stage or the fire factory as its source, plus the nodes it writes to. Both
 * components are then handed to the UIController on `hud`, so that component has to be there
 * before this code runs.
 */
#include "content/scenes/StageCounters.h"

#include "content/screens/Look.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "game/stage/FireHpUI.h"
#include "game/stage/LayerStage.h"
#include "game/stage/PienCount.h"
#include "game/stage/map/CanAttackObjectFactory.h"
#include "game/ui/UIController.h"

namespace content {

using namespace look;
using engine::Node;
using engine::TextAnchor;
using engine::UiFactory;

namespace {

const Color kFlame = engine::ColorFromHex(0xff7043);
const Color kFlameTrack = engine::ColorFromHex(0xffe0b2);

// One fire's bar: a small flame badge and the slider of its hit points.
Node* BuildFireBar(Node* holder) {
    engine::Image* card = UiFactory::CreateImage(holder, "FireHp", Color(1, 1, 1, 0.85f), 24);
    card->GetRectTransform()->Place({0.5f, 0.5f}, {0, 0}, {260, 56});
    card->raycastTarget = false;
    engine::Image* badge = UiFactory::CreateImage(card->GetNode(), "Flame", kFlame, 18);
    badge->GetRectTransform()->Place({0.0f, 0.5f}, {32, 0}, {36, 36});
    badge->raycastTarget = false;
    engine::Slider* hp = UiFactory::CreateSlider(card->GetNode(), "HpSlider", kFlameTrack, kFlame);
    hp->GetNode()->GetComponent<engine::RectTransform>()->Place({0.0f, 0.5f}, {155, 0}, {170, 24});
    // The slider is a display, so it takes no drags. It starts full, set without notifying so that
    // no change listener runs during the build.
    hp->interactable = false;
    hp->SetValueWithoutNotify(1.0f);
    return card->GetNode();
}

}  // namespace

void BuildStageCounters(Node* hud, game::LayerStage* stage, game::CanAttackObjectFactory* fires) {
    Node* canvas = UiFactory::CreateCanvas(hud, "CounterCanvas", 21);
    Node* size = SafeColumn(canvas, "Size");

    // The kill counter of bonus stages: a pill with the count, top left,
    // where ordinary stages have their water gauge.
    engine::Image* pill = UiFactory::CreateImage(size, "PienCount", Color(1, 1, 1, 0.85f), 40);
    pill->GetRectTransform()->Place({0.0f, 1.0f}, {40, -24}, {300, 100});
    // Starts hidden because the water gauge has the same top-left offset, {40, -24}; showing both
    // would overlap them.
    pill->GetNode()->SetActive(false);
    pill->raycastTarget = false;
    engine::Text* count = Label(pill->GetNode(), "CountText", "0", 52, {0.5f, 0.5f}, {0, 0},
                                {280, 90}, kCoral, TextAnchor::MiddleCenter, true);
    auto* counter = pill->GetNode()->AddComponent<game::PienCount>();
    counter->stage = stage;
    counter->countText = count;
    // BuildStageHud puts the UIController on the node it returns. On a node without one the
    // counter is still built but is handed to nobody.
    if (auto* ui = hud->GetComponent<game::UIController>()) ui->pienCount = counter;

    // The fires' bars, stacked down the right edge under the points.
    Node* templates = size->CreateChild("FireHpSrc");
    // The holder is switched off rather than the bar, so the template stays out of sight while its
    // own active flag stays set.
    templates->SetActive(false);
    Node* bar = BuildFireBar(templates);
    engine::RectTransform* list = UiFactory::CreateRect(size, "FireHpList");
    list->Place({1.0f, 1.0f}, {-40, -290}, {260, 280});
    auto* grid = list->GetNode()->AddComponent<engine::GridLayoutGroup>();
    // Repeats the card size from BuildFireBar; change the two together. Four bars need 4 * 56 + 3
    // * 10 = 254 of the list's 280 units, and a fifth would need 320.
    grid->cellSize = {260, 56};
    grid->spacing = {0, 10};
    auto* bars = list->GetNode()->AddComponent<game::FireHpUI>();
    bars->hpResource = bar;
    bars->listParent = list->GetNode();
    bars->factory = fires;
    if (auto* ui = hud->GetComponent<game::UIController>()) ui->fireHpUI = bars;
}

}  // namespace content
