#include "content/templates/Drop.h"

#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ShapeRenderer.h"
#include "game/gun/Bullet.h"

namespace content {
namespace {

using engine::Color;
using engine::ColorFromHex;

// Shared by every drop, so the renderer batches them.
const Color kRim = ColorFromHex(0x0277bd);
const Color kFill = ColorFromHex(0x4fc3f7);
const Color kShine = ColorFromHex(0xe1f5fe, 0.9f);

// Radii in drop units (the collider is 0.15): the look is a little larger than
// the body so neighbours overlap into one blob.
constexpr float kFillRadius = 0.14f;
constexpr float kRimWidth = 0.03f;

// Depths below the drop: rims behind, fills, then the odd highlight in front.
constexpr float kRimZ = 0.03f;
constexpr float kShineZ = -0.03f;

// Only the biggest drops (about a third, by the random size of their look)
// show a highlight: a glint here and there reads as water, one on every drop
// as foam. It uses the size already drawn, so the gun's sequence of random
// draws stays as it is.
class DropShine : public engine::Component {
  public:
    engine::Handle<engine::Node> shine;
    engine::Handle<engine::Node> look;
    void Start() override {
        if (shine && look && look->LocalScale().x < kShineFromScale) shine->SetActive(false);
    }
    static constexpr float kShineFromScale = 1.5f;
};

}  // namespace

engine::Node* BuildDropTemplate(engine::Node* parent) {
    engine::Node* drop = parent->CreateChild(game::Bullet::kNamePrefix);
    drop->SetActive(false);
    drop->SetLayer(engine::PhysicsLayers::kWater);

    // Discrete collision on purpose: at the gun's 15 units a second a drop
    // moves 0.3 a step, well under the 1-unit blocks, and continuous sweeps
    // for hundreds of drops cost several times a step (bench_PhysicsStepBench).
    auto* body = drop->AddComponent<engine::Rigidbody>();
    // A quarter kilogram: a full shot (25 kg of water at 15 units a second)
    // pushes a standing 15 kg enemy off a ledge and into the gap beyond it
    // (--sample gun); at 1 kg the same shot throws it off the map.
    body->SetMass(0.25f);
    body->SetAngularDrag(0.5f);
    // Low friction: water slides and spreads instead of stacking like sand.
    // The gun sets the radius and writes its bounce into this shared material.
    auto* circle = drop->AddComponent<engine::CircleCollider>();
    circle->SetRadius(0.15f);
    circle->SetSharedMaterial(engine::PhysicsMaterial::Create(0.02f, 0.5f));

    engine::Node* look = drop->CreateChild("body");
    auto* bullet = drop->AddComponent<game::Bullet>();
    bullet->body = look;

    engine::Node* rim = look->CreateChild("Rim");
    rim->SetLocalPosition({0, 0, kRimZ});
    auto* r = rim->AddComponent<engine::ShapeRenderer>();
    r->SetCircle(kFillRadius + kRimWidth);
    r->SetColor(kRim);

    engine::Node* fill = look->CreateChild("Fill");
    auto* f = fill->AddComponent<engine::ShapeRenderer>();
    f->SetCircle(kFillRadius);
    f->SetColor(kFill);

    engine::Node* shine = look->CreateChild("Shine");
    shine->SetLocalPosition({-0.07f, 0.07f, kShineZ});
    auto* s = shine->AddComponent<engine::ShapeRenderer>();
    s->SetCircle(0.045f);
    s->SetColor(kShine);
    auto* shineSwitch = drop->AddComponent<DropShine>();
    shineSwitch->shine = shine;
    shineSwitch->look = look;
    return drop;
}

}  // namespace content
