#include "content/templates/Gun.h"

#include "engine/render/ShapeRenderer.h"

namespace content {
namespace {

using engine::Color;
using engine::ColorFromHex;

const Color kInk = ColorFromHex(0x37474f);
constexpr float kOutline = 0.04f;

engine::ShapeRenderer* Part(engine::Node* parent, const char* name, glm::vec2 at, Color color) {
    engine::Node* n = parent->CreateChild(name);
    n->SetLocalPosition({at, 0});
    auto* s = n->AddComponent<engine::ShapeRenderer>();
    s->SetColor(color);
    return s;
}

}  // namespace

engine::Node* BuildGunTemplate(engine::Node* parent) {
    engine::Node* gun = parent->CreateChild("Watergun");
    gun->SetActive(false);
    // Drawn back to front, all at one depth: the tree order layers them.
    Part(gun, "Grip", {-0.02f, -0.12f}, ColorFromHex(0xff7043))
        ->SetRoundedRect({0.16f, 0.34f}, 0.07f)
        .SetOutline(kOutline, kInk);
    Part(gun, "Nozzle", {0.52f, 0.06f}, ColorFromHex(0xffca28))
        ->SetRoundedRect({0.2f, 0.13f}, 0.05f)
        .SetOutline(kOutline, kInk);
    Part(gun, "Barrel", {0.2f, 0.06f}, ColorFromHex(0x66bb6a))
        ->SetRoundedRect({0.6f, 0.22f}, 0.1f)
        .SetOutline(kOutline, kInk);
    Part(gun, "Tank", {0.02f, 0.25f}, ColorFromHex(0x4fc3f7))
        ->SetCircle(0.15f)
        .SetOutline(kOutline, kInk);
    Part(gun, "TankShine", {-0.03f, 0.3f}, Color(1, 1, 1, 0.8f))->SetCircle(0.045f);
    Part(gun, "Trigger", {0.12f, -0.1f}, ColorFromHex(0xffca28))
        ->SetRoundedRect({0.06f, 0.12f}, 0.03f)
        .SetOutline(0.03f, kInk);
    return gun;
}

}  // namespace content
