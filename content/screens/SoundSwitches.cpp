/*
 * Builds a row of two round buttons that switch music and sound effects. A press flips the switch
 * in the game's shared SoundSwitches object, and the row's component reads that state back in
 * every LateUpdate and repaints both buttons, so the shared object stays the one source of truth.
 * The icons are meshes computed from their rectangle and need no textures. The press callbacks are
 * connected from LateUpdate too, because an enclosing screen must have filed its buttons first.
 */
#include "content/screens/SoundSwitches.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "content/screens/Look.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/SimpleUIBase.h"
#include "game/sound/SoundSwitches.h"

namespace content {

using namespace look;
using engine::Node;
using engine::UiFactory;

namespace {

constexpr float kButtonSize = 140.0f;
constexpr float kGap = 36.0f;
constexpr const char* kMusicButton = "ButtonMusic";
constexpr const char* kEffectsButton = "ButtonEffects";

const Color kOnFill = kDeepWater;
const Color kOffFill = kCard;
const Color kOffIcon = kMuted;

// A music note pair or a speaker, drawn from a handful of polygons in the
// unit square of its rectangle; struck through when its switch is off.
class SoundSwitchIcon : public engine::Graphic {
  public:
    enum class Kind { Music, Effects };
    Kind kind = Kind::Music;
    bool on = true;
    Color slash = kCoral;

    // The icon lies over the button's face, so it must let presses through.
    SoundSwitchIcon() { raycastTarget = false; }

    void PopulateMesh(engine::UiMesh& mesh, const engine::UiDrawContext& context) override {
        const engine::RectTransform* rt = GetRectTransform();
        if (!rt) return;
        const engine::UiRect& r = rt->ScreenRect();
        // At() maps unit points with these two values, so they are refreshed before any shape is
        // drawn; the helpers below are valid only during this call.
        origin_ = r.min;
        size_ = r.Size();
        const Color ink = DrawColor(context);
        if (kind == Kind::Music)
            Music(mesh, ink);
        else
            Speaker(mesh, ink);
        if (!on) {
            Color cut = slash;
            // The slash has a colour of its own and does not go through DrawColor, so the group's
            // alpha is applied by hand. Otherwise it would stay solid while the rest of the icon
            // fades.
            cut.a *= context.groupAlpha;
            Bar(mesh, {0.14f, 0.86f}, {0.86f, 0.14f}, 0.09f, cut);
        }
    }

  private:
    glm::vec2 At(glm::vec2 unit) const { return origin_ + unit * size_; }

    // Fills an outline as a fan from its first point: four points give the triangles 0-1-2 and
    // 0-2-3. This suits convex outlines only, so other shapes have to be put together from several
    // calls.
    void Polygon(engine::UiMesh& mesh, const std::vector<glm::vec2>& points, Color color) const {
        std::vector<engine::UiVertex> v;
        std::vector<int> idx;
        for (glm::vec2 p : points) v.push_back({At(p), color, {0, 0}});
        for (int i = 1; i + 1 < int(points.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        mesh.AddTriangles(nullptr, v, idx);
    }
    // An ellipse as a fan, in unit space (so a squashed note head stays one).
    void Ellipse(engine::UiMesh& mesh, glm::vec2 centre, glm::vec2 radii, float tilt,
                 Color color) const {
        std::vector<glm::vec2> points;
        const float c = std::cos(tilt), s = std::sin(tilt);
        for (int i = 0; i < 24; ++i) {
            const float a = float(i) / 24.0f * 2.0f * std::numbers::pi_v<float>;
            const glm::vec2 p{std::cos(a) * radii.x, std::sin(a) * radii.y};
            // The tilt is applied after the radii, so the ellipse turns without changing shape.
            // With radii 0.12 and 0.085 and a tilt of 0.4, the first point lies about (0.111,
            // 0.047) from the centre.
            points.push_back(centre + glm::vec2(p.x * c - p.y * s, p.x * s + p.y * c));
        }
        Polygon(mesh, points, color);
    }
    // A straight stroke of `width` from a to b.
    void Bar(engine::UiMesh& mesh, glm::vec2 a, glm::vec2 b, float width, Color color) const {
        // The two ends must differ, since a zero-length vector has no direction to normalize.
        const glm::vec2 d = glm::normalize(b - a);
        // The direction turned by a quarter and scaled to half the width, so the stroke is centred
        // on the line from a to b.
        const glm::vec2 n = glm::vec2(-d.y, d.x) * (width * 0.5f);
        Polygon(mesh, {a + n, a - n, b - n, b + n}, color);
    }
    // A ring segment around `centre` between two radii, from -half to +half
    // radians about the +x direction.
    void Arc(engine::UiMesh& mesh, glm::vec2 centre, float inner, float outer, float half,
             Color color) const {
        constexpr int kSteps = 10;
        for (int i = 0; i < kSteps; ++i) {
            // With a half angle of 0.8 the segment covers 1.6 radians in ten steps of 0.16.
            // Neighbouring steps share an edge, so no gap opens between them.
            const float a0 = -half + 2.0f * half * float(i) / kSteps;
            const float a1 = -half + 2.0f * half * float(i + 1) / kSteps;
            const glm::vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
            // A ring segment is not convex, so each step is its own four-cornered piece.
            Polygon(mesh,
                    {centre + d0 * inner, centre + d0 * outer, centre + d1 * outer,
                     centre + d1 * inner},
                    color);
        }
    }

    // Two beamed quavers.
    void Music(engine::UiMesh& mesh, Color ink) const {
        Ellipse(mesh, {0.30f, 0.26f}, {0.12f, 0.085f}, 0.4f, ink);
        Ellipse(mesh, {0.68f, 0.32f}, {0.12f, 0.085f}, 0.4f, ink);
        Bar(mesh, {0.395f, 0.28f}, {0.395f, 0.80f}, 0.06f, ink);
        Bar(mesh, {0.775f, 0.34f}, {0.775f, 0.86f}, 0.06f, ink);
        // The beam's corners meet the stems' outer edges: 0.395 - 0.03 = 0.365 on the left and
        // 0.775 + 0.03 = 0.805 on the right. Moving a stem means moving these too.
        Polygon(mesh, {{0.365f, 0.80f}, {0.805f, 0.86f}, {0.805f, 0.74f}, {0.365f, 0.68f}}, ink);
    }

    // A speaker with two waves.
    void Speaker(engine::UiMesh& mesh, Color ink) const {
        Polygon(mesh, {{0.14f, 0.39f}, {0.30f, 0.39f}, {0.30f, 0.61f}, {0.14f, 0.61f}}, ink);
        Polygon(mesh, {{0.30f, 0.39f}, {0.50f, 0.20f}, {0.50f, 0.80f}, {0.30f, 0.61f}}, ink);
        // Both waves are 0.06 thick and centred on the cone's wide edge; the outer one reaches
        // 0.50 + 0.31 = 0.81, inside the unit square.
        Arc(mesh, {0.50f, 0.50f}, 0.12f, 0.18f, 0.8f, ink);
        Arc(mesh, {0.50f, 0.50f}, 0.25f, 0.31f, 0.8f, ink);
    }

    glm::vec2 origin_{0.0f}, size_{0.0f};
};

// Keeps the pair's look in step with the switches, and has the screen the
// pair sits in run the flips: that screen rewires its buttons when it starts,
// so the callbacks go in once it has filed them.
class SoundSwitchRow : public engine::Component {
  public:
    void LateUpdate() override {
        game::SoundSwitches* switches = game::SystemCore<game::SoundSwitches>();
        // Without the switches there is nothing to show or wire yet; the next frame tries again.
        if (!switches) return;
        if (!wired_) Wire();
        Show(kMusicButton, switches->MusicOn());
        Show(kEffectsButton, switches->EffectsOn());
    }

  private:
    void Wire() {
        auto flip = [](void (game::SoundSwitches::*toggle)()) {
            // The switches are looked up at the time of the press and not captured, so the
            // callback holds no pointer that could go stale.
            return [toggle] {
                if (auto* switches = game::SystemCore<game::SoundSwitches>()) (switches->*toggle)();
            };
        };
        const std::pair<const char*, std::function<void()>> flips[] = {
            {kMusicButton, flip(&game::SoundSwitches::ToggleMusic)},
            {kEffectsButton, flip(&game::SoundSwitches::ToggleEffects)}};
        Node* parent = GetNode()->Parent();
        game::SimpleUIBase* screen =
            parent ? parent->GetComponentInParent<game::SimpleUIBase>() : nullptr;
        // Both buttons must be filed before either callback is added. Adding one and returning
        // would add it again on the next try, and two flips in one press cancel out.
        if (screen) {
            // Not filed yet: the screen has not started.
            if (!screen->GetButton(kMusicButton) || !screen->GetButton(kEffectsButton)) return;
            for (auto& [name, run] : flips) screen->AddButtonCallback(name, run);
        } else {
            // On a plain canvas the buttons carry the flips themselves.
            for (auto& [name, run] : flips)
                if (Node* node = GetNode()->FindChild(name))
                    if (auto* button = node->GetComponent<engine::Button>())
                        button->onClick.AddListener(run);
        }
        // Set only once the callbacks are in; from then on LateUpdate skips the wiring, which
        // keeps each flip from being added twice.
        wired_ = true;
    }

    // Runs every frame whether or not anything changed, so a switch flipped elsewhere shows here
    // as well. Missing nodes are skipped.
    void Show(const char* name, bool on) {
        Node* button = GetNode()->FindChild(name);
        if (!button) return;
        if (auto* fill = button->GetComponent<engine::Image>())
            fill->color = on ? kOnFill : kOffFill;
        if (Node* iconNode = button->FindChild("Icon"))
            if (auto* icon = iconNode->GetComponent<SoundSwitchIcon>()) {
                icon->on = on;
                icon->color = on ? kWhite : kOffIcon;
            }
    }

    bool wired_ = false;
};

void SwitchButton(Node* row, const char* name, SoundSwitchIcon::Kind kind, float x) {
    // A soft ring behind the button keeps the white "off" face apart from a
    // light backdrop.
    constexpr float kRing = 8.0f;
    // The ring is 140 + 2 * 8 = 156 units wide with a corner radius of 78, half its width, which
    // makes it a circle. Starting 8 units further left keeps it concentric with the button.
    engine::Image* ring = UiFactory::CreateImage(row, std::string(name) + "Ring",
                                                 Color(0, 0, 0, 0.12f), kButtonSize / 2 + kRing);
    ring->GetRectTransform()->Place({0.0f, 0.5f}, {x - kRing, 0},
                                    {kButtonSize + 2 * kRing, kButtonSize + 2 * kRing});
    ring->raycastTarget = false;
    engine::Button* button = UiFactory::CreateButton(row, name, "", kOnFill, kButtonSize / 2);
    button->GetNode()->GetComponent<engine::RectTransform>()->Place({0.0f, 0.5f}, {x, 0},
                                                                    {kButtonSize, kButtonSize});
    if (Node* label = button->GetNode()->FindChild("Text")) label->SetActive(false);
    Node* iconNode = UiFactory::CreateRect(button->GetNode(), "Icon")->GetNode();
    iconNode->GetComponent<engine::RectTransform>()->Place(
        {0.5f, 0.5f}, {0, 0}, {kButtonSize * 0.7f, kButtonSize * 0.7f});
    auto* icon = iconNode->AddComponent<SoundSwitchIcon>();
    icon->kind = kind;
    icon->color = kWhite;
}

}  // namespace

Node* BuildSoundSwitches(Node* parent, glm::vec2 anchor, glm::vec2 position) {
    engine::RectTransform* row = UiFactory::CreateRect(parent, "SoundSwitches");
    row->Place(anchor, position, {2 * kButtonSize + kGap, kButtonSize});
    SwitchButton(row->GetNode(), kMusicButton, SoundSwitchIcon::Kind::Music, 0);
    // The second button starts at 140 + 36 = 176 and ends at 316, the row's full width. The rings
    // reach 8 units beyond the row on both sides.
    SwitchButton(row->GetNode(), kEffectsButton, SoundSwitchIcon::Kind::Effects,
                 kButtonSize + kGap);
    row->GetNode()->AddComponent<SoundSwitchRow>();
    return row->GetNode();
}

}  // namespace content
