// The water gun: launch velocity and free flight, emitting drops, contacts,
// freezing, clearing and the stopped test.
#include "game/gun/BulletShooter.h"

#include <gtest/gtest.h>

#include "GunTestScene.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Screen.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSE.h"
#include "game/sound/SoundSEBullet.h"

using namespace engine;
using game::Bullet;
using game::BulletShooter;
using gun_test::GunScene;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(BulletShooterTest, LaunchVelocityPointsAtTheFingerAtThePowersSpeed) {
    GunScene s;
    s.muzzle->SetPosition({1, 2, 0});
    struct Case {
        const char* what;
        glm::vec3 finger;
        glm::vec3 v0;
    };
    // Only the direction to the finger counts, not its distance: (4, 6) is (3, 4) from the muzzle,
    // so v0 is (0.6, 0.8) x 15 = (9, 12). An offset too small to give a direction yields zero
    // rather than a shot at full speed.
    const Case cases[] = {
        {"right", {5, 2, 0}, {15, 0, 0}},
        {"left", {-3, 2, 0}, {-15, 0, 0}},
        {"up", {1, 9, 0}, {0, 15, 0}},
        {"up and right", {4, 6, 0}, {9, 12, 0}},  // a 3-4-5 triangle
        {"on the muzzle", {1, 2, 0}, {0, 0, 0}},
        {"within 0.00001 of it", {1.000004f, 2, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.shooter->lastTouchWorldPos = c.finger;
        ExpectNear(s.shooter->GetV0(), c.v0);
    }
}

TEST(BulletShooterTest, FreeFlightFollowsTheClosedFormWithTheWorldsGravity) {
    GunScene s;
    // Unlike the usual gravity on purpose, so a flight computed with a fixed 9.81 would fail.
    s.World().SetGravity({0, -20});
    const glm::vec3 start(1, 2, 0.5f);
    s.shooter->lastTouchWorldPos = {4, 6, 0.5f};  // v0 = (9, 12, 0)
    for (float t : {0.0f, 0.2f, 1.0f, 2.5f}) {
        SCOPED_TRACE(t);
        // At t = 1 the drop is at (10, 4), as 2 + 12 - 10 = 4, and moves at (9, -8).
        ExpectNear(s.shooter->ShotPoint(start, t),
                   {1 + 9 * t, 2 + 12 * t - 0.5f * 20 * t * t, 0.5f}, 1e-3f);
        ExpectNear(s.shooter->VShotPoint(start, t), {9, 12 - 20 * t, 0}, 1e-3f);
    }
    // No aim: the drop just falls from where it starts.
    s.shooter->lastTouchWorldPos = start;
    ExpectNear(s.shooter->ShotPoint(start, 1.0f), {1, 2 - 10, 0.5f});
}

TEST(BulletShooterTest, AimingThroughAPointSolvesTheLowerArcOrGivesUp) {
    GunScene s;
    const glm::vec3 start(0, 0, 0);
    for (glm::vec3 target : {glm::vec3(6, 2, 0), glm::vec3(-5, -1, 0), glm::vec3(10, 0, 0)}) {
        SCOPED_TRACE(target.x);
        s.shooter->lastTouchWorldPos = target;
        // Unlike GetV0, which aims straight at the finger, this solves for the launch angle at
        // which the falling arc passes through it, with the speed fixed at 15.
        glm::vec3 v = s.shooter->V0ByPosition(start);
        EXPECT_NEAR(glm::length(v), 15.0f, 1e-3f);
        // A slope below 1 means less than 45 degrees. For the target (10, 0) the two solutions are
        // about 13 and 77 degrees.
        EXPECT_LT(v.y / std::abs(v.x), 1.0f) << "the flatter of the two arcs";
        // Horizontal speed is constant, so x alone gives the time of arrival, and the height at
        // that time must match the target.
        float t = target.x / v.x;
        EXPECT_NEAR(v.y * t + 0.5f * s.World().Gravity().y * t * t, target.y, 1e-2f);
    }
    s.shooter->lastTouchWorldPos = {40, 0, 0};  // beyond 15²/9.81 ≈ 22.9
    ExpectNear(s.shooter->V0ByPosition(start), {0, 0, 0});
    // Straight below there is no horizontal distance to solve with, and the full speed goes
    // downwards.
    s.shooter->lastTouchWorldPos = {0, -3, 0};
    ExpectNear(s.shooter->V0ByPosition(start), {0, -15, 0});
    // Straight up, 15 reaches 225 / 19.62, about 11.5, so a target at 30 gets the zero vector.
    s.shooter->lastTouchWorldPos = {0, 30, 0};  // higher than 15 m/s climbs
    ExpectNear(s.shooter->V0ByPosition(start), {0, 0, 0});
}

TEST(BulletShooterTest, ADropStartsAlongTheArcScatteredAndCarriesTheGunsSettings) {
    GunScene s;
    s.muzzle->SetPosition({0, 1, 0});
    s.shooter->lastTouchWorldPos = {10, 1, 0};
    s.shooter->bulletRadius = 0.2f;
    s.shooter->bulletBounce = 0.3f;
    s.shooter->bulletSize = 1.5f;
    // Drops appear where the flight would be after 0.2 s, not at the muzzle: here around (3,
    // 0.80), already falling at about 1.96.
    const glm::vec3 p = s.shooter->ShotPoint({0, 1, 0}, 0.2f);
    const glm::vec3 v = s.shooter->VShotPoint({0, 1, 0}, 0.2f);
    for (int i = 0; i < 20; ++i) s.shooter->Shoot();
    ASSERT_EQ(s.shooter->bullets.size(), 20u);
    ASSERT_EQ(s.drops->ChildCount(), 20);
    for (const game::BulletData& b : s.shooter->bullets) {
        Node* n = b.BodyObject.Get();
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->Name().starts_with("Bullet")) << n->Name();
        EXPECT_TRUE(n->ActiveInHierarchy());
        // Start positions scatter by up to 0.1 and velocities by up to 3 on each axis around the
        // computed values; the extra term only absorbs rounding.
        EXPECT_LE(std::abs(n->Position().x - p.x), 0.1f + 1e-5f);
        EXPECT_LE(std::abs(n->Position().y - p.y), 0.1f + 1e-5f);
        // The muzzle is at depth 0, so the 3 comes from the gun's start depth setting, not from
        // the flight.
        EXPECT_FLOAT_EQ(n->Position().z, 3.0f) << "overrideZ";
        EXPECT_EQ(n->LocalScale(), glm::vec3(1.5f));
        glm::vec2 dv = b.Rigidbody->Velocity() - glm::vec2(v);
        EXPECT_LE(std::abs(dv.x), 3.0f + 1e-4f);
        EXPECT_LE(std::abs(dv.y), 3.0f + 1e-4f);
        EXPECT_FLOAT_EQ(b.Radius, 0.2f);
        // The collider's own radius stays 0.2 although the node is scaled by 1.5.
        EXPECT_FLOAT_EQ(b.Collider2D->Radius(), 0.2f);
        EXPECT_FLOAT_EQ(b.Collider2D->Bounciness(), 0.3f);
        EXPECT_EQ(b.Collider, nullptr);
        EXPECT_EQ(b.Bullet.Get(), n->GetComponent<Bullet>());
        // The visible body has its own scale, drawn for each drop, while the node's scale above is
        // the same for all of them.
        float look = b.Bullet->body->LocalScale().x;
        EXPECT_GE(look, 0.9f);
        EXPECT_LE(look, 1.8f);
    }
    // The scatter is real: not every drop starts at the same place.
    EXPECT_NE(s.shooter->bullets[0].BodyObject->Position(),
              s.shooter->bullets[1].BodyObject->Position());
}

TEST(BulletShooterTest, TheSameSeedEmitsTheSameDrops) {
    // Each call builds a new scene, so both runs begin with the same random state.
    auto emit = [] {
        GunScene s;
        s.shooter->lastTouchWorldPos = {5, 5, 0};
        for (int i = 0; i < 5; ++i) s.shooter->Shoot();
        std::vector<glm::vec3> out;
        for (auto& b : s.shooter->bullets) {
            out.push_back(b.BodyObject->Position());
            // Packs the velocity and the visible scale into one vector, so the comparison covers
            // every scattered value.
            out.push_back(glm::vec3(b.Rigidbody->Velocity(), b.Bullet->body->LocalScale().x));
        }
        return out;
    };
    // Compared without tolerance: a drop that depended on anything left over from the first scene
    // would show up here.
    EXPECT_EQ(emit(), emit());
}

TEST(BulletShooterTest, ACapsuleDropTakesRadiusAndBounceOnItsOwnMaterial) {
    GunScene s;
    Node* capsuleDrop = s.templates->CreateChild("Capsule");
    capsuleDrop->AddComponent<Rigidbody>();
    // The template's material has bounce 0 and is shared by its copies. Writing the gun's bounce
    // into it would change the template and every other copy, so a drop needs a material of its
    // own.
    capsuleDrop->AddComponent<CapsuleCollider>()->SetSharedMaterial(
        PhysicsMaterial::Create(0.4f, 0.0f));
    s.shooter->rawBullet = capsuleDrop;
    s.shooter->lastTouchWorldPos = {5, 0, 0};
    s.shooter->Shoot();
    s.shooter->Shoot();
    const game::BulletData& b = s.shooter->bullets[0];
    EXPECT_EQ(b.Collider2D, nullptr);
    ASSERT_NE(b.Collider, nullptr);
    EXPECT_NE(b.Rigidbody, nullptr);
    EXPECT_EQ(b.Bullet, nullptr) << "no Bullet: flies, reports nothing";
    // This test sets neither value, so 0.15 and 0.5 are what the scene's gun starts with.
    EXPECT_FLOAT_EQ(b.Collider->Radius(), 0.15f);
    EXPECT_FLOAT_EQ(b.Collider->Bounciness(), 0.5f);
    EXPECT_FLOAT_EQ(capsuleDrop->GetComponent<CapsuleCollider>()->Bounciness(), 0.0f)
        << "the template's material is left alone";
}

namespace {

// Drops that start where they are aimed from, with no scatter.
void NoScatter(BulletShooter& gun) {
    // Without the delay a drop starts on the muzzle itself and with the plain launch velocity.
    gun.showPosDelaySec = 0.0f;
    // Drops keep the muzzle's depth instead of being moved to the override.
    gun.isOverrideStartZ = false;
    // Setting both ends of each range to 0 leaves only 0 to be drawn.
    for (float* f : {&gun.xMinRandVelocity, &gun.xMaxRandVelocity, &gun.yMinRandVelocity,
                     &gun.yMaxRandVelocity, &gun.xMinRandPos, &gun.xMaxRandPos, &gun.yMinRandPos,
                     &gun.yMaxRandPos})
        *f = 0.0f;
}

}  // namespace

TEST(BulletShooterTest, DropsReportContactsExceptWithOtherDropsAndAYesDestroysThem) {
    GunScene s;
    s.World().SetGravity({0, 0});
    NoScatter(*s.shooter);
    std::vector<std::string> hits;
    bool consume = false;
    // The hook's answer decides the drop's fate: true destroys it, false lets it fly on. The
    // position passed in is that of the drop's node.
    s.shooter->onBulletHit = [&](Bullet* drop, glm::vec3 pos, const Collision& c) {
        hits.push_back(c.GetNode()->Name());
        EXPECT_EQ(pos, drop->GetNode()->Position());
        return consume;
    };
    // Slow enough that two drops meeting head on can't pass through each
    // other within a step.
    s.shooter->power = 5.0f;
    // Two drops head on: drop against drop says nothing.
    s.muzzle->SetPosition({-2, 5, 0});
    s.shooter->lastTouchWorldPos = {10, 5, 0};
    s.shooter->Shoot();
    s.muzzle->SetPosition({2, 5, 0});
    s.shooter->lastTouchWorldPos = {-10, 5, 0};
    s.shooter->Shoot();
    // The drops start 4 apart and close at 10 per second, so they meet within 0.4 s, or 24 frames;
    // 40 leave time for the bounce.
    s.Frame(40);
    EXPECT_TRUE(hits.empty());
    // The first drop was shot to the right, so moving left proves the contact. Without this check
    // the empty hit list could just mean that they missed.
    EXPECT_LT(s.shooter->bullets[0].Rigidbody->Velocity().x, 0.0f) << "they did meet";

    // Empties the list too, so that index 0 is the drop shot at the wall.
    s.shooter->ClearBullet();
    s.StaticBox("Wall", {2, 0}, {1, 4});
    s.muzzle->SetPosition({0, 0, 0});
    s.shooter->lastTouchWorldPos = {10, 0, 0};
    s.shooter->Shoot();
    s.Frame(20);
    ASSERT_EQ(hits, std::vector<std::string>{"Wall"});
    EXPECT_TRUE(s.shooter->bullets[0].IsAlive()) << "nobody consumed it: it stays";

    consume = true;
    // The surviving drop is sent at the wall a second time. Its velocity must be set again because
    // the first contact changed it.
    s.shooter->bullets[0].BodyObject->SetPosition({0, 0, 0});
    s.shooter->bullets[0].Rigidbody->SetVelocity({5, 0});
    s.Frame(20);
    EXPECT_EQ(hits.size(), 2u);
    // A destroyed drop keeps its entry in bullets, where only IsAlive tells it apart. ValidBullets
    // leaves such entries out.
    EXPECT_FALSE(s.shooter->bullets[0].IsAlive()) << "consumed: destroyed";
    EXPECT_TRUE(s.shooter->ValidBullets().empty());
}

TEST(BulletShooterTest, TriggersGoToTheirOwnConsumer) {
    GunScene s;
    s.World().SetGravity({0, 0});
    s.StaticBox("Sensor", {2, 0}, {1, 4})->GetComponent<BoxCollider>()->SetIsTrigger(true);
    int triggers = 0, hits = 0;
    s.shooter->onBulletTrigger = [&](Bullet*, glm::vec3, const Trigger& t) {
        EXPECT_EQ(t.GetNode()->Name(), "Sensor");
        ++triggers;
        return true;
    };
    // The comma counts the hit and then returns false; the counter must stay at 0, because a
    // sensor is reported through the other hook only.
    s.shooter->onBulletHit = [&](Bullet*, glm::vec3, const Collision&) { return ++hits, false; };
    NoScatter(*s.shooter);
    s.shooter->lastTouchWorldPos = {10, 0, 0};
    s.shooter->Shoot();
    s.Frame(20);
    // Answering true destroys the drop just as a consumed hit does, so the sensor is reported
    // once.
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(s.shooter->ValidBullets().empty());
}

TEST(BulletShooterTest, StoppedWhenNoLiveDropIsFasterThanTheLimit) {
    GunScene s;
    EXPECT_TRUE(s.shooter->IsStoppedAll()) << "no drops";
    s.StaticBox("Floor", {0, -3}, {12, 1});
    s.StaticBox("WallL", {-6, 0}, {1, 8});
    s.StaticBox("WallR", {6, 0}, {1, 8});
    s.shooter->lastTouchWorldPos = {5, 0, 0};
    for (int i = 0; i < 10; ++i) s.shooter->Shoot();
    s.Frame();
    EXPECT_FALSE(s.shooter->IsStoppedAll()) << "flying at about 15";
    // Ten seconds at 60 frames a second, for the drops to lose their speed between the walls.
    s.Frame(600);
    EXPECT_TRUE(s.shooter->IsStoppedAll()) << "settled on the floor";

    // One drop above the limit is enough to count as moving. The limit is 6 and is itself still
    // stopped.
    s.shooter->bullets[0].Rigidbody->SetVelocity({6.5f, 0});
    EXPECT_FALSE(s.shooter->IsStoppedAll());
    s.shooter->bullets[0].Rigidbody->SetVelocity({6.0f, 0});
    EXPECT_TRUE(s.shooter->IsStoppedAll()) << "at the limit counts as stopped";

    // The drops are made fast before they are destroyed, so the check passes only if dead entries
    // are skipped, not because they were slow.
    for (auto& b : s.shooter->bullets) b.Rigidbody->SetVelocity({20, 0});
    for (auto& b : s.shooter->bullets) Destroy(b.BodyObject.Get());
    s.Frame();
    EXPECT_TRUE(s.shooter->IsStoppedAll()) << "only destroyed drops";
}

TEST(BulletShooterTest, FreezingAndReleasingTheDrops) {
    GunScene s;
    s.shooter->lastTouchWorldPos = {5, 0, 0};
    for (int i = 0; i < 3; ++i) s.shooter->Shoot();
    s.Frame();
    // Leaves a dead entry in the list, which freezing and releasing have to step over.
    Destroy(s.shooter->bullets[2].BodyObject.Get());
    s.Frame();
    s.shooter->SetEnableCreatedBullet(false);
    for (int i = 0; i < 2; ++i) {
        // Freezing takes two changes: the body turns kinematic, so gravity no longer moves it, and
        // the collider is switched off.
        EXPECT_TRUE(s.shooter->bullets[i].Rigidbody->IsKinematic());
        EXPECT_FALSE(s.shooter->bullets[i].Collider2D->Enabled());
    }
    glm::vec3 at = s.shooter->bullets[0].BodyObject->Position();
    s.Frame(10);
    EXPECT_EQ(s.shooter->bullets[0].BodyObject->Position(), at) << "frozen in place";
    s.shooter->SetEnableCreatedBullet(true);
    EXPECT_FALSE(s.shooter->bullets[0].Rigidbody->IsKinematic());
    EXPECT_TRUE(s.shooter->bullets[0].Collider2D->Enabled());
    s.Frame(10);
    EXPECT_LT(s.shooter->bullets[0].BodyObject->Position().y, at.y) << "falls again";
}

TEST(BulletShooterTest, ClearingDestroysEveryDropAtOnce) {
    GunScene s;
    s.shooter->lastTouchWorldPos = {5, 0, 0};
    for (int i = 0; i < 4; ++i) s.shooter->Shoot();
    // A handle reads null once its node is gone. It is copied out because clearing empties the
    // list that holds the original.
    Handle<Node> first = s.shooter->bullets[0].BodyObject;
    // One drop is already dead when the list is cleared, so clearing must cope with an empty
    // handle as well.
    Destroy(s.shooter->bullets[1].BodyObject.Get());
    s.Frame();
    s.shooter->ClearBullet();
    EXPECT_TRUE(s.shooter->bullets.empty());
    // No frame runs between the clearing and this check: the nodes go at once, unlike those given
    // to Destroy, which are removed by the next frame.
    EXPECT_EQ(first.Get(), nullptr) << "before the end of the frame";
    EXPECT_EQ(s.drops->ChildCount(), 0);
}

TEST(BulletShooterTest, ADropThatFallsOutOfTheWorldIsDestroyed) {
    GunScene s;
    s.World().SetGravity({0, 0});
    s.shooter->lastTouchWorldPos = {5, 0, 0};
    s.shooter->Shoot();
    s.shooter->Shoot();
    // The limit itself counts as outside, while a drop just above it stays alive.
    s.shooter->bullets[0].BodyObject->SetPosition({0, -100, 3});
    s.shooter->bullets[1].BodyObject->SetPosition({0, -99.9f, 3});
    // Standing still without gravity, this drop is judged by its height alone.
    s.shooter->bullets[1].Rigidbody->SetVelocity({0, 0});
    s.Frame();
    EXPECT_FALSE(s.shooter->bullets[0].IsAlive()) << "y = -100 exactly";
    EXPECT_TRUE(s.shooter->bullets[1].IsAlive());
}

TEST(BulletShooterTest, AStreamOfDropsSoundsAtMostEightTimesASecond) {
    GunScene s;
    Mixer::OpenSilent();
    Node* core = s.scene.CreateRoot("SystemCore");
    core->AddComponent<game::GlobalObject>();
    // The gun is handed no sound object, so the bank has to be installed before the first shot.
    game::SoundBank::Install(*core);
    auto* sound = game::GlobalObject::Find<game::SoundManager>("SystemCore");
    ASSERT_NE(sound, nullptr);
    s.Frame();
    s.shooter->lastTouchWorldPos = {5, 0, 0};
    // Plays counted as new one-shots on the gun's player at each Shoot (old
    // ones only end while a frame mixes).
    int plays = 0;
    auto shoot = [&] {
        int before = sound->soundSEBullet->seSource->OneShotCount();
        s.shooter->Shoot();
        plays += sound->soundSEBullet->seSource->OneShotCount() - before;
    };
    shoot();
    shoot();
    EXPECT_EQ(plays, 1) << "two drops within 0.125 s";
    // Eight frames last 0.133 s, just over the 0.125 s gap, so the first drop of the stream sounds
    // again.
    s.Frame(8);
    // One drop a frame for one second.
    for (int f = 0; f < 60; ++f) {
        shoot();
        s.Frame();
    }
    // 0.125 s is 7.5 frames, so with one drop a frame every eighth one sounds: frames 0, 8 and so
    // on up to 56, which makes 8.
    EXPECT_EQ(plays, 1 + 8);
}

TEST(BulletShooterTest, TheFingerIsTrackedThroughTheCameraOnlyWhileHeldAndAllowed) {
    GunScene s;
    Screen::SetSize(1080, 1920);
    Node* camNode = s.scene.CreateRoot("Camera");
    camNode->SetPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<Camera>();
    // This is half the visible height: the view reaches 8 up and down and, at 1080 x 1920, 4.5 to
    // each side.
    cam->orthographicSize = 8.0f;
    s.shooter->mainCamera = cam;
    s.muzzle->SetPosition({0, 0, 0});

    Input::FeedPointerDown({1080 * 0.75f, 1920 * 0.5f});  // a quarter width right of centre
    s.Frame();
    ExpectNear(s.shooter->lastTouchWorldPos, {2.25f, 0, 0}, 1e-3f);  // half of 8 x 1080/1920
    EXPECT_TRUE(s.shooter->bullets.empty()) << "auto shoot is off";

    // Switching the tracking off keeps the last aim instead of clearing it. The pointer moved to
    // the corner would otherwise give (-4.5, -8).
    s.shooter->EnableInputUpdate = false;
    Input::FeedPointerMove({0, 0});
    s.Frame();
    ExpectNear(s.shooter->lastTouchWorldPos, {2.25f, 0, 0}, 1e-3f);

    s.shooter->EnableInputUpdate = true;
    s.shooter->EnableAutoShoot = true;
    // Three quarters up the screen is half of the upper 8, so the aim becomes (0, 4).
    Input::FeedPointerMove({1080 * 0.5f, 1920 * 0.75f});
    s.Frame();
    ExpectNear(s.shooter->lastTouchWorldPos, {0, 4, 0}, 1e-3f);
    EXPECT_EQ(s.shooter->bullets.size(), 1u) << "auto shoot: one drop per tracked frame";

    Input::FeedPointerUp({1080 * 0.5f, 1920 * 0.75f});
    // Neither the frame that sees the release nor the one after it may add a drop, although auto
    // shoot is still on.
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.shooter->bullets.size(), 1u) << "released: nothing tracked";
}
