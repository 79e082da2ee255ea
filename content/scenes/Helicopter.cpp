/*
 * Draws a helicopter from flat shapes and gives it a two-layer animation. BuildHelicopter makes
 * the switched-off "Studio", hangs the drawn "heli" below it and adds the event receiver and then
 * the animator. The flight clip moves the whole heli and fires the two events, while the spin clip
 * drives single parts by name, so the names used in DrawHeli and HeliController must agree.
 */
#include "content/scenes/Helicopter.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/render/ShapeRenderer.h"
#include "game/lib/AnimCallbackEvent.h"

namespace content {
namespace {

using engine::ColorFromHex;
using engine::Node;
using engine::ShapeRenderer;
using glm::vec3;

const engine::Color kHull = ColorFromHex(0xffca28);
const engine::Color kHullEdge = ColorFromHex(0xe6a100);
const engine::Color kGlass = ColorFromHex(0xb3e5fc);
const engine::Color kGlassEdge = ColorFromHex(0x4fc3f7);
const engine::Color kStripe = ColorFromHex(0xff7043);
const engine::Color kMetal = ColorFromHex(0x546e7a);
const engine::Color kBlade = ColorFromHex(0x37474f);

// Returns the renderer rather than the node, so the caller can chain the shape and outline on it.
// The position is relative to the parent, which is why the parts travel with the heli.
ShapeRenderer* Part(Node* parent, const char* name, vec3 pos, engine::Color color) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(pos);
    auto* s = n->AddComponent<ShapeRenderer>();
    s->SetColor(color);
    return s;
}

// The parts all sit at z 0, so their order of creation decides what covers what: stripe and window
// come after the body, the hub after the rotor.
void DrawHeli(Node* heli) {
    // Landing gear first, so the hull covers the struts' tops.
    Part(heli, "Skids", {0, -0.98f, 0}, kMetal)->SetRoundedRect({2.1f, 0.12f}, 0.06f);
    // A strut spans y -0.98 to -0.62 and the body's lower edge is at -0.7, so the top 0.08
    // disappears under the hull.
    Part(heli, "StrutF", {0.5f, -0.8f, 0}, kMetal)->SetRect({0.1f, 0.36f});
    Part(heli, "StrutB", {-0.5f, -0.8f, 0}, kMetal)->SetRect({0.1f, 0.36f});
    Part(heli, "Tail", {-1.65f, 0.22f, 0}, kHull)
        ->SetRoundedRect({1.7f, 0.34f}, 0.17f)
        .SetOutline(0.06f, kHullEdge);
    Part(heli, "Fin", {-2.45f, 0.3f, 0}, kHull)
        ->SetPolygon({{-0.2f, -0.1f}, {0.2f, -0.1f}, {-0.05f, 0.5f}, {-0.3f, 0.5f}})
        .SetOutline(0.05f, kHullEdge);
    Part(heli, "TailRotor", {-2.5f, 0.2f, 0}, kBlade)->SetRoundedRect({0.12f, 0.8f}, 0.06f);
    Part(heli, "Body", {0, 0, 0}, kHull)
        ->SetRoundedRect({2.3f, 1.4f}, 0.62f)
        .SetOutline(0.08f, kHullEdge);
    Part(heli, "Stripe", {-0.25f, -0.28f, 0}, kStripe)->SetRoundedRect({1.3f, 0.18f}, 0.09f);
    Part(heli, "Window", {0.55f, 0.16f, 0}, kGlass)->SetCircle(0.42f).SetOutline(0.07f, kGlassEdge);
    Part(heli, "Shine", {0.68f, 0.3f, 0}, engine::Color(1, 1, 1, 0.85f))->SetCircle(0.1f);
    Part(heli, "Mast", {0, 0.8f, 0}, kMetal)->SetRect({0.16f, 0.3f});
    Part(heli, "Rotor", {0, 0.95f, 0}, kBlade)->SetRoundedRect({3.4f, 0.14f}, 0.07f);
    Part(heli, "Hub", {0, 0.95f, 0}, kMetal)->SetCircle(0.12f);
}

std::shared_ptr<const engine::AnimatorController> HeliController() {
    // The flight, on the base layer: in, hover with a gentle bob, out.
    auto fly = std::make_shared<engine::AnimationClip>("Fly");
    const float hoverY = 9.0f;
    // The last key shares kHeliEvent2Sec with event 2, so moving that constant stretches the exit
    // and keeps the event at its end. The hover from 0.9 to 1.5 is written in plain numbers, so
    // kHeliEvent1Sec must stay between them for the drop to happen in the hover.
    fly->AddPositionKey("", 0.0f, {-16.0f, hoverY + 1.0f, 0})
        .AddPositionKey("", 0.9f, {0.0f, hoverY, 0})
        .AddPositionKey("", 1.2f, {0.0f, hoverY - 0.15f, 0})
        .AddPositionKey("", 1.5f, {0.0f, hoverY, 0})
        .AddPositionKey("", kHeliEvent2Sec, {18.0f, hoverY + 2.0f, 0});
    // Nose down while it flies, level in the hover.
    fly->AddEulerKey("", 0.0f, {0, 0, -12})
        .AddEulerKey("", 0.8f, {0, 0, -4})
        .AddEulerKey("", 1.0f, {0, 0, 0})
        .AddEulerKey("", 1.5f, {0, 0, 0})
        .AddEulerKey("", 1.8f, {0, 0, -14});
    fly->AddEvent(kHeliEvent1Sec, "CallEvent", 1).AddEvent(kHeliEvent2Sec, "CallEvent", 2);

    // The rotors, on a layer of their own that loops: the main blade seen
    // from the side narrows and widens, the tail rotor turns.
    auto spin = std::make_shared<engine::AnimationClip>("Spin");
    // Both tracks last 0.12 s and end looking as they began (scale 1 again, 360 degrees for 0), so
    // the loop shows no jump.
    spin->SetLoop(true);
    spin->AddScaleKey("Rotor", 0.0f, {1.0f, 1, 1})
        .AddScaleKey("Rotor", 0.06f, {0.15f, 1, 1})
        .AddScaleKey("Rotor", 0.12f, {1.0f, 1, 1});
    spin->AddEulerKey("TailRotor", 0.0f, {0, 0, 0}).AddEulerKey("TailRotor", 0.12f, {0, 0, 360});

    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState(0, "Fly", fly);
    const int rotors = c->AddLayer("Rotors", 1.0f);
    c->AddState(rotors, "Spin", spin);
    return c;
}

}  // namespace

Node* BuildHelicopter(Node* opening) {
    Node* studio = opening->CreateChild("Studio");
    // Switched off before the heli exists, so the flight does not start until the opening turns
    // "Studio" on.
    studio->SetActive(false);
    Node* heli = studio->CreateChild("heli");
    DrawHeli(heli);
    heli->AddComponent<game::AnimCallbackEvent>();
    heli->AddComponent<engine::Animator>(HeliController());
    return studio;
}

}  // namespace content
