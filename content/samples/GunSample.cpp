/*
 * Sets up two scenes from the same templates: one where an avatar fires bursts of drops at a
 * weight on a ledge, and a still grid of the skins. In the first, BuildGunSample connects the
 * shooter, the arm's motion, the aim line and the splash to a director that drives them from then
 * on. Its Update turns a finger or scripted frames into an aim and a count of drops to fire, and
 * its FixedUpdate spends that count. The shooter's v0 is copied to the arm and the splash on each
 * Update, so they agree on the direction. The grid has no director, so its poses are set once.
 */
#include "content/samples/GunSample.h"

#include "content/templates/AimLine.h"
#include "content/templates/Avatars.h"
#include "content/templates/Drop.h"
#include "content/templates/Gun.h"
#include "content/templates/Splash.h"
#include "engine/app/Report.h"
#include "engine/app/Samples.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "game/gun/AvatarSrc.h"
#include "game/gun/BallisticLine.h"
#include "game/gun/BulletShooter.h"
#include "game/gun/PlayerCharMotion.h"
#include "game/gun/SplashEffTransformUpdater.h"

namespace content {
namespace {

using engine::Color;
using engine::ColorFromHex;
using engine::Node;
using engine::ShapeRenderer;

const Color kInk = ColorFromHex(0x37474f);

// Plays the stage's part for the gun: hold to aim (the line and the arm
// follow), release to fire a burst of 100 drops, two per physics step (0.01 s
// apart). Without a finger it runs a fixed demo aim.
class GunSampleDirector : public engine::Component {
  public:
    engine::Handle<game::BulletShooter> shooter;
    engine::Handle<game::PlayerCharMotion> motion;
    engine::Handle<game::BallisticLine> line;
    engine::Handle<game::SplashEffTransformUpdater> splash;
    engine::Handle<Node> enemy;
    // Where the scripted aim points; BuildGunSample replaces the zero default.
    glm::vec3 demoTarget{0.0f};
    // Both frames are counted in Updates, starting from 1, so the scripted aim is held for 60
    // frames before it is let go.
    int aimFrame = 10;
    int releaseFrame = 70;
    // Drops still owed by the current burst. Besides pacing the shots it keeps the arm raised and
    // the splash on until the last drop is out.
    int toFire = 0;
    // Runs on over all bursts, for the report only.
    int fired = 0;

    void Update() override {
        ++frame_;
        // finger_ is never cleared: after the first touch the scripted frames are out of play for
        // good, even if that touch comes in the middle of the scripted aim.
        if (engine::Input::GetPointerDown()) finger_ = true;
        if (finger_) {
            if (engine::Input::GetPointerDown()) holding_ = true;
            if (engine::Input::GetPointerUp() && holding_) Release();
        } else if (frame_ == aimFrame) {
            holding_ = true;
            shooter->lastTouchWorldPos = demoTarget;
        } else if (frame_ == releaseFrame) {
            Release();
        }
        // Read after the input above, then shared by the arm and the splash.
        const glm::vec3 v0 = shooter->GetV0();
        // The arm stays up through the burst, while the line goes as soon as the aim is released.
        motion->aiming = holding_ || toFire > 0;
        motion->v0 = v0;
        splash->v0 = v0;
        splash->SetActiveEffect(toFire > 0);
        line->SetVisible(holding_);
        if (holding_) line->UpdateLine(*shooter);
    }

    void FixedUpdate() override {
        // Two drops per step use up a burst of 100 in 50 steps. toFire is tested before each shot,
        // so an odd remainder would not fire one too many.
        for (int i = 0; i < 2 && toFire > 0; ++i, --toFire, ++fired) shooter->Shoot();
        // Gives the aim back in the same step that fires the last drop. While a burst is pending
        // toFire is above 0, so the lock set by Release holds.
        if (toFire == 0) shooter->EnableInputUpdate = true;
    }

  private:
    // A release during a running burst sets the count back to 100; it does not add to what is
    // left.
    void Release() {
        holding_ = false;
        toFire = 100;
        // The burst follows the aim of the moment of release.
        shooter->EnableInputUpdate = false;
    }
    int frame_ = 0;
    bool finger_ = false;
    bool holding_ = false;
};

ShapeRenderer* AddShape(Node* parent, const char* name, glm::vec3 at, Color color) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(at);
    auto* s = n->AddComponent<ShapeRenderer>();
    s->SetColor(color);
    return s;
}

// A 1x1 ground block of the map's kind: soil, with grass on top when open.
void AddBlock(Node* parent, glm::vec2 cell, bool grass) {
    // The cell is the block's centre, so a block at y = 0 has its top at 0.5. The heights of the
    // crates, the enemy and the player below are worked out from that.
    Node* n = parent->CreateChild("Block");
    n->SetLocalPosition({cell, 0});
    n->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
    auto* b = n->AddComponent<ShapeRenderer>();
    b->SetColor(ColorFromHex(0xc68b59));
    b->SetRoundedRect({0.98f, 0.98f}, 0.14f).SetOutline(0.05f, ColorFromHex(0x8d5a2b));
    if (grass)
        AddShape(n, "Grass", {0, 0.36f, 0}, ColorFromHex(0x8bc34a))
            ->SetRoundedRect({1.02f, 0.3f}, 0.12f)
            .SetOutline(0.045f, ColorFromHex(0x558b2f));
}

// The drawn shape and the collider share one size, so what is seen is what collides.
Node* AddCrate(Node* parent, const char* name, glm::vec2 at, glm::vec2 size, float mass, Color c) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition({at, 0});
    n->AddComponent<engine::Rigidbody>()->SetMass(mass);
    n->AddComponent<engine::BoxCollider>()->SetSize(size);
    auto* s = n->AddComponent<ShapeRenderer>();
    s->SetColor(c);
    s->SetRoundedRect(size, 0.1f).SetOutline(0.05f, kInk);
    return n;
}

Node* AddCamera(engine::Scene& scene, glm::vec2 centre, float size) {
    Node* cam = scene.CreateRoot("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({centre, -10});
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographicSize = size;
    c->backgroundColor = ColorFromHex(0x9ddcf9);
    return cam;
}

// The player's avatar: a skin cloned from the source, with its motion and gun.
game::PlayerCharMotion* AddAvatar(Node* parent, Node* avatarSrc, Node* gun, const std::string& skin,
                                  glm::vec3 at) {
    // The spot node holds the position and the clone hangs below it. WeaponOriginal is set before
    // Init, and callers ask for ShootCenter only after this has returned.
    auto* src = avatarSrc->GetComponent<game::AvatarSrc>();
    Node* spot = parent->CreateChild("Player");
    spot->SetLocalPosition(at);
    Node* avatar = src->CloneChar("", 0, skin, spot);
    auto* motion = avatar->AddComponent<game::PlayerCharMotion>();
    motion->WeaponOriginal = gun;
    motion->Init();
    return motion;
}

void BuildGunSample(engine::Scene& scene) {
    Node* templates = scene.CreateRoot("Templates");
    // Switched off before the builders fill it, so the originals are not live parts of the scene.
    templates->SetActive(false);
    Node* drop = BuildDropTemplate(templates);
    Node* gun = BuildGunTemplate(templates);
    Node* plate = BuildAimPlateTemplate(templates);
    Node* avatars = BuildAvatarSource(templates);

    AddCamera(scene, {5.5f, 3.5f}, 9.0f);

    // The map: a deep floor, a two-block ledge on the right.
    Node* map = scene.CreateRoot("Map");
    // Eleven columns by seven rows. Columns 6 to 9 get no grass at y = 0 because the ledge covers
    // them.
    for (int x = 0; x <= 10; ++x)
        for (int y = -6; y <= 0; ++y) AddBlock(map, {x, y}, y == 0 && (x < 6 || x > 9));
    for (int x = 6; x <= 9; ++x)
        for (int y = 1; y <= 2; ++y) AddBlock(map, {x, y}, y == 2);
    // Walls just off the screen keep the water in, so it pools; the right
    // one is low, for the box to fall off the ledge into the gap before it.
    for (int y = 1; y <= 4; ++y) AddBlock(map, {-1, y}, false);
    // The gap is column 10, between the ledge's edge at 9.5 and this block at 10.5. The block's
    // top is at 1.5, one unit below the ledge's.
    AddBlock(map, {11, 1}, false);

    Node* things = scene.CreateRoot("Things");
    // Centre 0.9 less half the height, 0.4, is 0.5: the crates start resting on the floor. In the
    // same way the enemy starts at 3.3 - 0.8 = 2.5, on top of the ledge.
    AddCrate(things, "Crate", {4.4f, 0.9f}, {0.8f, 0.8f}, 2.0f, ColorFromHex(0xffb74d));
    AddCrate(things, "Crate", {5.3f, 0.9f}, {0.8f, 0.8f}, 2.0f, ColorFromHex(0xffb74d));
    // A standing enemy's weight on the ledge, for the water to push off.
    Node* enemy =
        AddCrate(things, "Enemy", {7.6f, 3.3f}, {0.8f, 1.6f}, 15.0f, ColorFromHex(0xef5350));
    enemy->SetLayer(engine::PhysicsLayers::kEnemy);
    for (float x : {-0.16f, 0.16f}) AddShape(enemy, "Eye", {x, 0.4f, 0}, kInk)->SetCircle(0.08f);

    Node* player = scene.CreateRoot("PlayerParent");
    game::PlayerCharMotion* motion = AddAvatar(player, avatars, gun, "char_splash", {1, 0.5f, 0});

    Node* camNode = scene.Find("Main Camera");
    Node* gunNode = scene.CreateRoot("Shooter");
    auto* shooter = gunNode->AddComponent<game::BulletShooter>();
    shooter->mainCamera = camNode->GetComponent<engine::Camera>();
    shooter->startObject = motion->ShootCenter();
    shooter->rawBullet = drop;
    shooter->bulletParent = scene.CreateRoot("Bullets");
    // The director calls Shoot itself, at its own pace.
    shooter->EnableAutoShoot = false;
    // The target starts at the muzzle, so there is no distance to aim over until a finger or the
    // script moves it.
    shooter->lastTouchWorldPos = motion->ShootCenter()->Position();

    Node* lineNode = scene.CreateRoot("BallisticLine");
    auto* line = lineNode->AddComponent<game::BallisticLine>();
    line->lineResource = plate;
    line->Shooter = shooter;
    line->SetVisible(false);

    Node* splashNode = scene.CreateRoot("Splash");
    auto* splash = splashNode->AddComponent<game::SplashEffTransformUpdater>();
    splash->effTransform = BuildSplashEffect(splashNode);
    splash->startPointTransform = motion->ShootCenter();
    // The muzzle is above the avatar's head; the spray starts nearer the gun.
    splash->distance = 0.9f;
    splash->SetActiveEffect(false);

    // The director's Update uses the shooter, motion, line and splash without testing them, so all
    // four have to be assigned before its first frame. The enemy is tested where the report reads
    // it.
    auto* director = scene.CreateRoot("Director")->AddComponent<GunSampleDirector>();
    director->shooter = shooter;
    director->motion = motion;
    director->line = line;
    director->splash = splash;
    director->enemy = enemy;
    // The enemy's top is at 3.3 + 0.8 = 4.1, so the scripted aim points 1.1 above it.
    director->demoTarget = {7.6f, 5.2f, 0};

    engine::Handle<GunSampleDirector> handle(director);
    // The handle is resolved for each report; once the director is gone the answer is an empty
    // object. "drops" counts the shooter's valid bullets at that moment, "fired" every shot so
    // far.
    engine::Report::Add("gun", [handle] {
        nlohmann::json j = nlohmann::json::object();
        if (GunSampleDirector* d = handle.Get()) {
            glm::vec3 e = d->enemy ? d->enemy->Position() : glm::vec3(0);
            j = {{"drops", d->shooter ? int(d->shooter->ValidBullets().size()) : 0},
                 {"fired", d->fired},
                 {"enemy", {e.x, e.y}}};
        }
        return j;
    });
}

void BuildAvatarSheet(engine::Scene& scene) {
    Node* templates = scene.CreateRoot("Templates");
    templates->SetActive(false);
    Node* gun = BuildGunTemplate(templates);
    Node* avatars = BuildAvatarSource(templates);
    const auto& skins = AvatarSkins();
    const int cols = 3;
    // Rounds up, so a last row that is not full still counts: 7 skins in 3 columns give (7 + 2) /
    // 3 = 3 rows.
    const int rows = (int(skins.size()) + cols - 1) / cols;
    const glm::vec2 pitch(2.0f, 2.1f);
    AddCamera(scene, {pitch.x * (cols - 1) / 2, pitch.y * (rows - 1) / 2 + 0.45f}, 5.5f);
    Node* sheet = scene.CreateRoot("Sheet");
    // Poses in turn: idle, aiming right, aiming left, aiming up and right.
    const glm::vec3 aims[4] = {{0, 0, 0}, {1, 0.5f, 0}, {-1, 0.3f, 0}, {0.4f, 1, 0}};
    for (size_t i = 0; i < skins.size(); ++i) {
        // Rows are counted from the bottom, so the first skin lands at the top left. With 3 rows,
        // skin 4 gets column 1 and row 3 - 1 - 1 = 1.
        const int col = int(i) % cols, row = rows - 1 - int(i) / cols;
        glm::vec3 at(pitch.x * col, pitch.y * row, 0);
        // The tile's z of 0.5 puts it farther from the camera, which is at -10, than the avatar.
        // Its centre is 0.8 above the avatar's origin: 0.5 up here and 0.3 down there.
        AddShape(sheet, "Tile", at + glm::vec3(0, 0.5f, 0.5f), ColorFromHex(0xe1f5fe))
            ->SetRoundedRect({1.85f, 1.95f}, 0.2f)
            .SetOutline(0.03f, ColorFromHex(0x81d4fa));
        game::PlayerCharMotion* m =
            AddAvatar(sheet, avatars, gun, skins[i].name, at - glm::vec3(0, 0.3f, 0));
        // Every fourth skin idles, and its entry in aims is the zero vector. Four poses over three
        // columns shift by one in each row, so a column does not repeat one pose.
        m->aiming = i % 4 != 0;
        m->v0 = aims[i % 4];
    }
}

}  // namespace

void RegisterGunSamples() {
    engine::Samples::Register("gun", BuildGunSample);
    engine::Samples::Register("avatars", BuildAvatarSheet);
}

}  // namespace content
