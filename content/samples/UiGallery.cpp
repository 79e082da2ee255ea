/*
 * Builds a one-screen showcase of the UI widgets in a column of fixed size, with a popup, a black
 * fade and an input block as extra layers. BuildGallery creates the nodes and gives the screen
 * component handles to the slider, the popup's group, the black screen and the blocker. The screen
 * refers to its buttons and changing labels by node name, so the names in the builder and in the
 * class have to match. For the popup and the block, a button callback starts the change and Step
 * finishes it over the following calls.
 */
#include "content/samples/UiGallery.h"

#include <cmath>
#include <string>

#include "engine/app/Report.h"
#include "engine/app/Samples.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiFactory.h"
#include "game/frame/GameBlackScreen.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/InputBlocker.h"
#include "game/frame/SimpleUIBase.h"
#include "game/frame/UILang.h"

namespace content {
namespace {

using engine::Color;
using engine::ColorFromHex;
using engine::Node;
using engine::RectTransform;
using engine::UiFactory;

// A bright palette: soft sky background, white cards, saturated accents.
const Color kBackground = ColorFromHex(0xeaf6ff);
const Color kCard = ColorFromHex(0xffffff);
const Color kInk = ColorFromHex(0x263238);
const Color kMuted = ColorFromHex(0x607d8b);
const Color kSky = ColorFromHex(0x29b6f6);
const Color kCoral = ColorFromHex(0xff7043);
const Color kGrass = ColorFromHex(0x66bb6a);
const Color kGrape = ColorFromHex(0x7e57c2);
const Color kSun = ColorFromHex(0xffca28);

// A white card of fixed height, `top` units below the top of the safe column.
Node* Card(Node* parent, const std::string& name, float top, float height) {
    engine::Image* card = UiFactory::CreateImage(parent, name, kCard, 36.0f);
    RectTransform* rt = card->GetRectTransform();
    // The anchors span the parent's top edge, so sizeDelta.x is added to the parent's width: in
    // the 1080 wide column, -80 makes a card of 1000 with 40 free on each side. With the pivot at
    // the top, `top` is the distance to the card's upper edge.
    rt->anchorMin = {0.0f, 1.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    rt->anchoredPosition = {0.0f, -top};
    rt->sizeDelta = {-80.0f, height};
    // Keeps the card itself out of raycasts; its buttons and slider are separate nodes.
    card->raycastTarget = false;
    return card->GetNode();
}

engine::Text* Label(Node* parent, const std::string& name, const std::string& text, float size,
                    glm::vec2 anchor, glm::vec2 position, glm::vec2 box, Color color = kInk,
                    engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    engine::Text* t = UiFactory::CreateText(parent, name, text, size, color);
    t->GetRectTransform()->Place(anchor, position, box);
    t->alignment = align;
    return t;
}

class UiGalleryScreen : public game::SimpleUIBase {
  public:
    // Raised only by the two gallery buttons, not by the popup, fade or block ones.
    int clicks = 0;
    // These handles are filled in by BuildGallery after AddComponent, and the code that uses them
    // tests them first.
    engine::Handle<game::GameBlackScreen> blackScreen;
    engine::Handle<game::InputBlocker> blocker;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::CanvasGroup> popup;
    // Steps left until the input block is lifted; 0 means no countdown is running.
    int blockFrames = 0;
    // The alpha that Step moves the popup towards: 1 for open, 0 for closed.
    float popupTarget = 0.0f;

    // Has to run after BuildGallery has made the buttons and assigned the slider: with an empty
    // slider handle the listener is not added and the percentage stays blank.
    void Init() override {
        AddButtonCallback("ButtonGalleryOne", [this] { Clicked(); });
        AddButtonCallback("ButtonGalleryTwo", [this] { Clicked(); });
        AddButtonCallback("ButtonPopup", [this] { ShowPopup(true); });
        AddButtonCallback("ButtonPopupClose", [this] { ShowPopup(false); });
        // The same call that BuildGallery makes for the opening fade, so the button plays it
        // again.
        AddButtonCallback("ButtonFade", [this] {
            if (blackScreen) blackScreen->SetActive(false);
        });
        // The block has no button to end it; Step lifts it when the count runs out. Without a
        // blocker the count is not started.
        AddButtonCallback("ButtonBlock", [this] {
            if (!blocker) return;
            blocker->SetBlock(true);
            blockFrames = 90;
        });
        if (slider) slider->onValueChanged.AddListener([this](float) { ShowSlider(); });
        // Shown once by hand, because the builder sets the starting value without notifying
        // anyone.
        ShowSlider();
        ShowStatus();
    }

    void Step() override {
        ShowStatus();
        // The count drops only while it is above 0, so the block is lifted once, on the 90th Step
        // after the tap, and not again on later Steps.
        if (blockFrames > 0 && --blockFrames == 0 && blocker) blocker->SetBlock(false);
        if (engine::CanvasGroup* g = popup.Get()) {
            // Ease the popup in and out; hide it once it has faded.
            g->alpha += (popupTarget - g->alpha) * 0.25f;
            // Moving a quarter of the remaining way each time never quite arrives, so the last
            // 0.01 is skipped. Opening from 0.01 goes to 0.2575 first and reaches 1 on the 16th
            // Step. The snap has to come before the next test, which compares with exactly 0.
            if (std::abs(g->alpha - popupTarget) < 0.01f) g->alpha = popupTarget;
            if (popupTarget == 0.0f && g->alpha == 0.0f) g->GetNode()->SetActive(false);
        }
    }

  private:
    void Clicked() { ++clicks; }
    // The name comes from the base class and the number from Clicked. Step calls this each time,
    // so a tap needs no update of its own.
    void ShowStatus() {
        if (engine::Text* t = GetText("StatusText"))
            t->text = last_button_name.empty()
                          ? "Tap a button  /  ボタンを押してね"
                          : "Last: " + last_button_name + "   (" + std::to_string(clicks) + ")";
    }
    void ShowSlider() {
        // Rounded to the nearest percent, so 0.656 reads 66% and not 65%.
        if (engine::Text* t = GetText("SliderValueText"); t && slider)
            t->text = std::to_string(int(std::lround(slider->Value() * 100))) + "%";
    }
    void ShowPopup(bool show) {
        engine::CanvasGroup* g = popup.Get();
        if (!g) return;
        popupTarget = show ? 1.0f : 0.0f;
        // Input follows the button at once, not the fade: a popup that is fading out no longer
        // takes taps.
        g->interactable = show;
        g->blocksRaycasts = show;
        if (show) {
            // Step has switched the node off after the last fade, so it is switched on again here.
            // The current alpha is kept if it is higher, so reopening a half-faded popup continues
            // from where it was.
            g->GetNode()->SetActive(true);
            g->alpha = std::max(g->alpha, 0.01f);
        }
    }
};

void BuildGallery(engine::Scene& scene) {
    // ---- the gallery screen --------------------------------------------------------
    Node* root = UiFactory::CreateCanvas(scene, "UiGallery", 0);
    auto* screen = root->AddComponent<UiGalleryScreen>();
    root->AddComponent<game::UILang>();
    // A full background that took raycasts would be hit wherever no widget is.
    UiFactory::CreateImage(root, "Background", kBackground)->raycastTarget = false;

    // The column keeps the reference size, centred: wide screens (3:4) get
    // margins at the sides, tall ones (9:19.5) above and below.
    RectTransform* column = UiFactory::CreateRect(root, "Column");
    // The column is used from the top down with gaps of 30: the header ends at 230, and the cards
    // run 260 to 560, 590 to 1010, 1040 to 1240, 1270 to 1600 and 1630 to 1830. The last 30 stay
    // free, so a taller card means moving all those below it.
    column->Place({0.5f, 0.5f}, {0, 0}, {1080.0f, 1860.0f});
    Node* col = column->GetNode();

    // Header.
    engine::Image* header = UiFactory::CreateImage(col, "Header", kSky, 40.0f);
    header->GetRectTransform()->anchorMin = {0.0f, 1.0f};
    header->GetRectTransform()->anchorMax = {1.0f, 1.0f};
    header->GetRectTransform()->pivot = {0.5f, 1.0f};
    header->GetRectTransform()->sizeDelta = {-80.0f, 230.0f};
    Label(header->GetNode(), "TitleText", "UI Gallery", 76, {0.5f, 1.0f}, {0, -40}, {900, 96},
          Color(1, 1, 1), engine::TextAnchor::MiddleCenter)
        ->bold = true;
    Label(header->GetNode(), "SubtitleText", "ユーザーインターフェース見本", 44, {0.5f, 1.0f},
          {0, -148}, {900, 60}, Color(1, 1, 1, 0.92f), engine::TextAnchor::MiddleCenter);

    // Buttons.
    Node* buttons = Card(col, "ButtonCard", 260, 300);
    Label(buttons, "ButtonsCaption", "Buttons  ボタン", 40, {0.0f, 1.0f}, {40, -30}, {900, 56},
          kMuted);
    auto* one = UiFactory::CreateButton(buttons, "ButtonGalleryOne", "One  いち", kCoral);
    one->GetComponent<RectTransform>()->Place({0.0f, 1.0f}, {40, -110}, {440, 130});
    auto* two = UiFactory::CreateButton(buttons, "ButtonGalleryTwo", "Two  に", kGrass);
    two->GetComponent<RectTransform>()->Place({1.0f, 1.0f}, {-40, -110}, {440, 130});
    Label(buttons, "StatusText", "", 36, {0.5f, 0.0f}, {0, 14}, {900, 48}, kMuted,
          engine::TextAnchor::MiddleCenter);
    // With the pivot on the lower edge, the 14 units are the space under the text box, which then
    // reaches from 14 to 62 above the card's bottom.
    buttons->FindChild("StatusText")->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};

    // Texts.
    Node* texts = Card(col, "TextCard", 590, 420);
    Label(texts, "TextsCaption", "Text  テキスト", 40, {0.0f, 1.0f}, {40, -30}, {900, 56}, kMuted);
    Label(texts, "EnglishText",
          "The quick brown fox jumps over the lazy dog, then splashes into the pond.", 42,
          {0.0f, 1.0f}, {40, -100}, {920, 110}, kInk, engine::TextAnchor::UpperLeft);
    Label(texts, "JapaneseText", "水鉄砲で敵を押し出そう！日本語の文章も折り返して表示できます。",
          42, {0.0f, 1.0f}, {40, -220}, {920, 110}, kInk, engine::TextAnchor::UpperLeft);
    // Both greetings have the same position, so only one may be visible at a time; their texts
    // name the device language each is meant for.
    Label(texts, "HelloText-EN", "Hello! (shown on English devices)", 38, {0.0f, 1.0f}, {40, -340},
          {920, 56}, kGrape);
    Label(texts, "HelloText-JP", "こんにちは！（日本語の端末で表示）", 38, {0.0f, 1.0f}, {40, -340},
          {920, 56}, kGrape);

    // Slider.
    Node* sliders = Card(col, "SliderCard", 1040, 200);
    Label(sliders, "SliderCaption", "Slider  スライダー", 40, {0.0f, 1.0f}, {40, -30}, {700, 56},
          kMuted);
    Label(sliders, "SliderValueText", "", 40, {1.0f, 1.0f}, {-40, -30}, {200, 56}, kInk,
          engine::TextAnchor::MiddleRight);
    engine::Slider* s =
        UiFactory::CreateSlider(sliders, "SliderWater", ColorFromHex(0xdcecf7), kSky);
    s->GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0, 40}, {920, 56});
    // Set without an event; the label next to it stays empty until the screen's Init fills it in.
    s->SetValueWithoutNotify(0.65f);
    screen->slider = s;

    // Grid of tiles.
    Node* grid = Card(col, "GridCard", 1270, 330);
    Label(grid, "GridCaption", "Grid  グリッド", 40, {0.0f, 1.0f}, {40, -30}, {900, 56}, kMuted);
    RectTransform* tiles = UiFactory::CreateRect(grid, "Tiles");
    // The larger margin, 100, keeps the tiles below the caption, which ends 86 from the card's
    // top.
    tiles->StretchBetween({0, 0}, {1, 1}, {40, 30}, {40, 100});
    auto* layout = tiles->GetNode()->AddComponent<engine::GridLayoutGroup>();
    // The margins leave 920 by 200 units. Four cells and three gaps take 860 and a fifth cell
    // would need 1080, so the eight tiles form two rows, 90 + 20 + 90 = 200 high. A larger cell or
    // gap would no longer fit.
    layout->cellSize = {200, 90};
    layout->spacing = {20, 20};
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    const Color tileColors[] = {kSky, kCoral, kGrass, kGrape, kSun, kCoral, kGrass, kSky};
    const char* tileNames[] = {"1", "2", "3", "4", "五", "六", "七", "八"};
    // The count has to match both arrays above. The tiles get no position here, because the layout
    // group places them.
    for (int i = 0; i < 8; ++i) {
        engine::Image* tile = UiFactory::CreateImage(
            tiles->GetNode(), "Tile" + std::to_string(i + 1), tileColors[i], 20.0f);
        engine::Text* t =
            UiFactory::CreateText(tile->GetNode(), "Text", tileNames[i], 44, Color(1, 1, 1));
        t->bold = true;
    }

    // Overlay buttons.
    Node* more = Card(col, "OverlayCard", 1630, 200);
    // x is the horizontal anchor on the card, from 0 at the left to 1 at the right; the offset is
    // derived from it as well.
    struct Act {
        const char* name;
        const char* label;
        Color color;
        float x;
    };
    for (const Act& a :
         {Act{"ButtonPopup", "Popup", kGrape, 0.0f}, Act{"ButtonFade", "Fade", kInk, 0.5f},
          Act{"ButtonBlock", "Block", kCoral, 1.0f}}) {
        auto* b = UiFactory::CreateButton(more, a.name, a.label, a.color, 24.0f, 40.0f);
        // The offset mirrors with the anchor: x = 0 gives 40, x = 0.5 gives 0 and x = 1 gives -40,
        // so the outer buttons are inset equally.
        b->GetComponent<RectTransform>()->Place({a.x, 0.5f}, {40.0f - 80.0f * a.x, 0}, {280, 120});
    }

    // Popup: a dimmed backdrop and a window, faded as one by its canvas group.
    engine::Image* dim = UiFactory::CreateImage(root, "Popup", Color(0.1f, 0.15f, 0.2f, 0.45f));
    // The group sits on the backdrop, the parent of the window, so one alpha covers both. It
    // starts at 0, in line with the screen's popupTarget.
    auto* group = dim->GetNode()->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    screen->popup = group;
    engine::Image* window = UiFactory::CreateImage(dim->GetNode(), "PopupWindow", kCard, 48.0f);
    window->GetRectTransform()->Place({0.5f, 0.5f}, {0, 0}, {860, 560});
    Label(window->GetNode(), "PopupTitle", "Popup  ポップアップ", 56, {0.5f, 1.0f}, {0, -60},
          {760, 80}, kInk, engine::TextAnchor::MiddleCenter)
        ->bold = true;
    Label(window->GetNode(), "PopupBody",
          "A canvas group fades this window in and out.\nキャンバスグループでフェードします。", 38,
          {0.5f, 0.5f}, {0, 20}, {800, 170}, kMuted, engine::TextAnchor::MiddleCenter);
    UiFactory::CreateButton(window->GetNode(), "ButtonPopupClose", "Close  閉じる", kSky)
        ->GetComponent<RectTransform>()
        ->Place({0.5f, 0.0f}, {0, 50}, {480, 120});
    // Starts hidden, as Step would leave it after closing; ShowPopup switches it on.
    dim->GetNode()->SetActive(false);

    // ---- the black screen ----------------------------------------------------------
    Node* black = scene.CreateRoot("BlackScreen");
    // The UI benchmark finds this canvas by the path BlackScreen/Canvas to switch it off, so both
    // names have to stay in step with it. The last arguments of the three canvases, 0, 100 and
    // 200, order the gallery, the black screen and the blocker.
    Node* blackCanvas = UiFactory::CreateCanvas(black, "Canvas", 100);
    // Made before the fader, which takes it in its constructor.
    auto* blackGroup = blackCanvas->AddComponent<engine::CanvasGroup>();
    UiFactory::CreateImage(blackCanvas, "Black", Color(0, 0, 0));
    auto* fader = black->AddComponent<game::GameBlackScreen>(blackGroup);
    fader->SetActive(false);  // the gallery opens with a fade from black
    screen->blackScreen = fader;

    // ---- the input blocker ---------------------------------------------------------
    Node* blockerNode = scene.CreateRoot("InputBlocker");
    blockerNode->AddComponent<game::GlobalObject>();
    auto* blocker = blockerNode->AddComponent<game::InputBlocker>();
    Node* blockCanvas = UiFactory::CreateCanvas(blockerNode, "Canvas", 200);
    UiFactory::CreateImage(blockCanvas, "Blocker", Color(1, 1, 1, 0.35f));
    engine::Image* badge = UiFactory::CreateImage(blockCanvas, "BlockerBadge", kInk, 60.0f);
    badge->GetRectTransform()->Place({0.5f, 0.5f}, {0, 0}, {820, 120});
    Label(badge->GetNode(), "BlockerText", "Input blocked  入力ブロック中", 46, {0.5f, 0.5f},
          {0, 0}, {800, 100}, Color(1, 1, 1), engine::TextAnchor::MiddleCenter);
    // Called once the canvas below the blocker is complete, so the gallery starts unblocked.
    blocker->SetBlock(false);
    screen->blocker = blocker;

    engine::Handle<UiGalleryScreen> handle(screen);
    // Starts from the values of an untouched gallery, so both keys are present even when the
    // screen is gone.
    engine::Report::Add("ui", [handle] {
        nlohmann::json j{{"last_button", ""}, {"clicks", 0}};
        if (UiGalleryScreen* s = handle.Get())
            j = {{"last_button", s->last_button_name}, {"clicks", s->clicks}};
        return j;
    });
}

}  // namespace

void RegisterUiGallerySample() {
    engine::Samples::Register("ui", BuildGallery);
}

}  // namespace content
