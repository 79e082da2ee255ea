// The effect node that removes itself once its particles are done.
#include "game/lib/EffAutoDeleteOnFinish.h"

#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace {

// Steps a scene by sixtieths of a second to see when an effect node removes itself. The clock
// moves first, so that the updates see the new time, and the end of the frame comes last, after
// which the tests ask a handle whether the node is still there.
void Frame(engine::Scene& scene) {
    engine::Time::BeginFrame(1.0 / 60.0);
    scene.Update();
    scene.LateUpdate();
    scene.EndFrame();
}

}  // namespace

TEST(EffAutoDeleteOnFinishTest, WithoutParticlesTheNodeGoesOnItsFirstFrame) {
    engine::Time::Reset();
    engine::Scene scene("eff");
    engine::Handle<engine::Node> fx(scene.CreateRoot("Fx"));
    fx->AddComponent<game::EffAutoDeleteOnFinish>();
    Frame(scene);
    EXPECT_FALSE(fx);
}

TEST(EffAutoDeleteOnFinishTest, StaysWhileAnyParticleSystemBelowLivesEvenAnInactiveOne) {
    engine::Time::Reset();
    engine::Scene scene("eff");
    engine::Node* root = scene.CreateRoot("Fx");
    // Kept inactive while it is put together, so that the effect component is added after its
    // particle systems and goes live with all of them set up.
    root->SetActive(false);
    auto add = [&](const char* name, float lifetime) {
        auto* ps = root->CreateChild(name)->AddComponent<engine::ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.1f;
        ps->rateOverTime = 0.0f;
        ps->bursts = {{0.0f, 3, 3, 1, 0.0f}};
        ps->startLifetime = lifetime;
        return ps;
    };
    add("Short", 0.2f);
    engine::ParticleSystem* late = add("Long", 0.6f);
    late->GetNode()->SetActive(false);  // collected too, and alive once played
    root->AddComponent<game::EffAutoDeleteOnFinish>();
    engine::Handle<engine::Node> fx(root);
    root->SetActive(true);

    late->GetNode()->SetActive(true);
    // 30 frames are 0.5 s: the 0.2 s particles are gone, the 0.6 s ones are not.
    for (int i = 0; i < 30; ++i) Frame(scene);  // half a second: the long one still lives
    ASSERT_TRUE(fx);
    // At most 1 s in all. The loop ends early once the handle is empty.
    for (int i = 0; i < 30 && fx; ++i) Frame(scene);
    EXPECT_FALSE(fx);
}
