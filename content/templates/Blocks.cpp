#include "content/templates/Blocks.h"

// Index
//   - palette and drawing helpers
//   - solid blocks: plain, boxes, rocks
//   - spikes: small one-sided, large one-sided, all-round (static and falling)
//   - pools: poison, drain
//   - fire, TNT and the blast
//   - chained platforms
//   - belts, bonus start
//   - BuildBlockTemplates
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "game/lib/EffAutoDeleteOnFinish.h"
#include "game/stage/map/BeltConveyor.h"
#include "game/stage/map/BlockFire.h"
#include "game/stage/map/BlockJoint.h"
#include "game/stage/map/Bomb.h"
#include "game/stage/map/BonusSpawner.h"

namespace content {
namespace {

using engine::Color;
using engine::ColorFromHex;
using engine::Material;
using engine::Node;
using engine::ShapeRenderer;
using glm::vec2;
using glm::vec3;
using MaterialPtr = std::shared_ptr<Material>;

// ---- palette and drawing helpers ------------------------------------------------

// One material per colour, shared by every template and so by every clone:
// a map of a hundred blocks draws from a handful of materials.
struct Palette {
    MaterialPtr dirt = Material::Create(ColorFromHex(0xd7a05b));
    MaterialPtr dirtLight = Material::Create(ColorFromHex(0xe6b877));
    MaterialPtr steel = Material::Create(ColorFromHex(0xcfd8dc));
    MaterialPtr steelDark = Material::Create(ColorFromHex(0x78909c));
    MaterialPtr iron = Material::Create(ColorFromHex(0x607d8b));
    MaterialPtr rivet = Material::Create(ColorFromHex(0xffb74d));
    MaterialPtr wood = Material::Create(ColorFromHex(0xc68642));
    MaterialPtr woodLight = Material::Create(ColorFromHex(0xe0a862));
    MaterialPtr woodDark = Material::Create(ColorFromHex(0xa5692f));
    MaterialPtr rock = Material::Create(ColorFromHex(0x9aa7b0));
    MaterialPtr rockLight = Material::Create(ColorFromHex(0xc9d3d9));
    MaterialPtr poison = Material::Create(ColorFromHex(0x9c4dcc));
    MaterialPtr bubble = Material::Create(ColorFromHex(0xf0d8ff, 0.9f));
    MaterialPtr flameOuter = Material::Create(ColorFromHex(0xf4511e));
    MaterialPtr flameMid = Material::Create(ColorFromHex(0xff9800));
    MaterialPtr flameCore = Material::Create(ColorFromHex(0xffeb3b));
    MaterialPtr ember = Material::Create(ColorFromHex(0x5d4037));
    MaterialPtr tnt = Material::Create(ColorFromHex(0xe53935));
    MaterialPtr tntBand = Material::Create(ColorFromHex(0xfff3e0));
    MaterialPtr fuse = Material::Create(ColorFromHex(0x6d4c41));
    MaterialPtr spark = Material::Create(ColorFromHex(0xffee58));
    MaterialPtr stone = Material::Create(ColorFromHex(0xb0bec5));
    MaterialPtr hole = Material::Create(ColorFromHex(0x263238));
    MaterialPtr chain = Material::Create(ColorFromHex(0x8d9aa3));
    MaterialPtr belt = Material::Create(ColorFromHex(0x546e7a));
    MaterialPtr beltTop = Material::Create(ColorFromHex(0x37474f));
    MaterialPtr roller = Material::Create(ColorFromHex(0xb0bec5));
    MaterialPtr arrowSlow = Material::Create(ColorFromHex(0xffca28));
    MaterialPtr arrowFast = Material::Create(ColorFromHex(0xff7043));
    MaterialPtr portal = Material::Create(ColorFromHex(0xfff59d, 0.55f));
    MaterialPtr portalCore = Material::Create(ColorFromHex(0xffffff, 0.8f));
    MaterialPtr flash = Material::Create(ColorFromHex(0xfff8e1, 0.9f));

    Palette() {
        flash->blend = engine::BlendMode::Additive;
        spark->blend = engine::BlendMode::Additive;
    }
};

const Color kDirtEdge = ColorFromHex(0x8d5a2b);
const Color kSteelEdge = ColorFromHex(0x546e7a);
const Color kIronEdge = ColorFromHex(0x37474f);
const Color kWoodEdge = ColorFromHex(0x6d4c2f);
const Color kRockEdge = ColorFromHex(0x5f6d76);
const Color kTntEdge = ColorFromHex(0x8e1b1b);

// Chains and other parts drawn behind the block's face.
constexpr float kBehind = 0.05f;

ShapeRenderer* Shape(Node* parent, const char* name, vec3 pos, const MaterialPtr& material) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(pos);
    auto* s = n->AddComponent<ShapeRenderer>();
    s->SetSharedMaterial(material);
    return s;
}

// Teeth along +y: a band from `base` to `root`, then `teeth` triangles up to
// `tip`, across `width`. A simple (concave) polygon, for drawing and for the
// collider alike.
std::vector<vec2> Teeth(int teeth, float width, float base, float root, float tip) {
    std::vector<vec2> p;
    const float x0 = -0.5f * width, step = width / float(teeth);
    p.push_back({x0, base});
    p.push_back({x0, root});
    for (int i = 0; i < teeth; ++i) {
        p.push_back({x0 + (float(i) + 0.5f) * step, tip});
        p.push_back({x0 + float(i + 1) * step, root});
    }
    p.push_back({-x0, base});
    return p;
}

// A square core of half-size `core` with two teeth on every side out to `reach`.
std::vector<vec2> AllRoundTeeth(float core, float reach) {
    std::vector<vec2> p;
    const float h = 0.5f * core;
    // Walk the four sides counter-clockwise; on each, two teeth.
    const vec2 corners[4] = {{core, -core}, {core, core}, {-core, core}, {-core, -core}};
    const vec2 outward[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int s = 0; s < 4; ++s) {
        const vec2 a = corners[s], b = corners[(s + 1) % 4], out = outward[s];
        const vec2 along = glm::normalize(b - a);
        p.push_back(a);
        p.push_back(a + along * h + out * (reach - core));
        p.push_back(a + along * core);
        p.push_back(a + along * (core + h) + out * (reach - core));
    }
    return p;
}

// A flame of width w and height h standing on its base, with a second lick
// on its left.
std::vector<vec2> Flame(float w, float h) {
    return {{0.05f * w, h},          {0.3f * w, 0.6f * h},   {0.5f * w, 0.28f * h},
            {0.42f * w, 0.07f * h},  {0.2f * w, 0.0f},       {-0.2f * w, 0.0f},
            {-0.42f * w, 0.07f * h}, {-0.5f * w, 0.3f * h},  {-0.38f * w, 0.66f * h},
            {-0.2f * w, 0.5f * h},   {-0.08f * w, 0.62f * h}};
}

// A zigzag from `from` straight up over `length`: reads as chain links.
std::vector<vec2> ChainLinks(vec2 from, float length) {
    std::vector<vec2> p;
    const int links = std::max(2, int(std::round(length / 0.12f)));
    for (int i = 0; i <= links; ++i) {
        const float x = (i == 0 || i == links) ? 0.0f : (i % 2 ? 0.035f : -0.035f);
        p.push_back(from + vec2(x, length * float(i) / float(links)));
    }
    return p;
}

Node* Template(Node* src, const char* name) {
    Node* n = src->CreateChild(name);
    n->SetLayer(engine::PhysicsLayers::kDefault);
    return n;
}

engine::Rigidbody* Body(Node* n, float mass) {
    auto* body = n->AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    return body;
}

std::shared_ptr<const engine::AnimatorController> SingleStateController(
    std::shared_ptr<engine::AnimationClip> clip, const char* speedParameter = nullptr) {
    auto c = std::make_shared<engine::AnimatorController>();
    auto& state = c->AddState(0, clip->Name(), clip);
    if (speedParameter) {
        c->AddFloat(speedParameter, 0.0f);
        state.SpeedParameter(speedParameter);
    }
    return c;
}

// Animators of the map keep their state when the map is hidden and shown
// again (the title over the stage), so belts keep their speed.
engine::Animator* Animate(Node* n, std::shared_ptr<const engine::AnimatorController> c) {
    auto* a = n->AddComponent<engine::Animator>(std::move(c));
    a->SetKeepStateOnDisable(true);
    return a;
}

// ---- solid blocks -----------------------------------------------------------------

void Normal(Node* src, const Palette& pal) {
    Node* n = Template(src, "Normal");
    n->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f});
    Shape(n, "Face", {0, 0, 0}, pal.dirt)
        ->SetRoundedRect({0.98f, 0.98f}, 0.14f)
        .SetOutline(0.05f, kDirtEdge);
    Shape(n, "Light", {-0.04f, 0.06f, 0}, pal.dirtLight)->SetRoundedRect({0.72f, 0.7f}, 0.12f);
}

// Wooden crates: heavy enough that one landing on an enemy crushes it.
void Box(Node* src, const Palette& pal, const char* name, float size, float mass) {
    Node* n = Template(src, name);
    Body(n, mass);
    n->AddComponent<engine::BoxCollider>()->SetSize({size, size});
    Shape(n, "Crate", {0, 0, 0}, pal.wood)
        ->SetRoundedRect({size, size}, 0.08f * size)
        .SetOutline(0.06f * size, kWoodEdge);
    const float in = 0.66f * size;
    Shape(n, "Panel", {0, 0, 0}, pal.woodLight)
        ->SetRect({in, in})
        .SetOutline(0.04f * size, ColorFromHex(0x8d5a2b));
    Shape(n, "Plank", {0, 0, 0}, pal.woodDark)
        ->SetLine({{-0.5f * in, -0.5f * in}, {0.5f * in, 0.5f * in}}, 0.13f * size);
}

// Boulders: an uneven octagon, so they roll but not forever.
void Rock(Node* src, const Palette& pal, const char* name, float radius, float mass) {
    Node* n = Template(src, name);
    Body(n, mass);
    const float k[8] = {1.0f, 0.9f, 1.0f, 0.93f, 0.98f, 0.88f, 1.0f, 0.92f};
    std::vector<vec2> outline;
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(22.5f + 45.0f * float(i));
        outline.push_back(radius * k[i] * vec2(std::cos(a), std::sin(a)));
    }
    n->AddComponent<engine::PolygonCollider>()->SetPoints(outline);
    Shape(n, "Stone", {0, 0, 0}, pal.rock)
        ->SetPolygon(outline)
        .SetOutline(0.06f * radius / 0.48f, kRockEdge);
    Shape(n, "Shine", {-0.32f * radius, 0.34f * radius, 0}, pal.rockLight)
        ->SetPolygon({{-0.2f * radius, 0.0f},
                      {0.0f, 0.16f * radius},
                      {0.24f * radius, 0.04f * radius},
                      {0.04f * radius, -0.1f * radius}});
}

// ---- spikes -----------------------------------------------------------------------

// A steel plate with three small teeth on one face. `angle` turns the
// upward-facing design to its side.
void SmallSpike(Node* src, const Palette& pal, const char* name, float angle) {
    Node* n = Template(src, name);
    n->SetLocalEulerAngles({0, 0, angle});
    Node* plate = n->CreateChild("Base");
    plate->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 0.32f});
    plate->SetLocalPosition({0, -0.34f, 0});
    plate->AddComponent<ShapeRenderer>()
        ->SetRoundedRect({0.98f, 0.32f}, 0.06f)
        .SetOutline(0.05f, kSteelEdge);
    plate->GetComponent<ShapeRenderer>()->SetSharedMaterial(pal.steelDark);
    Node* teeth = n->CreateChild("EnemyDamage_Piercing");
    const auto points = Teeth(3, 0.96f, -0.2f, -0.16f, 0.46f);
    teeth->AddComponent<engine::PolygonCollider>()->SetPoints(points);
    teeth->AddComponent<ShapeRenderer>()->SetPolygon(points).SetOutline(0.045f, kSteelEdge);
    teeth->GetComponent<ShapeRenderer>()->SetSharedMaterial(pal.steel);
}

// Two tall teeth over the whole cell.
void LargeSpike(Node* src, const Palette& pal, const char* name, float angle) {
    Node* n = Template(src, name);
    n->SetLocalEulerAngles({0, 0, angle});
    Node* teeth = n->CreateChild("EnemyDamage_Piercing");
    const auto points = Teeth(2, 1.0f, -0.5f, -0.34f, 0.48f);
    teeth->AddComponent<engine::PolygonCollider>()->SetPoints(points);
    teeth->AddComponent<ShapeRenderer>()->SetPolygon(points).SetOutline(0.05f, kSteelEdge);
    teeth->GetComponent<ShapeRenderer>()->SetSharedMaterial(pal.steel);
}

// Teeth on all four sides of an iron core; the falling kind is darker iron.
void AllRoundSpike(Node* src, const Palette& pal, const char* name, bool falling) {
    Node* n = Template(src, name);
    if (falling) Body(n, 30.0f);
    Node* teeth = n->CreateChild("EnemyDamage_Piercing");
    const auto points = AllRoundTeeth(0.27f, 0.5f);
    teeth->AddComponent<engine::PolygonCollider>()->SetPoints(points);
    teeth->AddComponent<ShapeRenderer>()->SetPolygon(points).SetOutline(0.045f, kSteelEdge);
    teeth->GetComponent<ShapeRenderer>()->SetSharedMaterial(falling ? pal.iron : pal.steel);
    Shape(n, "Rivet", {0, 0, 0}, falling ? pal.rivet : pal.steelDark)
        ->SetCircle(0.12f)
        .SetOutline(0.035f, kIronEdge);
}

// ---- pools ------------------------------------------------------------------------

// A dip in the ground full of poison: the basin holds, the liquid kills.
void Poison(Node* src, const Palette& pal) {
    Node* n = Template(src, "Poison");
    Node* basin = n->CreateChild("Basin");
    basin->SetLocalPosition({0, -0.36f, 0});
    basin->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 0.28f});
    basin->AddComponent<ShapeRenderer>()
        ->SetRoundedRect({0.98f, 0.28f}, 0.06f)
        .SetOutline(0.05f, kDirtEdge);
    basin->GetComponent<ShapeRenderer>()->SetSharedMaterial(pal.dirt);

    Node* liquid = n->CreateChild("EnemyDamage_Poison");
    liquid->SetLocalPosition({0, 0.02f, 0});
    auto* trigger = liquid->AddComponent<engine::BoxCollider>();
    trigger->SetSize({1.0f, 0.5f});
    trigger->SetIsTrigger(true);
    // A wavy top and no outline: pools of neighbouring cells run into one another.
    std::vector<vec2> surface = {{-0.5f, -0.24f}, {0.5f, -0.24f}};
    for (int i = 0; i <= 6; ++i) surface.push_back({0.5f - float(i) / 6.0f, i % 2 ? 0.26f : 0.2f});
    liquid->AddComponent<ShapeRenderer>()->SetPolygon(surface);
    liquid->GetComponent<ShapeRenderer>()->SetSharedMaterial(pal.poison);

    // Two bubbles rising and swelling out of step: the first rises early in
    // the loop, the second late, each popping at the surface.
    auto clip = std::make_shared<engine::AnimationClip>("Bubble");
    clip->SetLoop(true);
    struct B {
        const char* path;
        float x, start, end;
    };
    for (B b : {B{"Bubble1", -0.22f, 0.0f, 0.9f}, B{"Bubble2", 0.2f, 0.5f, 1.4f}}) {
        Shape(n, b.path, {b.x, -0.12f, 0}, pal.bubble)->SetCircle(0.085f);
        auto key = [&](float t, float y, float s) {
            clip->AddPositionKey(b.path, t, {b.x, y, 0});
            clip->AddScaleKey(b.path, t, vec3(s));
        };
        if (b.start > 0.0f) {
            key(0.0f, -0.12f, 0.0f);
            key(b.start - 0.01f, -0.12f, 0.0f);
        }
        key(b.start, -0.14f, 0.5f);
        key(b.end, 0.14f, 1.3f);
        if (b.end < 1.4f) {
            key(b.end + 0.01f, -0.12f, 0.0f);
            key(1.4f, -0.12f, 0.0f);
        }
    }
    Animate(n, SingleStateController(clip));
}

// A stone mouth in the ground with a grate at the bottom of its dark throat:
// whatever falls in is swallowed.
void Drain(Node* src, const Palette& pal) {
    Node* n = Template(src, "Drain");
    Node* walls = n->CreateChild("Walls");
    for (auto [offset, size] : {std::pair{vec2(-0.44f, 0), vec2(0.12f, 1.0f)},
                                std::pair{vec2(0.44f, 0), vec2(0.12f, 1.0f)},
                                std::pair{vec2(0, -0.41f), vec2(1.0f, 0.18f)}}) {
        auto* c = walls->AddComponent<engine::BoxCollider>();
        c->SetOffset(offset);
        c->SetSize(size);
    }
    Shape(n, "Rim", {0, 0, 0}, pal.stone)
        ->SetRoundedRect({0.98f, 0.98f}, 0.14f)
        .SetOutline(0.05f, kSteelEdge);
    Shape(n, "Throat", {0, 0.1f, 0}, pal.hole)->SetRoundedRect({0.74f, 0.84f}, 0.1f);
    Shape(n, "Grate", {0, 0, 0}, pal.steel)
        ->SetLine({{-0.3f, -0.27f},
                   {-0.3f, -0.02f},
                   {-0.1f, -0.02f},
                   {-0.1f, -0.27f},
                   {0.1f, -0.27f},
                   {0.1f, -0.02f},
                   {0.3f, -0.02f},
                   {0.3f, -0.27f}},
                  0.06f);
    Node* mouth = n->CreateChild("EnemyDamage_Drain");
    mouth->SetLocalPosition({0, 0.06f, 0});
    auto* trigger = mouth->AddComponent<engine::BoxCollider>();
    trigger->SetSize({0.74f, 0.72f});
    trigger->SetIsTrigger(true);
}

// ---- fire, TNT and the blast -------------------------------------------------------

// Three layered flames flickering out of step, over glowing embers. The
// trigger is named so that enemies burn and bombs go off on touching it.
void Fire(Node* src, const Palette& pal, const char* name, float w, float h) {
    Node* n = Template(src, name);
    n->AddComponent<game::BlockFire>();
    Shape(n, "Embers", {0, -0.44f, 0}, pal.ember)->SetRoundedRect({0.8f * w, 0.1f}, 0.05f);
    Node* flame = n->CreateChild("Flame");
    flame->SetLocalPosition({0, -0.46f, 0});
    struct Layer {
        const char* name;
        const MaterialPtr* material;
        float scale;
    };
    const Layer layers[] = {{"Outer", &pal.flameOuter, 1.0f},
                            {"Mid", &pal.flameMid, 0.72f},
                            {"Core", &pal.flameCore, 0.42f}};
    // Each layer stretches and squats on its own beat, so the flame licks.
    auto clip = std::make_shared<engine::AnimationClip>("Flicker");
    clip->SetLoop(true);
    const float beat[3][5] = {{1.0f, 1.1f, 0.95f, 1.07f, 1.0f},
                              {1.0f, 0.9f, 1.12f, 0.94f, 1.0f},
                              {1.0f, 1.16f, 0.9f, 1.1f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        const Layer& l = layers[i];
        Shape(flame, l.name, {0, 0, 0}, *l.material)->SetPolygon(Flame(w * l.scale, h * l.scale));
        const std::string path = std::string("Flame/") + l.name;
        for (int k = 0; k < 5; ++k) {
            const float sy = beat[i][k];
            clip->AddScaleKey(path, 0.11f * float(k), {2.0f - sy, sy, 1.0f});
        }
    }
    Animate(n, SingleStateController(clip));

    Node* hazard = n->CreateChild("EnemyDamage_fire");
    hazard->SetLocalPosition({0, -0.46f + 0.42f * h, 0});
    auto* trigger = hazard->AddComponent<engine::BoxCollider>();
    trigger->SetSize({0.8f * w, 0.8f * h});
    trigger->SetIsTrigger(true);
}

// The blast a bomb leaves: a flash, a burst of fire and smoke, and for a few
// physics steps a hazard that kills what it reaches. It removes itself.
void Explosion(Node* src, const Palette& pal) {
    Node* n = Template(src, "Explosion");
    n->AddComponent<game::EffAutoDeleteOnFinish>();
    ShapeRenderer* flash = Shape(n, "Flash", {0, 0, -0.2f}, pal.flash);
    flash->SetCircle(1.1f);

    Node* burst = n->CreateChild("Burst");
    burst->SetLocalPosition({0, 0, -0.3f});
    auto* ps = burst->AddComponent<engine::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.4f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, 34, 40, 1, 0.0f}};
    ps->shape = engine::ParticleShape::Circle;
    ps->shapeRadius = 0.3f;
    ps->startSpeed = {2.5f, 7.0f};
    ps->startLifetime = {0.35f, 0.8f};
    ps->startSize = {0.3f, 0.7f};
    ps->drag = 3.0f;
    ps->gravityModifier = -0.15f;
    ps->colorOverLifetime.keys = {{0.0f, ColorFromHex(0xfffde7)},
                                  {0.15f, ColorFromHex(0xffeb3b)},
                                  {0.4f, ColorFromHex(0xff7043)},
                                  {0.7f, ColorFromHex(0x8d6e63, 0.8f)},
                                  {1.0f, ColorFromHex(0x90a4ae, 0.0f)}};
    ps->sizeOverLifetime.keys = {{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 1.3f}};

    Node* hazard = n->CreateChild("EnemyDamage_Explosion");
    hazard->SetLayer(engine::PhysicsLayers::kIgnoreRaycast);  // floor rays look past it
    auto* trigger = hazard->AddComponent<engine::CircleCollider>();
    trigger->SetRadius(1.4f);
    trigger->SetIsTrigger(true);

    auto clip = std::make_shared<engine::AnimationClip>("Blast");
    clip->AddScaleKey("Flash", 0.0f, vec3(0.35f))
        .AddScaleKey("Flash", 0.16f, vec3(1.2f))
        .AddActiveKey("Flash", 0.0f, true)
        .AddActiveKey("Flash", 0.18f, false)
        .AddActiveKey("EnemyDamage_Explosion", 0.0f, true)
        .AddActiveKey("EnemyDamage_Explosion", 0.12f, false);
    n->AddComponent<engine::Animator>(SingleStateController(clip));
}

// A red powder crate with a lit fuse, tagged for the other bombs' blasts.
void Tnt(Node* src, const Palette& pal, Node* explosion) {
    Node* n = Template(src, "TNT");
    n->SetTag("Bomb");
    Body(n, 20.0f);
    n->AddComponent<engine::BoxCollider>()->SetSize({0.86f, 0.86f});
    Node* model = n->CreateChild("Model");
    Shape(model, "Crate", {0, 0, 0}, pal.tnt)
        ->SetRoundedRect({0.86f, 0.86f}, 0.1f)
        .SetOutline(0.06f, kTntEdge);
    Shape(model, "Band", {0, -0.02f, 0}, pal.tntBand)
        ->SetRect({0.86f, 0.24f})
        .SetOutline(0.035f, kTntEdge);
    Shape(model, "Fuse", {0, 0, kBehind}, pal.fuse)
        ->SetLine({{0.12f, 0.4f}, {0.2f, 0.56f}, {0.34f, 0.62f}}, 0.06f);
    Shape(model, "Spark", {0.36f, 0.63f, 0}, pal.spark)
        ->SetPolygon({{0, 0.13f},
                      {0.04f, 0.04f},
                      {0.13f, 0},
                      {0.04f, -0.04f},
                      {0, -0.13f},
                      {-0.04f, -0.04f},
                      {-0.13f, 0},
                      {-0.04f, 0.04f}});
    auto* bomb = n->AddComponent<game::Bomb>();
    bomb->model = model;
    bomb->explosionEffResource = explosion;
    bomb->targetLayer =
        (1u << engine::PhysicsLayers::kDefault) | (1u << engine::PhysicsLayers::kEnemy);
    // A blast throws a standing enemy a few cells and snaps a chain within
    // reach; a crate barely shifts.
    bomb->power = 5000.0f;
    bomb->radius = 4.0f;
}

// ---- chained platforms ---------------------------------------------------------------

enum class Spikes { None, UpSmall, DownSmall, UpLarge, DownLarge };

// A platform hanging from two chains whose lengths (in cells) are given left
// and right. The platform body may only move up and down; the chains' hinges
// carry its weight and what lands on it, and break under a heavy landing or a
// blast. BlockJoint then lets it fall straight down.
void ChainedPlatform(Node* src, const Palette& pal, const char* name, Spikes spikes,
                     float leftChain, float rightChain) {
    constexpr float kBreakForce = 2000.0f;
    Node* n = Template(src, name);
    Node* platform = n->CreateChild("Platform");
    auto* body = Body(platform, 8.0f);
    body->SetConstraints(engine::kFreezePositionX | engine::kFreezeRotation);

    const bool up = spikes == Spikes::UpSmall || spikes == Spikes::UpLarge;
    const bool large = spikes == Spikes::UpLarge || spikes == Spikes::DownLarge;
    // The slab sits at the top of the cell, or at the bottom under upward teeth.
    const float slabY = up ? -0.36f : 0.36f;
    auto* slab = platform->AddComponent<engine::BoxCollider>();
    slab->SetSize({1.0f, 0.28f});
    slab->SetOffset({0, slabY});
    Shape(platform, "Slab", {0, slabY, 0}, pal.wood)
        ->SetRoundedRect({1.0f, 0.28f}, 0.07f)
        .SetOutline(0.05f, kWoodEdge);

    if (spikes != Spikes::None) {
        Node* teeth = platform->CreateChild("EnemyDamage_Piercing");
        teeth->SetLocalPosition({0, slabY, 0});
        if (!up) teeth->SetLocalEulerAngles({0, 0, 180});
        const auto points =
            large ? Teeth(2, 0.96f, 0.13f, 0.17f, 0.84f) : Teeth(3, 0.96f, 0.13f, 0.17f, 0.6f);
        teeth->AddComponent<engine::PolygonCollider>()->SetPoints(points);
        teeth->AddComponent<ShapeRenderer>()->SetPolygon(points).SetOutline(0.045f, kSteelEdge);
        teeth->GetComponent<ShapeRenderer>()->SetSharedMaterial(pal.steel);
    }

    auto* joint = n->AddComponent<game::BlockJoint>();
    joint->activeOnBreak.emplace_back(body);
    const float top = slabY + 0.14f;
    for (auto [x, length, label] :
         {std::tuple{-0.4f, leftChain, "L"}, std::tuple{0.4f, rightChain, "R"}}) {
        auto* hinge = platform->AddComponent<engine::HingeJoint>();
        hinge->SetAnchor({x, top});
        hinge->SetBreakForce(kBreakForce);
        joint->joints.emplace_back(hinge);
        Shape(platform, (std::string("Chain") + label).c_str(), {0, 0, kBehind}, pal.chain)
            ->SetLine(ChainLinks({x, top}, length - top + 0.5f), 0.05f);
        Shape(n, (std::string("Bolt") + label).c_str(), {x, length + 0.5f, kBehind}, pal.steelDark)
            ->SetCircle(0.08f)
            .SetOutline(0.03f, kIronEdge);
    }
}

// ---- belts, bonus start --------------------------------------------------------------

// A belt slab whose top band runs: rollers inside, arrows on the band that
// scroll the way the belt carries. The arrows move one spacing per loop and
// the end ones grow in and shrink out, so the band scrolls seamlessly; at
// "AnimationSpeed" 0.64 (speed 1) they travel one unit a second.
void Belt(Node* src, const Palette& pal, const char* name, bool left, bool fast) {
    Node* n = Template(src, name);
    auto* collider = n->AddComponent<engine::BoxCollider>();
    collider->SetSize({1.0f, 0.5f});
    collider->SetOffset({0, 0.25f});
    Shape(n, "Frame", {0, 0.25f, 0}, pal.belt)
        ->SetRoundedRect({1.0f, 0.5f}, 0.12f)
        .SetOutline(0.05f, kIronEdge);
    for (float x : {-0.27f, 0.27f})
        Shape(n, "Roller", {x, 0.19f, 0}, pal.roller)
            ->SetCircle(0.13f)
            .SetOutline(0.035f, kIronEdge);
    Shape(n, "Band", {0, 0.41f, 0}, pal.beltTop)->SetRoundedRect({0.98f, 0.16f}, 0.06f);

    constexpr int kArrows = 3;
    constexpr float kSpacing = 1.0f / kArrows;
    const float period = kSpacing * 0.64f;  // seconds per spacing at rate 1
    const float dir = left ? -1.0f : 1.0f;
    auto clip = std::make_shared<engine::AnimationClip>("Run");
    clip->SetLoop(true);
    Node* arrows = n->CreateChild("Arrows");
    arrows->SetLocalPosition({0, 0.41f, 0});
    const std::vector<vec2> chevron = {{-0.05f, 0.06f}, {0.02f, 0.06f},   {0.08f, 0.0f},
                                       {0.02f, -0.06f}, {-0.05f, -0.06f}, {0.01f, 0.0f}};
    for (int k = 0; k < kArrows; ++k) {
        const std::string id = "A" + std::to_string(k);
        ShapeRenderer* a =
            Shape(arrows, id.c_str(), {0, 0, 0}, fast ? pal.arrowFast : pal.arrowSlow);
        a->SetPolygon(chevron);
        if (left) a->GetNode()->SetLocalEulerAngles({0, 0, 180});
        // Arrow k runs from its slot's start to its end, seen from the belt's direction.
        const float from = dir * (-0.5f + kSpacing * float(k));
        const std::string path = "Arrows/" + id;
        clip->AddPositionKey(path, 0.0f, {from, 0, 0});
        clip->AddPositionKey(path, period, {from + dir * kSpacing, 0, 0});
        const float s0 = k == 0 ? 0.0f : 1.0f, s1 = k == kArrows - 1 ? 0.0f : 1.0f;
        clip->AddScaleKey(path, 0.0f, vec3(s0, s0, 1));
        clip->AddScaleKey(path, period, vec3(s1, s1, 1));
    }
    auto* animator = Animate(n, SingleStateController(clip, "AnimationSpeed"));
    auto* belt = n->AddComponent<game::BeltConveyor>();
    belt->animator = animator;
}

// Where bonus enemies come from: a soft glowing ring.
void BonusStart(Node* src, const Palette& pal) {
    Node* n = Template(src, "BonusStart");
    n->AddComponent<game::BonusSpawner>();
    Shape(n, "Ring", {0, 0, kBehind}, pal.portal)
        ->SetCircle(0.4f)
        .SetOutline(0.06f, ColorFromHex(0xffca28, 0.8f));
    Shape(n, "Core", {0, 0, kBehind}, pal.portalCore)->SetCircle(0.14f);
}

}  // namespace

void BuildBlockTemplates(Node* blockSrc) {
    blockSrc->SetActive(false);
    const Palette pal;

    Normal(blockSrc, pal);
    AllRoundSpike(blockSrc, pal, "Spike", false);
    AllRoundSpike(blockSrc, pal, "SpikeG", true);
    LargeSpike(blockSrc, pal, "SpikeOnlyUp", 0);
    LargeSpike(blockSrc, pal, "SpikeOnlyDown", 180);
    LargeSpike(blockSrc, pal, "SpikeOnlyRight", -90);
    LargeSpike(blockSrc, pal, "SpikeOnlyLeft", 90);
    SmallSpike(blockSrc, pal, "SpikeOnlyUp_1", 0);
    SmallSpike(blockSrc, pal, "SpikeOnlyDown_1", 180);
    SmallSpike(blockSrc, pal, "SpikeOnlyRight_1", -90);
    SmallSpike(blockSrc, pal, "SpikeOnlyLeft_1", 90);
    // Masses against the crush rule, (clamp(speed, 1, 2)) x (m + enemy 15) > 80:
    // a box or rock landing at 2 units a second crushes, the small box never does.
    Rock(blockSrc, pal, "RockG", 0.48f, 55.0f);
    Rock(blockSrc, pal, "RockSmallG", 0.3f, 28.0f);
    Box(blockSrc, pal, "BoxG", 0.96f, 35.0f);
    Box(blockSrc, pal, "BoxSmallG", 0.6f, 12.0f);
    Poison(blockSrc, pal);
    Fire(blockSrc, pal, "fire_S", 0.8f, 0.72f);
    Fire(blockSrc, pal, "fire_L", 1.0f, 1.15f);
    Explosion(blockSrc, pal);
    Tnt(blockSrc, pal, blockSrc->FindChild("Explosion"));
    // The numbers of a platform's name are its chains' lengths in cells, left
    // and right, halved: "5-5" hangs 2.5 cells down on both sides.
    ChainedPlatform(blockSrc, pal, "JointBlock5-5", Spikes::None, 2.5f, 2.5f);
    ChainedPlatform(blockSrc, pal, "JointBlock2-1", Spikes::None, 1.0f, 0.5f);
    ChainedPlatform(blockSrc, pal, "JointBlock2-3", Spikes::None, 1.0f, 1.5f);
    ChainedPlatform(blockSrc, pal, "JointBlockSpikeUp", Spikes::UpLarge, 2.5f, 2.5f);
    ChainedPlatform(blockSrc, pal, "JointBlockSpikeDown", Spikes::DownLarge, 2.5f, 2.5f);
    ChainedPlatform(blockSrc, pal, "JointBlockSpikeUp_1", Spikes::UpSmall, 2.5f, 2.5f);
    ChainedPlatform(blockSrc, pal, "JointBlockSpikeDown_1", Spikes::DownSmall, 2.5f, 2.5f);
    ChainedPlatform(blockSrc, pal, "JointBlockSpikeUp2-1", Spikes::UpSmall, 1.0f, 0.5f);
    ChainedPlatform(blockSrc, pal, "JointBlockSpikeDown2-1", Spikes::DownSmall, 1.0f, 0.5f);
    ChainedPlatform(blockSrc, pal, "JointBlockSpikeUp2-3", Spikes::UpSmall, 1.0f, 1.5f);
    ChainedPlatform(blockSrc, pal, "JointBlockSpikeDown2-3", Spikes::DownSmall, 1.0f, 1.5f);
    Drain(blockSrc, pal);
    BonusStart(blockSrc, pal);
    Belt(blockSrc, pal, "BeltRFast", false, true);
    Belt(blockSrc, pal, "BeltRSlow", false, false);
    Belt(blockSrc, pal, "BeltLFast", true, true);
    Belt(blockSrc, pal, "BeltLSlow", true, false);
}

}  // namespace content
