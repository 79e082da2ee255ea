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

// Radii in drop units (the collider is 0.15). The look is larger than the
// body, so drops resting side by side (0.3 apart) or flying in a stream
// (0.15 apart at the gun's rate) always overlap into one body of water: the
// rims, all drawn behind every fill, then outline the whole stream or pool
// instead of each drop.
constexpr float kFillRadius = 0.19f;
constexpr float kRimWidth = 0.035f;

// The look's random size: a narrow range keeps the surface smooth. At the
// gun's old 0.9 to 1.8 the big drops stood out as loose bubbles on the pool.
constexpr float kLookScaleMin = 0.85f;
constexpr float kLookScaleMax = 1.15f;

// Depths below the drop: rims behind, fills, then the odd highlight in front.
constexpr float kRimZ = 0.03f;
constexpr float kShineZ = -0.03f;

// Only the biggest drops (about one in fifteen, by the random size of their look)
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
    static constexpr float kShineFromScale = 1.13f;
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
    bullet->ScaleMin = kLookScaleMin;
    bullet->ScaleMax = kLookScaleMax;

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
    shine->SetLocalPosition({-0.08f, 0.08f, kShineZ});
    auto* s = shine->AddComponent<engine::ShapeRenderer>();
    s->SetCircle(0.05f);
    s->SetColor(kShine);
    auto* shineSwitch = drop->AddComponent<DropShine>();
    shineSwitch->shine = shine;
    shineSwitch->look = look;
    return drop;
}

}  // namespace content
