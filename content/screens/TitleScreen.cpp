/*
 * Assembles the title screen's node tree back to front: a flat background and sky, the floating
 * drops, then the interactive column, and last a black cover above it. What a player reads or taps
 * hangs under the "Size" column, while the backdrop is laid out on the canvas itself. Decorative
 * images switch raycastTarget off so that they don't take taps meant for the buttons. The two game
 * components are attached only once the tree is complete.
 */
#include "content/screens/TitleScreen.h"

#include "content/screens/Look.h"
#include "content/screens/ShopButtonPulse.h"
#include "content/screens/SoundSwitches.h"
#include "game/ui/LayerTitle.h"
#include "game/ui/TitleUI.h"

namespace content {

using namespace look;
using engine::Node;
using engine::RectTransform;
using engine::TextAnchor;
using engine::UiFactory;

namespace {

// Soft drops of water floating behind the title.
void Drops(Node* parent) {
    struct Drop {
        glm::vec2 anchor, pos;
        float size, alpha;
    };
    // The offsets are zero, so each drop sits right at its anchor, a fraction of the parent's
    // size, and keeps its relative place on a screen of another shape.
    const Drop drops[] = {{{0.1f, 0.85f}, {0, 0}, 90, 0.35f},  {{0.85f, 0.78f}, {0, 0}, 140, 0.25f},
                          {{0.2f, 0.55f}, {0, 0}, 60, 0.3f},   {{0.9f, 0.45f}, {0, 0}, 80, 0.3f},
                          {{0.12f, 0.25f}, {0, 0}, 120, 0.2f}, {{0.75f, 0.18f}, {0, 0}, 70, 0.3f}};
    int i = 0;
    for (const Drop& d : drops) {
        // A corner radius of half the side turns the square into a disc: size 140 gets radius 70.
        // The counter rises before it is used, so the names run from Drop1 to Drop6.
        engine::Image* img =
            UiFactory::CreateImage(parent, "Drop" + std::to_string(++i),
                                   Color(kWater.r, kWater.g, kWater.b, d.alpha), d.size / 2);
        img->GetRectTransform()->Place(d.anchor, d.pos, {d.size, d.size});
        img->raycastTarget = false;
    }
}

}  // namespace

Node* BuildTitleLayer(Node* app) {
    Node* layer = app->CreateChild("LayerTitle");
    Node* screenNode = layer->CreateChild("TitleUI");
    Node* canvas = UiFactory::CreateCanvas(screenNode, "Canvas", 10);
    UiFactory::CreateImage(canvas, "Background", kBackground)->raycastTarget = false;
    engine::Image* sky = UiFactory::CreateImage(canvas, "Sky", kSkyTop);
    // The sky takes the top 45 percent, from 0.55 of the height upwards; below it the plain
    // background shows.
    sky->GetRectTransform()->StretchBetween({0, 0.55f}, {1, 1});
    sky->raycastTarget = false;
    Drops(canvas);

    Node* size = SafeColumn(canvas, "Size");

    // The start prompt: the whole middle of the screen is the button.
    Node* tapStart = UiFactory::CreateRect(size, "TapStart")->GetNode();
    // Alpha 0 hides this image, but it stays a raycast target and so serves as the button's hit
    // area.
    engine::Image* tapArea = UiFactory::CreateImage(tapStart, "ButtonTapStart", Color(1, 1, 1, 0));
    tapArea->GetRectTransform()->StretchBetween({0, 0.18f}, {1, 0.78f});
    tapArea->GetNode()->AddComponent<engine::Button>();
    engine::Image* pill = UiFactory::CreateImage(tapStart, "TapStartPill", kWater, 60);
    pill->GetRectTransform()->Place({0.5f, 0.38f}, {0, 0}, {720, 150});
    // The pill is drawn after the tap area and lies inside it, so it has to let taps through or it
    // would swallow those aimed at the prompt.
    pill->raycastTarget = false;
    Label(pill->GetNode(), "TapStartText", "TAP TO START", 64, {0.5f, 0.5f}, {0, 0}, {700, 120},
          kWhite, TextAnchor::MiddleCenter, true);

    // The logo.
    engine::Image* logo = UiFactory::CreateImage(size, "Logo", kCard, 60);
    logo->GetRectTransform()->Place({0.5f, 0.72f}, {0, 0}, {860, 360});
    logo->raycastTarget = false;
    Label(logo->GetNode(), "LogoText", "hoseplay", 150, {0.5f, 0.5f}, {0, 40}, {820, 190},
          kDeepWater, TextAnchor::MiddleCenter, true);
    Label(logo->GetNode(), "LogoSubText", "ホースプレイ  ·  water vs. ragdolls", 44, {0.5f, 0.5f},
          {0, -95}, {820, 70}, kMuted);

    // Points, top right; tapping them opens the skin shop too. They pulse
    // with a badge while they would buy a new skin: the pill is under "Size",
    // which the pulse scales.
    engine::Button* point = PlacedButton(size, "ButtonPoint", "", Color(1, 1, 1, 0), {1.0f, 1.0f},
                                         {-40, -60}, {380, 120}, 44);
    // The button brings its own "Text" child, which is hidden because the pill carries two labels
    // instead. The lookup is used unchecked, so PlacedButton has to keep making a child of that
    // name.
    point->GetNode()->FindChild("Text")->SetActive(false);
    Node* pulse = UiFactory::CreateRect(point->GetNode(), "Size")->GetNode();
    engine::Image* pointPill = UiFactory::CreateImage(pulse, "Point", kSun, 48);
    pointPill->GetRectTransform()->Stretch();
    pointPill->raycastTarget = false;
    // The button's own image is transparent, so the visible pill stands in as the graphic that
    // shows its state.
    point->targetGraphic = pointPill;
    Label(pointPill->GetNode(), "PointPtText", "0", 56, {0.5f, 0.5f}, {-75, 0}, {250, 100}, kInk,
          TextAnchor::MiddleRight, true);
    Label(pointPill->GetNode(), "PointUnitText", "pt", 44, {1.0f, 0.5f}, {-50, 0}, {80, 100}, kInk,
          TextAnchor::MiddleLeft, true);
    // With the pivot on its right edge, the label ends 50 units inside the pill; being 80 wide, it
    // spans 130 to 50 units from that edge.
    pointPill->GetNode()->FindChild("PointUnitText")->GetComponent<RectTransform>()->pivot = {1.0f,
                                                                                              0.5f};
    AddShopButtonPulse(point->GetNode(), {0.0f, 1.0f});

    // Music and effects, top left, across from the points.
    BuildSoundSwitches(size, {0.0f, 1.0f}, {48, -50});

    // The column ends above the ad banner's strip already.
    PlacedButton(size, "ButtonCharSelect", "Skins", kGrape, {0.5f, 0.0f}, {0, 232}, {520, 140}, 56);
    PlacedButton(size, "ButtonReset", "Reset", kMuted, {0.0f, 0.0f}, {60, 72}, {220, 90}, 38);

    // The reset popup.
    Node* popup = Popup(size, "PopupReset", "ResetWindow", {880, 620});
    Node* window = popup->FindChild("ResetWindow");
    Label(window, "ResetTitle", "Start over?", 68, {0.5f, 1.0f}, {0, -90}, {800, 100}, kInk,
          TextAnchor::MiddleCenter, true);
    Label(window, "ResetBody", "Your stage, points and skins\nwill all be reset.", 42, {0.5f, 0.5f},
          {0, 30}, {800, 150}, kMuted);
    // Centres 200 to either side of the middle and widths of 340 leave a gap of 60 between the two
    // answers.
    PlacedButton(window, "ButtonResetYes", "Reset", kCoral, {0.5f, 0.0f}, {-200, 70}, {340, 130});
    PlacedButton(window, "ButtonResetNo", "Cancel", kGrass, {0.5f, 0.0f}, {200, 70}, {340, 130});
    popup->SetActive(false);

    // The title's own cover: shown until the layer's first frame.
    engine::Image* black = UiFactory::CreateImage(canvas, "BlackScreen", Color(0, 0, 0));
    // Built switched off. As the canvas's last child it lies over the whole column once activated.
    black->GetNode()->SetActive(false);

    // Attached last, so the named nodes above already exist when the components start.
    screenNode->AddComponent<game::TitleUI>();
    layer->AddComponent<game::LayerTitle>();
    return layer;
}

}  // namespace content
