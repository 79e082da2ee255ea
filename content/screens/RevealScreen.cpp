/*
 * Builds the layer that reveals a skin: a small 3D studio with its own camera, and a canvas of
 * messages and buttons over it. The studio holds turning rays, sparkles, a disc and a stand-by
 * model copied from the skin source. Texts in two languages are built as twin nodes ending in
 * "-EN" and "-JP". LayerCharGet and UILang are added last, once both halves of the tree exist.
 */
#include "content/screens/RevealScreen.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/screens/Look.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "game/frame/UILang.h"
#include "game/ui/charselect/LayerCharGet.h"

namespace content {

using namespace look;
using engine::Node;
using engine::ShapeRenderer;
using engine::TextAnchor;
using engine::UiFactory;

namespace {

// The studio stands far from every map, so no other view ever sees it.
constexpr glm::vec3 kStudioAt{1000.0f, 0.0f, 0.0f};
// The model (about 1.1 units tall, feet at 0) stands in the lower middle of
// the screen, under the message and over the buttons.
constexpr float kViewHalfHeight = 2.0f;
// The view spans y from 0.24 - 2 = -1.76 to 2.24, so feet at 0 stand 44% of the way up the screen
// and a head at 1.1 about 71%.
constexpr float kViewCentreY = 0.24f;
// The skin the stand-by model wears.
constexpr const char* kStandByModel = "char_splash";

const Color kWall = engine::ColorFromHex(0xffe9a8);
const Color kRay = engine::ColorFromHex(0xfff6d6);
const Color kDisc = engine::ColorFromHex(0x4fc3f7);
const Color kDiscTop = engine::ColorFromHex(0x81d4fa);

// Sets place and colour but no outline; the caller gives the returned renderer its polygon or
// rounded rectangle.
ShapeRenderer* Shape(Node* parent, const char* name, glm::vec3 at, Color color) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(at);
    auto* s = n->AddComponent<ShapeRenderer>();
    s->SetColor(color);
    return s;
}

// Sun rays behind the figure, turning slowly (an animator on "Rays" spins its
// child "Spin").
void BuildRays(Node* studio) {
    Node* rays = studio->CreateChild("Rays");
    rays->SetLocalPosition({0, 0.75f, 2.0f});
    Node* spin = rays->CreateChild("Spin");
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const float a = 360.0f / kRays * float(i);
        // Twelve rays are 30 degrees apart and each reaches 7.5 to either side of its middle, so
        // rays and gaps are both 15 degrees wide. Ray 1 runs from 22.5 to 37.5.
        const float half = 360.0f / kRays / 4.0f;
        auto at = [](float deg, float r) {
            return glm::vec2(r * std::cos(glm::radians(deg)), r * std::sin(glm::radians(deg)));
        };
        // The tip is at the hub and the outer edge about 6 units away, well outside the view's
        // half height of 2, so the ray's end stays out of sight above and below.
        Shape(spin, "Ray", {0, 0, 0}, kRay)->SetPolygon({{0, 0}, at(a - half, 6), at(a + half, 6)});
    }
    auto clip = std::make_shared<engine::AnimationClip>("Spin");
    clip->SetLoop(true);
    // The key path is the child's name as seen from the animator on "Rays", so renaming that child
    // breaks the spin. 360 degrees looks the same as 0, so the loop restarts without a jump.
    clip->AddEulerKey("Spin", 0, {0, 0, 0}).AddEulerKey("Spin", 24, {0, 0, 360});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(0, "Spin", clip);
    rays->AddComponent<engine::Animator>(controller);
}

// Scatters small four-pointed stars around the figure, each with its own place, size and colour.
void BuildSparkles(Node* studio) {
    struct Spark {
        glm::vec2 at;
        float r;
        uint32_t rgb;
    };
    const Spark sparks[] = {{{-0.75f, 1.25f}, 0.05f, 0xff7043},  {{0.8f, 1.1f}, 0.06f, 0x29b6f6},
                            {{-0.95f, 0.55f}, 0.04f, 0x66bb6a},  {{0.95f, 0.45f}, 0.05f, 0x7e57c2},
                            {{-0.55f, 1.55f}, 0.035f, 0x29b6f6}, {{0.5f, 1.5f}, 0.04f, 0xffca28}};
    for (const Spark& s : sparks) {
        std::vector<glm::vec2> star;
        for (int i = 0; i < 8; ++i) {
            const float a = glm::radians(45.0f * float(i) + 90.0f);
            // Even corners are tips and odd ones notches, 45 degrees apart, starting straight up.
            // With r 0.05 the tips lie 0.11 from the centre and the notches 0.035.
            const float r = i % 2 == 0 ? s.r * 2.2f : s.r * 0.7f;
            star.push_back({r * std::cos(a), r * std::sin(a)});
        }
        Shape(studio, "Sparkle", {s.at, 1.0f}, engine::ColorFromHex(s.rgb))->SetPolygon(star);
    }
}

// The parts below are placed relative to the studio node, so moving it moves the camera and the
// figure together. The camera looks from z -10, so a larger z lies farther back: rays at 2,
// sparkles at 1, disc side 0.6, disc top 0.5, shadow 0.4 and the model at 0.
Node* BuildStudio(Node* layer, Node* charSrc) {
    Node* studio = layer->CreateChild("Studio");
    studio->SetLocalPosition(kStudioAt);

    Node* eye = studio->CreateChild("StudioCamera");
    eye->SetLocalPosition({0, kViewCentreY, -10.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize = kViewHalfHeight;
    camera->backgroundColor = kWall;
    camera->depth = 50;

    BuildRays(studio);
    BuildSparkles(studio);
    // The stage disc the figure dances on.
    Shape(studio, "DiscSide", {0, -0.07f, 0.6f}, kDisc)->SetRoundedRect({1.5f, 0.34f}, 0.17f);
    Shape(studio, "DiscTop", {0, 0.0f, 0.5f}, kDiscTop)->SetRoundedRect({1.4f, 0.24f}, 0.12f);
    Shape(studio, "Shadow", {0, 0.0f, 0.4f}, Color(0.1f, 0.2f, 0.35f, 0.25f))
        ->SetRoundedRect({0.62f, 0.1f}, 0.05f);

    Node* charPos = studio->CreateChild("CharPos");
    charPos->CreateChild("Root");
    Node* dmy = charPos->CreateChild("Dmy");
    // Without a skin source, or without this skin in it, "Dmy" stays empty and the rest of the
    // studio is still built.
    if (Node* model = charSrc ? charSrc->FindChild(kStandByModel) : nullptr) {
        Node* standBy = engine::Instantiate(*model, dmy);
        // Place and active state are set outright, so the copy doesn't depend on how the source
        // was left.
        standBy->SetLocalPosition(glm::vec3(0.0f));
        standBy->SetActive(true);
    }
    return studio;
}

// A button whose label is a pair of languages.
engine::Button* LangButton(Node* parent, const std::string& name, const std::string& en,
                           const std::string& jp, Color color, glm::vec2 position, glm::vec2 size,
                           float fontSize) {
    engine::Button* b =
        PlacedButton(parent, name, "", color, {0.5f, 0.0f}, position, size, fontSize);
    // The button's own label is put to sleep and two named ones take its place: "ButtonNext" gets
    // "ButtonNextLabel-EN" and "ButtonNextLabel-JP". They share one spot, so they read well only
    // when one of them is shown at a time.
    b->GetNode()->FindChild("Text")->SetActive(false);
    for (auto [suffix, label] : {std::pair{"-EN", en}, {"-JP", jp}})
        Label(b->GetNode(), name + "Label" + suffix, label, fontSize, {0.5f, 0.5f}, {0, 0},
              {size.x - 30, size.y}, kWhite, TextAnchor::MiddleCenter, true);
    return b;
}

// Makes both language versions of a text with the same box and style. They overlap exactly, and
// the suffix on the name is what tells them apart.
void LangLabel(Node* parent, const std::string& name, const std::string& en, const std::string& jp,
               float size, glm::vec2 anchor, glm::vec2 position, glm::vec2 box, Color color,
               bool bold) {
    Label(parent, name + "-EN", en, size, anchor, position, box, color, TextAnchor::MiddleCenter,
          bold);
    Label(parent, name + "-JP", jp, size, anchor, position, box, color, TextAnchor::MiddleCenter,
          bold);
}

void BuildCanvas(Node* layer) {
    Node* canvas = UiFactory::CreateCanvas(layer, "Canvas", 30);
    Node* size = Column(canvas, "Size");

    // The message over the figure.
    engine::Image* msg = UiFactory::CreateImage(size, "GetMsg", kGrape, 60);
    msg->GetRectTransform()->Place({0.5f, 1.0f}, {0, -150}, {900, 260});
    msg->raycastTarget = false;
    LangLabel(msg->GetNode(), "GetMsgText", "NEW SKIN!", "スキンゲット！", 96, {0.5f, 0.5f},
              {0, 36}, {860, 130}, kWhite, true);
    // Starts empty, unlike the fixed message above it, and has no language twin.
    Label(msg->GetNode(), "CharNameText", "", 46, {0.5f, 0.5f}, {0, -72}, {860, 70},
          engine::ColorFromHex(0xede7f6), TextAnchor::MiddleCenter);

    // After a draw that gave a skin already owned.
    engine::Image* dup = UiFactory::CreateImage(size, "Duplicate", kCard, 40);
    dup->GetRectTransform()->Place({0.5f, 0.0f}, {0, 640}, {860, 150});
    dup->raycastTarget = false;
    LangLabel(dup->GetNode(), "DuplicateText", "You already have this one!",
              "もう持っているスキンです！", 48, {0.5f, 0.5f}, {0, 26}, {820, 70}, kCoral, true);
    LangLabel(dup->GetNode(), "DuplicateHint", "Watch an ad to draw again for free",
              "広告を見るともう一回無料！", 38, {0.5f, 0.5f}, {0, -36}, {820, 60}, kMuted, false);

    // The buttons: the main one over the second.
    Node* next = UiFactory::CreateRect(size, "Next")->GetNode();
    LangButton(next, "ButtonChangeNow", "Wear it now!", "すぐに着る！", kGrass, {0, 430},
               {680, 170}, 60);
    // Shares the place and size of "ButtonChangeNow", as "ButtonNoRetryNext" does with
    // "ButtonNext" below. The pairs are alternatives, so a change to one position has to be made
    // to its partner too.
    engine::Button* retry = LangButton(next, "ButtonRetry", "Free retry", "無料でもう一回", kGrape,
                                       {0, 430}, {680, 170}, 60);
    engine::Image* adTag = UiFactory::CreateImage(retry->GetNode(), "AdTag", kSun, 24);
    // Pinned to the top right corner of the retry button and pushed 10 right and 24 up, so it juts
    // over the edge. As a child of that button it shows and hides with it.
    adTag->GetRectTransform()->Place({1.0f, 1.0f}, {10, 24}, {110, 62});
    adTag->raycastTarget = false;
    Label(adTag->GetNode(), "AdTagText", "AD", 38, {0.5f, 0.5f}, {0, 0}, {110, 62}, kInk,
          TextAnchor::MiddleCenter, true);
    LangButton(next, "ButtonNext", "Later", "あとで", kMuted, {0, 250}, {480, 130}, 48);
    LangButton(next, "ButtonNoRetryNext", "No thanks", "やめておく", kMuted, {0, 250}, {480, 130},
               48);

    // A child of the canvas rather than the column, so it isn't held to the column's width, and
    // added last so that it lies over the messages and buttons. It starts opaque and takes presses
    // while it is active.
    engine::Image* black = UiFactory::CreateImage(canvas, "BlackScreen", Color(0, 0, 0));
    black->raycastTarget = true;
}

}  // namespace

// Fills a layer node that the caller already made. A null charSrc is allowed and just leaves out
// the stand-by model.
void BuildRevealLayer(Node* layer, Node* charSrc) {
    BuildStudio(layer, charSrc);
    BuildCanvas(layer);
    layer->AddComponent<game::LayerCharGet>();
    layer->AddComponent<game::UILang>();
}

}  // namespace content
