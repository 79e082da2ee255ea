/*
 * Builds a still-life scene that puts shapes, sprites, particles, shared materials and two cameras
 * on screen at once, with its textures painted in code. Small helpers each hang a prop under a
 * parent node, and BuildRenderSample places them by hand-worked coordinates, from the cameras
 * through the far sky to the water in front. Positions fit a view 9 units wide and 16 high with
 * the origin in its middle. Depth grows away from the camera at z = -10, so the sky lies at 30 and
 * the coins at -0.5. Many numbers depend on each other, so moving one prop often means moving its
 * neighbours.
 */
#include "samples/RenderSample.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Samples.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kSkyLayer = 8;  // the inset camera leaves the sky out

// ---- textures made in code ---------------------------------------------------------

std::shared_ptr<Texture> SkyTexture() {
    auto t = Texture::Create(4, 256);
    const Color top = ColorFromHex(0x4fc3f7), bottom = ColorFromHex(0xe1f5fe);
    // Row 0 gets the pure top colour, and dividing by 255 rather than 256 makes the last row
    // exactly the bottom colour. The four columns are alike.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, LerpColor(top, bottom, float(y) / 255.0f));
    t->SetName("sky");
    return t;
}

// A gold coin with a star, anti-aliased by coverage from distances.
std::shared_ptr<Texture> CoinTexture() {
    const int n = 48;
    auto t = Texture::Create(n, n);
    const Color rim = ColorFromHex(0xf9a825), face = ColorFromHex(0xffd54f),
                star = ColorFromHex(0xfff8e1);
    // For n = 48 the centre is 24 and the radius 23, which leaves a pixel of margin for the soft
    // edge to fade out in.
    const float c = 0.5f * float(n), r = 0.5f * float(n) - 1.0f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Measured from the pixel's centre, with y turned to point up: pixel (0, 0) becomes
            // (-23.5, 23.5).
            float px = float(x) + 0.5f - c, py = c - (float(y) + 0.5f);
            float d = std::sqrt(px * px + py * py);
            // Coverage falls from 1 to 0 over one pixel across the edge: with r = 23, d = 22.5
            // gives 1, d = 23 gives 0.5 and d = 23.5 gives 0. Pixels with none are skipped and
            // stay as Texture::Create left them.
            float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            Color col = d > r * 0.78f ? rim : face;
            // Five-pointed star: radius swings between inner and outer with the angle.
            float a = std::atan2(py, px) - 3.14159265f / 2.0f;
            // Folds the angle, counted from straight up, into one of five 72° sectors; abs keeps
            // fmod's argument from going negative. Then s is 0 in the middle of a sector and 1 at
            // its borders. Straight up gives k = 36° and s = 0, a notch, while 36° to the side
            // gives s = 1, a tip.
            float k = std::fmod(std::abs(a) + 3.14159265f / 5.0f, 2.0f * 3.14159265f / 5.0f);
            float s = std::abs(k - 3.14159265f / 5.0f) / (3.14159265f / 5.0f);
            // With r = 23 the star reaches from about 5 pixels at the notches to about 12.4 at the
            // tips, well inside the rim, which starts near 17.9.
            float starR = (0.22f + 0.32f * s) * r;
            if (d < starR) col = star;
            t->SetPixel(x, y, col.WithAlpha(cover));
        }
    }
    t->SetName("coin");
    return t;
}

// ---- building blocks -------------------------------------------------------------------

ShapeRenderer* AddShape(Node* parent, const char* name, glm::vec3 pos, Color color) {
    // The position is relative to the parent. Callers choose the geometry through the returned
    // renderer, and hang further parts on its GetNode() so that they move along with it.
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(pos);
    auto* s = n->AddComponent<ShapeRenderer>();
    s->SetColor(color);
    return s;
}

// The cell is the block's centre on a one-unit grid, and the size of 0.98 leaves a thin gap
// between neighbours. Turf is a child centred 0.36 up and 0.34 high, so it ends at 0.53, just
// above the block's own top at 0.49. Whatever stands on grass has to reckon with that 0.53.
void AddBlock(Node* parent, glm::vec2 cell, bool grass, const std::shared_ptr<Material>& dirt,
              const std::shared_ptr<Material>& turf) {
    ShapeRenderer* b = AddShape(parent, "Block", {cell.x, cell.y, 0}, Color::White());
    b->SetSharedMaterial(dirt);
    b->SetRoundedRect({0.98f, 0.98f}, 0.16f).SetOutline(0.06f, ColorFromHex(0x8d5a2b));
    if (grass) {
        ShapeRenderer* g = AddShape(b->GetNode(), "Grass", {0, 0.36f, 0}, Color::White());
        g->SetSharedMaterial(turf);
        g->SetRoundedRect({1.04f, 0.34f}, 0.14f).SetOutline(0.05f, ColorFromHex(0x43a047));
    }
}

// A little figure facing +x with a water gun; all parts at z = 0, layered by
// tree order, so turning it 180° about y mirrors it without reordering.
Node* AddFigure(Node* parent, const char* name, glm::vec3 pos, Color shirt, Color hat) {
    // The root sits at the hips, not at the feet: the legs reach down to -0.72 - 0.425 = -1.145. A
    // figure placed at y = -4.85 therefore stands at about -6.0, on the turf of the ground row.
    Node* root = parent->CreateChild(name);
    root->SetLocalPosition(pos);
    const Color pants = ColorFromHex(0x3949ab), skin = ColorFromHex(0xffd3b0),
                ink = ColorFromHex(0x37474f);
    for (float x : {-0.16f, 0.16f}) {
        ShapeRenderer* leg = AddShape(root, "Leg", {x, -0.72f, 0}, pants);
        leg->SetCapsule({0.3f, 0.85f}).SetOutline(0.04f, ink);
    }
    AddShape(root, "Body", {0, -0.05f, 0}, shirt)
        ->SetRoundedRect({0.78f, 0.95f}, 0.3f)
        .SetOutline(0.05f, ink);
    ShapeRenderer* head = AddShape(root, "Head", {0.02f, 0.78f, 0}, skin);
    head->SetCircle(0.4f).SetOutline(0.05f, ink);
    AddShape(head->GetNode(), "Eye", {0.18f, 0.06f, 0}, ink)->SetCircle(0.065f);
    AddShape(head->GetNode(), "Cheek", {0.12f, -0.14f, 0}, ColorFromHex(0xff8a80, 0.8f))
        ->SetCircle(0.07f);
    ShapeRenderer* cap = AddShape(head->GetNode(), "Cap", {0, 0, 0}, hat);
    cap->SetPolygon({{-0.42f, 0.08f},
                     {-0.3f, 0.32f},
                     {0.0f, 0.43f},
                     {0.3f, 0.33f},
                     {0.4f, 0.16f},
                     {0.7f, 0.1f},
                     {0.68f, 0.02f},
                     {-0.42f, 0.0f}})
        .SetOutline(0.04f, ink);
    Node* arm = root->CreateChild("Arm");
    arm->SetLocalPosition({0.08f, 0.15f, 0});
    // Turning by -70° about z tips the arm's own up direction towards +x. Sleeve, hand and gun are
    // laid out along the arm's y axis and swing with it, so changing this angle also moves the
    // nozzle away from where the water arc begins.
    arm->SetLocalEulerAngles({0, 0, -70});
    AddShape(arm, "Sleeve", {0, 0.3f, 0}, shirt)->SetCapsule({0.24f, 0.7f}).SetOutline(0.04f, ink);
    AddShape(arm, "Hand", {0, 0.66f, 0}, skin)->SetCircle(0.12f).SetOutline(0.035f, ink);
    ShapeRenderer* gun = AddShape(arm, "Gun", {0.05f, 0.8f, 0}, ColorFromHex(0x66bb6a));
    gun->SetRoundedRect({0.3f, 0.55f}, 0.1f).SetOutline(0.04f, ink);
    AddShape(gun->GetNode(), "Tank", {-0.2f, -0.05f, 0}, ColorFromHex(0xffca28))
        ->SetCircle(0.15f)
        .SetOutline(0.035f, ink);
    AddShape(gun->GetNode(), "Nozzle", {0, 0.35f, 0}, ColorFromHex(0x29b6f6))
        ->SetRect({0.12f, 0.2f})
        .SetOutline(0.03f, ink);
    return root;
}

ParticleSystem* AddSplash(Node* parent, glm::vec3 pos) {
    Node* n = parent->CreateChild("Splash");
    n->SetLocalPosition(pos);
    auto* ps = n->AddComponent<ParticleSystem>();
    // A fixed seed repeats the same random choices, which the comparison with a reference picture
    // needs.
    ps->randomSeed = 7;
    ps->duration = 0.6f;
    ps->rateOverTime = 30.0f;
    ps->bursts = {{0.0f, 14, 18, 1, 0.0f}};
    ps->shapeAngle = 55.0f;
    ps->startSpeed = {2.5f, 5.0f};
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSize = {0.12f, 0.26f};
    ps->startColor = ColorFromHex(0x4fc3f7);
    ps->randomStartColor = true;
    ps->startColorB = ColorFromHex(0xe1f5fe);
    ps->gravityModifier = 1.0f;
    ps->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.4f}};
    return ps;
}

ParticleSystem* AddFlame(Node* parent, glm::vec3 pos) {
    Node* n = parent->CreateChild("Flame");
    n->SetLocalPosition(pos);
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->randomSeed = 11;
    ps->rateOverTime = 150.0f;
    ps->shapeAngle = 8.0f;
    ps->shapeRadius = 0.3f;
    ps->startSpeed = {1.6f, 3.0f};
    ps->startLifetime = {0.3f, 0.6f};
    ps->startSize = {0.18f, 0.36f};
    ps->drag = 1.5f;
    // The last key has zero alpha, so a particle fades out by the end of its life instead of
    // vanishing at full strength. The size keys below shrink it over the same span.
    ps->colorOverLifetime.keys = {{0.0f, ColorFromHex(0xfffde7)},
                                  {0.15f, ColorFromHex(0xffeb3b)},
                                  {0.45f, ColorFromHex(0xff9800, 0.9f)},
                                  {0.8f, ColorFromHex(0xf4511e, 0.55f)},
                                  {1.0f, ColorFromHex(0xe53935, 0.0f)}};
    ps->sizeOverLifetime.keys = {{0.0f, 0.8f}, {0.2f, 1.0f}, {1.0f, 0.15f}};
    return ps;
}

}  // namespace

void BuildRenderSample(Scene& scene) {
    // ---- cameras: the whole view, and an inset on the right-hand figure ----
    Node* mainCam = scene.CreateRoot("Main Camera");
    mainCam->SetTag("MainCamera");
    mainCam->SetLocalPosition({0, 0, -10});
    auto* cam = mainCam->AddComponent<Camera>();
    // This is half the view's height: 8 gives 16 units from top to bottom, and 9 across in a 9:16
    // window.
    cam->orthographicSize = 8.0f;
    cam->backgroundColor = ColorFromHex(0x8fd3f4);

    Node* insetCam = scene.CreateRoot("Inset Camera");
    // Aimed at the rival, who stands at (3.1, -4.85). A half height of 1.7 shows y from -6.5 to
    // -3.1, enough for the whole figure and a strip of ground.
    insetCam->SetLocalPosition({3.0f, -4.8f, -10});
    auto* inset = insetCam->AddComponent<Camera>();
    inset->orthographicSize = 1.7f;
    inset->depth = 1.0f;
    // Fractions of the window as left, bottom, width and height. The white frame further down is
    // computed from these four numbers, so change both together.
    inset->rect = {0.6f, 0.74f, 0.36f, 0.22f};
    inset->backgroundColor = ColorFromHex(0xfff3d6);
    // All bits set but the one for kSkyLayer. The sky, the sun and every cloud part are put on
    // that layer one by one, and the inset shows its own background colour behind the figure.
    inset->cullingMask = ~(1u << kSkyLayer);

    Node* world = scene.CreateRoot("World");

    // ---- sky, sun and clouds, far back ----
    Node* sky = world->CreateChild("Sky");
    sky->SetLocalPosition({0, 0, 30});
    sky->SetLayer(kSkyLayer);
    auto* skySprite = sky->AddComponent<SpriteRenderer>();
    skySprite->texture = SkyTexture();
    // Slightly larger than the 9 by 16 view, so no border shows at the edges.
    skySprite->size = {9.2f, 16.2f};

    // Radius and alpha of two additive discs. Where both lie the light adds up, so the glow is
    // faint from 1.45 in to 1.15 and stronger from there to the sun, which sits one unit nearer.
    for (auto [r, a] : {std::pair{1.45f, 0.18f}, std::pair{1.15f, 0.25f}}) {
        ShapeRenderer* glow =
            AddShape(world, "SunGlow", {-3.0f, 6.6f, 20}, ColorFromHex(0xfff9c4, a));
        glow->GetMaterial().blend = BlendMode::Additive;
        glow->SetCircle(r);
        glow->GetNode()->SetLayer(kSkyLayer);
    }
    ShapeRenderer* sun = AddShape(world, "Sun", {-3.0f, 6.6f, 19}, ColorFromHex(0xffee58));
    sun->SetCircle(0.85f).SetOutline(0.08f, ColorFromHex(0xfbc02d));
    sun->GetNode()->SetLayer(kSkyLayer);
    auto cloudMat = Material::Create(ColorFromHex(0xffffff, 0.95f));
    for (auto [cx, cy] : {std::pair{0.3f, 2.7f}, std::pair{2.7f, 0.7f}}) {
        Node* cloud = world->CreateChild("Cloud");
        cloud->SetLocalPosition({cx, cy, 18});
        cloud->SetLayer(kSkyLayer);
        for (auto [x, y, r] : {std::tuple{-0.7f, 0.0f, 0.45f}, std::tuple{0.0f, 0.25f, 0.62f},
                               std::tuple{0.75f, 0.02f, 0.42f}}) {
            ShapeRenderer* puff = AddShape(cloud, "Puff", {x, y, 0}, Color::White());
            puff->SetSharedMaterial(cloudMat);
            puff->SetCircle(r);
            puff->GetNode()->SetLayer(kSkyLayer);
        }
        // Gives the cloud a flat underside: its lower edge at -0.2 - 0.25 = -0.45 is level with
        // the lowest puff. The corner radius is half the height, so the ends are fully round.
        ShapeRenderer* base = AddShape(cloud, "Base", {0.02f, -0.2f, 0}, Color::White());
        base->SetSharedMaterial(cloudMat);
        base->SetRoundedRect({1.9f, 0.5f}, 0.25f);
        base->GetNode()->SetLayer(kSkyLayer);
    }

    // ---- the inset's white frame, just behind everything in play ----
    ShapeRenderer* frame = AddShape(world, "InsetFrame", {2.52f, 5.6f, 10}, Color::White());
    // The inset's rect in world units plus a margin of 0.12 on each side: 0.36 * 9 = 3.24 wide and
    // 0.22 * 16 = 3.52 high. The centre follows in the same way, (0.6 + 0.18 - 0.5) * 9 = 2.52 and
    // (0.74 + 0.11 - 0.5) * 16 = 5.6.
    frame->SetRoundedRect({3.24f + 0.24f, 3.52f + 0.24f}, 0.2f)
        .SetOutline(0.05f, ColorFromHex(0x90a4ae));

    // ---- blocks: ground, a spiked pillar, a floating platform ----
    auto dirt = Material::Create(ColorFromHex(0xd7a05b));
    auto turf = Material::Create(ColorFromHex(0x7ed957));
    Node* map = world->CreateChild("Map");
    // Nine columns centred on -4 to 4 fill the view's 9 units, and the two rows fill it from the
    // bottom edge at -8 up to -6.
    for (int x = -4; x <= 4; ++x) {
        AddBlock(map, {float(x), -7.5f}, false, dirt, turf);
        AddBlock(map, {float(x), -6.5f}, true, dirt, turf);
    }
    // The pillar's top lies at about -4.0, which is where the spikes' base sits: -3.65 - 0.35.
    AddBlock(map, {0, -5.5f}, false, dirt, turf);
    AddBlock(map, {0, -4.5f}, false, dirt, turf);
    ShapeRenderer* spikes =
        AddShape(map, "EnemyDamageSpike", {0, -3.65f, 0}, ColorFromHex(0xcfd8dc));
    spikes
        ->SetPolygon({{-0.5f, -0.35f},
                      {-0.33f, 0.35f},
                      {-0.17f, -0.1f},
                      {0.0f, 0.42f},
                      {0.17f, -0.1f},
                      {0.33f, 0.35f},
                      {0.5f, -0.35f}})
        .SetOutline(0.05f, ColorFromHex(0x607d8b));
    for (int x = -3; x <= -1; ++x) AddBlock(map, {float(x), -0.6f}, true, dirt, turf);
    for (int x = 2; x <= 3; ++x) AddBlock(map, {float(x), -2.0f}, true, dirt, turf);

    // A bomb waiting on the right-hand platform, its fuse lit.
    ShapeRenderer* bomb =
        AddShape(map, "EnemyDamageBomb", {2.55f, -0.98f, -0.1f}, ColorFromHex(0x455a64));
    // The bomb's lowest point, -0.98 - 0.48 = -1.46, rests on the platform's turf at -2.0 + 0.53 =
    // -1.47.
    bomb->SetCircle(0.48f).SetOutline(0.05f, ColorFromHex(0x263238));
    AddShape(bomb->GetNode(), "Shine", {-0.18f, 0.18f, 0}, ColorFromHex(0xffffff, 0.45f))
        ->SetCircle(0.12f);
    AddShape(bomb->GetNode(), "Cap", {0.2f, 0.42f, 0}, ColorFromHex(0x78909c))
        ->SetRect({0.26f, 0.18f})
        .SetOutline(0.03f, ColorFromHex(0x263238));
    AddShape(bomb->GetNode(), "Fuse", {0, 0, 0}, ColorFromHex(0x8d6e63))
        ->SetLine({{0.24f, 0.5f}, {0.34f, 0.7f}, {0.5f, 0.76f}}, 0.06f);
    ShapeRenderer* spark =
        AddShape(bomb->GetNode(), "Spark", {0.52f, 0.77f, 0}, ColorFromHex(0xffeb3b));
    // Corners alternate between tips 0.16 out and inner points at 0.05, which makes a four-pointed
    // star. It is centred on the last point of the fuse.
    spark
        ->SetPolygon({{0, 0.16f},
                      {0.05f, 0.05f},
                      {0.16f, 0},
                      {0.05f, -0.05f},
                      {0, -0.16f},
                      {-0.05f, -0.05f},
                      {-0.16f, 0},
                      {-0.05f, 0.05f}})
        .SetOutline(0.025f, ColorFromHex(0xff9800));

    // A fire hazard on the ground to the right.
    ShapeRenderer* pit =
        AddShape(map, "EnemyDamageFire", {1.5f, -5.88f, -0.1f}, ColorFromHex(0x5d4037));
    // The flame starts just below this rim's top edge, and its z of -0.2 puts it in front of the
    // pit at -0.1.
    pit->SetRoundedRect({1.1f, 0.26f}, 0.1f).SetOutline(0.04f, ColorFromHex(0x3e2723));
    AddFlame(map, {1.5f, -5.8f, -0.2f});

    // ---- balloons: built near to far, drawn far to near ----
    Node* balloons = world->CreateChild("Balloons");
    balloons->SetLocalPosition({-2.1f, 4.4f, 0});
    struct B {
        float x, y, z;
        uint32_t color;
    };
    // The blue balloon is built first but is nearest at z = -0.3, so it has to cover the yellow
    // and red ones built after it. Drawing in tree order would put red on top.
    for (B b : {B{0.55f, -0.15f, -0.3f, 0x42a5f5}, B{0.0f, 0.35f, -0.2f, 0xffee58},
                B{-0.55f, -0.1f, -0.1f, 0xef5350}}) {
        ShapeRenderer* string = AddShape(balloons, "String", {0, 0, 0.5f}, ColorFromHex(0x78909c));
        // Each string starts just inside its balloon's lower edge, and all three end at the same
        // knot. For the blue one the points are (0.55, -0.75), (0.375, -1.45) and (0, -2.3).
        string->SetLine({{b.x, b.y - 0.6f}, {b.x * 0.5f + 0.1f, b.y - 1.3f}, {0.0f, -2.3f}}, 0.05f);
        ShapeRenderer* balloon =
            AddShape(balloons, "Balloon", {b.x, b.y, b.z}, ColorFromHex(b.color));
        balloon->SetCircle(0.62f).SetOutline(0.05f, ColorFromHex(0x455a64, 0.6f));
        AddShape(balloon->GetNode(), "Shine", {-0.22f, 0.24f, 0}, ColorFromHex(0xffffff, 0.6f))
            ->SetCircle(0.14f);
    }

    // ---- coins: sprites from a texture made in code, some flipped ----
    auto coin = CoinTexture();
    // The coins hang in a wave above the left platform, from x = -3.2 to -0.8. All five share one
    // texture, and the second and fourth are flipped.
    for (int i = 0; i < 5; ++i) {
        Node* n = world->CreateChild("Coin");
        n->SetLocalPosition(
            {-3.2f + 0.6f * float(i), 0.6f + 0.35f * std::sin(float(i) * 0.9f), -0.5f});
        auto* s = n->AddComponent<SpriteRenderer>();
        s->texture = coin;
        s->size = {0.5f, 0.5f};
        s->flipX = i % 2 == 1;
    }

    // ---- the two figures: the right one is the left one turned 180° about y ----
    AddFigure(world, "Player", {-3.1f, -4.85f, 0}, ColorFromHex(0xff7043), ColorFromHex(0xffca28));
    Node* rival = AddFigure(world, "Rival", {3.1f, -4.85f, 0}, ColorFromHex(0xab47bc),
                            ColorFromHex(0x26c6da));
    rival->SetLocalEulerAngles({0, 180, 0});

    // ---- water: an arc of drops from the player's gun onto the rival, and a splash ----
    auto water = Material::Create(ColorFromHex(0x29b6f6));
    // Starts just inside the barrel: with the arm's tilt, the player's nozzle ends near (-1.83,
    // -4.32). Moving the player or bending the arm means moving this point too.
    const glm::vec2 from{-2.05f, -4.45f};
    const glm::vec2 v0{4.55f, 5.0f};
    for (int i = 0; i < 16; ++i) {
        float t = 0.05f + 0.06f * float(i);
        // Thrown motion, start + v0 * t - g / 2 * t² with g = 9.8. The last drop, at t = 0.95,
        // lands near (2.27, -4.12), beside the splash at (2.35, -4.3).
        glm::vec2 p = from + v0 * t + glm::vec2(0, -4.9f * t * t);
        ShapeRenderer* drop = AddShape(world, "Drop", {p.x, p.y, -0.3f}, Color::White());
        drop->SetSharedMaterial(water);
        drop->SetCircle(0.1f + 0.004f * float(i));
    }
    AddSplash(world, {2.35f, -4.3f, -0.4f});
}

void RegisterRenderSample() {
    Samples::Register("render", BuildRenderSample);
}

}  // namespace engine
