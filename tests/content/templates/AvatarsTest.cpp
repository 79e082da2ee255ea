// The skin models: one per character of the character list, each on its
// base body's bone layout, every one distinct, and the gun held along the
// arm for every skin and shot direction.
#include "content/templates/Avatars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "content/templates/Gun.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ShapeRenderer.h"
#include "game/gun/AvatarSrc.h"
#include "game/gun/PlayerCharMotion.h"
#include "support/RunBinary.h"

using namespace engine;
using game::PlayerCharMotion;

namespace {

// Each test gets a fresh fixture, so the scene, templates and stage here are not shared between
// tests. The template roots sit under an inactive node, while the clones made by Avatar go under
// the separate Stage root, which Frame then drives.
class AvatarsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        templates = scene.CreateRoot("Templates");
        templates->SetActive(false);
        src = content::BuildAvatarSource(templates);
        gun = content::BuildGunTemplate(templates);
        stage = scene.CreateRoot("Stage");
    }
    // Clones the named skin onto the stage and returns its motion component, or null when the
    // source gives no clone. The gun template is handed over before Init, and callers read the
    // weapon, animator and hand nodes straight afterwards, before the first Frame.
    PlayerCharMotion* Avatar(const std::string& name) {
        Node* a = src->GetComponent<game::AvatarSrc>()->CloneChar("", 0, name, stage);
        if (!a) return nullptr;
        auto* m = a->AddComponent<PlayerCharMotion>();
        m->WeaponOriginal = gun;
        m->Init();
        return m;
    }
    // Advances the clock by a sixtieth of a second, then runs updates, coroutines and late updates
    // in that order. Poses are checked only after the whole frame has run; 20 calls make a third
    // of a second.
    void Frame() {
        Time::BeginFrame(1.0 / 60.0);
        scene.Update();
        scene.RunCoroutines();
        scene.LateUpdate();
        scene.EndFrame();
    }
    Scene scene{"avatars"};
    Node* templates = nullptr;
    Node* src = nullptr;
    Node* gun = nullptr;
    Node* stage = nullptr;
};

}  // namespace

TEST_F(AvatarsTest, EveryCharacterOfTheListHasAModelOnItsLayout) {
    auto list = nlohmann::json::parse(
        testsupport::ReadFile(std::string(HOSEPLAY_SOURCE_DIR) + "/assets/char/char_list2.json"));
    // A set, so a character listed twice still asks for one model.
    std::set<std::string> names;
    for (const auto& c : list["info_list"]) names.insert(c["char_name"].get<std::string>());
    // Indexing a JSON object by an absent key yields null, which loops zero times, so this stops
    // the test before it compares against an empty list.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(int(names.size()), src->ChildCount()) << "one model per character, no more";
    std::set<int> layouts;
    for (const content::AvatarSkin& skin : content::AvatarSkins()) {
        SCOPED_TRACE(skin.name);
        EXPECT_TRUE(names.count(skin.name));
        PlayerCharMotion* m = Avatar(skin.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->boneType, skin.layout);
        EXPECT_NE(m->weaponParentRight, nullptr);
        EXPECT_NE(m->weaponParentIdle, nullptr);
        ASSERT_NE(m->animator, nullptr);
        for (const char* p : {"aiming", "lose", "landing", "animation_speed"})
            EXPECT_TRUE(m->animator->HasParameter(p)) << p;
        // Collects the distinct layout numbers; the comparison after the loop needs exactly 0, 1
        // and 2, so a layout no skin uses fails it, and so does a fourth one.
        layouts.insert(skin.layout);
    }
    EXPECT_EQ(layouts, (std::set<int>{0, 1, 2})) << "every base body is used";
}

TEST_F(AvatarsTest, EverySkinLooksDifferent) {
    // A skin's look: its shapes' kinds and colours, in drawing order.
    std::set<std::string> looks;
    for (int i = 0; i < src->ChildCount(); ++i) {
        std::string look;
        // The source is under the inactive Templates root, so the search passes true to take in
        // inactive nodes.
        for (ShapeRenderer* s : src->GetChild(i)->GetComponentsInChildren<ShapeRenderer>(true)) {
            Color c = s->GetColor();
            // Channels are cut to whole numbers, so 0.5 becomes 127 and a difference too small to
            // change that number does not count. Position and size are left out: skins that differ
            // only in those count as the same look.
            look += std::to_string(int(s->shape)) + ":" + std::to_string(int(c.r * 255)) + "," +
                    std::to_string(int(c.g * 255)) + "," + std::to_string(int(c.b * 255)) + ";";
        }
        looks.insert(look);
    }
    EXPECT_EQ(int(looks.size()), src->ChildCount());
}

TEST_F(AvatarsTest, TheGunPointsAlongTheShotTopUpInEitherHandAndRestsInTheLeftHand) {
    // Both sides, slants and the two verticals. Not all are of unit length, (1, 1) for one, so the
    // direction check normalizes them first.
    const glm::vec2 shots[] = {{1, 0}, {1, 1}, {0.3f, -1}, {-1, 0}, {-1, 0.6f}, {0, 1}, {0, -1}};
    for (const content::AvatarSkin& skin : content::AvatarSkins()) {
        SCOPED_TRACE(skin.name);
        PlayerCharMotion* m = Avatar(skin.name);
        Node* weapon = m->weapon.Get();
        ASSERT_NE(weapon, nullptr);
        m->aiming = true;
        for (glm::vec2 v : shots) {
            SCOPED_TRACE(testing::Message() << v.x << "," << v.y);
            m->v0 = glm::vec3(v, 0);
            Frame();
            glm::vec3 barrel = weapon->Right();
            EXPECT_NEAR(barrel.z, 0.0f, 1e-3f) << "flat to the camera";
            // A dot product above 0.999 allows about 2.5 degrees between barrel and shot.
            EXPECT_GT(glm::dot(glm::vec2(barrel), glm::normalize(v)), 0.999f);
            // The straight up and straight down shots are skipped: with the barrel vertical, the
            // gun's up axis lies level and its y is near zero either way.
            if (std::abs(v.x) > 0.1f) EXPECT_GT(weapon->Up().y, 0.0f) << "top up";
            // In front of the body, at the hand.
            EXPECT_LT(weapon->Position().z, -0.01f);
        }
        // The last shot was straight down, so the gun must go back to the idle hand from there
        // within a single frame.
        m->aiming = false;
        Frame();
        EXPECT_EQ(weapon->Parent(), m->weaponParentIdle.Get());
        EXPECT_NEAR(weapon->Right().z, 0.0f, 1e-3f);
        // Below -0.9 means within about 26 degrees of straight down.
        EXPECT_LT(weapon->Right().y, -0.9f) << "hangs pointing down";
        EXPECT_GT(weapon->Position().x, m->GetNode()->Position().x) << "on the left hand's side";
    }
}

TEST_F(AvatarsTest, LosingAndLandingHaveTheirOwnPoses) {
    PlayerCharMotion* m = Avatar("char_splash");
    Frame();
    auto* a = m->animator.Get();
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
    m->SetBoolDirect("landing", true);
    Frame();
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Landing"));
    m->SetBoolDirect("landing", false);
    // Landing shows one frame after its flag is set, but going back to Idle gets 20 frames, a
    // third of a second, and so does the change to Lose.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Idle"));
    m->SetBoolDirect("lose", true);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(a->GetCurrentStateInfo(0).IsName("Lose"));
}
