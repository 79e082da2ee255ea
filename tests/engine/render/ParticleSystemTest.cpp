// The CPU particle system: emission, lifetimes, playback, forces and seeds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// Holds a scene with one particle system set to a quiet, repeatable state: a fixed seed, one
// second of life and no emission over time. A test changes the fields it needs, starts the system
// with Play or Emit, and steps it with Run, which calls Simulate directly. The exception is the
// play-on-awake test, which goes through Time and Scene::Update. Settings belong before Play,
// since a burst at time 0 fires inside that call.
struct Fixture {
    Scene scene{"particles"};
    ParticleSystem* ps;
    explicit Fixture(bool playOnAwake = false) {
        Node* n = scene.CreateRoot("Effect");
        ps = n->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->randomSeed = 5;
        ps->startLifetime = 1.0f;
        ps->rateOverTime = 0;
    }
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        // Rounds to the nearest whole number of steps, so a quotient just under 30 still gives 30.
        // At 60 steps a second, 0.01 s is 0.6 of a step and runs once; less than half a step runs
        // nothing.
        for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i) ps->Simulate(dt);
    }
};

}  // namespace

TEST(RenderParticleTest, EmissionFromRateAndBursts) {
    // In the burst rows the first number is the time of the burst. The row with three cycles 0.1 s
    // apart fires five particles at 0, 0.1 and 0.2 s, which makes 15 by 0.35 s.
    struct Case {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        float seconds;
        int expect;
    } cases[] = {
        {"rate", 30, {}, 0.5f, 15},
        {"burst at play", 0, {{0, 12, 12, 1, 0}}, 0.01f, 12},
        {"later burst waits", 0, {{0.5f, 12, 12, 1, 0}}, 0.4f, 0},
        {"later burst fires", 0, {{0.5f, 12, 12, 1, 0}}, 0.6f, 12},
        {"burst cycles", 0, {{0, 5, 5, 3, 0.1f}}, 0.35f, 15},
        {"rate and burst", 20, {{0, 10, 10, 1, 0}}, 0.5f, 20},
    };
    for (auto& c : cases) {
        Fixture f;
        f.ps->rateOverTime = c.rate;
        f.ps->bursts = c.bursts;
        // Longer than the longest run of 0.6 s, so no case reaches the end of the duration. The
        // fixture's one-second lifetime likewise keeps particles from dying before they are
        // counted.
        f.ps->duration = 5;
        f.ps->Play();
        f.Run(c.seconds);
        EXPECT_EQ(f.ps->ParticleCount(), c.expect) << c.what;
    }

    Fixture capped;
    capped.ps->maxParticles = 7;
    capped.ps->bursts = {{0, 50, 50, 1, 0}};
    capped.ps->Play();
    // There is no Run here: Play alone fires the burst, and the cap cuts its 50 particles to 7.
    EXPECT_EQ(capped.ps->ParticleCount(), 7);
}

TEST(RenderParticleTest, PlaybackStopsAndTheSystemDiesWhenItsParticlesDo) {
    Fixture f;
    f.ps->looping = false;
    f.ps->duration = 0.5f;
    f.ps->rateOverTime = 20;
    // Emission ends at 0.5 s and the last particle can live until 0.8 s. The two runs below stop
    // at 0.5 s and 0.85 s, one on either side of that gap.
    f.ps->startLifetime = 0.3f;
    EXPECT_FALSE(f.ps->IsAlive());
    f.ps->Play();
    EXPECT_TRUE(f.ps->IsAlive());
    f.Run(0.5f);
    EXPECT_FALSE(f.ps->IsEmitting());
    EXPECT_TRUE(f.ps->IsAlive());  // its last particles still live
    f.Run(0.35f);
    EXPECT_EQ(f.ps->ParticleCount(), 0);
    EXPECT_FALSE(f.ps->IsAlive());
    EXPECT_FALSE(f.ps->IsPlaying());

    // A looping system emits until stopped; Stop lets particles finish, Clear removes them.
    f.ps->looping = true;
    f.ps->Play();
    // Two seconds are four times the duration, so emission that goes on here comes from looping.
    f.Run(2.0f);
    EXPECT_TRUE(f.ps->IsEmitting());
    f.ps->Stop();
    int left = f.ps->ParticleCount();
    EXPECT_GT(left, 0);
    // Shorter than the 0.3 s lifetime, so some particles are still alive for Clear to remove.
    f.Run(0.1f);
    EXPECT_LE(f.ps->ParticleCount(), left);
    EXPECT_TRUE(f.ps->IsAlive());
    f.ps->Clear();
    EXPECT_FALSE(f.ps->IsAlive());
}

TEST(RenderParticleTest, PlayOnAwakeCountsAsAliveBeforeItsFirstUpdate) {
    // Time is shared by the whole process, so what earlier tests left in it is reset first.
    Time::Reset();
    Fixture f(/*playOnAwake=*/true);
    f.ps->bursts = {{0, 4, 4, 1, 0}};
    EXPECT_TRUE(f.ps->IsAlive());  // an auto-delete that looks now must not delete it
    EXPECT_EQ(f.ps->ParticleCount(), 0);
    // Gives the frame its time step; scene.Update then plays the system, and its first update
    // fires the burst.
    Time::BeginFrame(1.0 / 60.0);
    f.scene.Update();
    EXPECT_EQ(f.ps->ParticleCount(), 4);
    f.ps->GetNode()->SetActive(false);
    f.ps->GetNode()->SetActive(true);  // re-enabled: starts afresh
    EXPECT_EQ(f.ps->ParticleCount(), 0);
    EXPECT_TRUE(f.ps->IsAlive());
}

TEST(RenderParticleTest, GravityDragAndSimulationSpace) {
    Fixture f;
    f.ps->startSpeed = 0;
    f.ps->startLifetime = 5;
    f.ps->gravityModifier = 1;
    f.ps->Emit(1);
    // The small step keeps the summing error low: a plain Euler sum is off by about 9.81 * 0.001 /
    // 2, or 0.005, within the 0.02 allowed for the position. The lifetime of 5 keeps the particle
    // alive for the whole second.
    f.Run(1.0f, 0.001f);
    const Particle& p = f.ps->Particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.02f);

    // A cone points along the node's +y; the node turned by -90° about z sends them along +x.
    Fixture cone;
    // A zero angle narrows the cone to a single direction, so the velocity can be checked exactly
    // despite the random numbers.
    cone.ps->shapeAngle = 0;
    cone.ps->startSpeed = 2;
    cone.ps->GetNode()->SetLocalEulerAngles({0, 0, -90});
    cone.ps->Emit(1);
    EXPECT_NEAR(cone.ps->Particles()[0].velocity.x, 2.0f, 1e-4f);
    EXPECT_NEAR(cone.ps->Particles()[0].velocity.y, 0.0f, 1e-4f);
    // A splash turned by the shot's angle about z points along it with a cone along +x.
    cone.ps->GetNode()->SetLocalEulerAngles({0, 0, 135});
    cone.ps->coneDirection = 0;
    cone.ps->Emit(1);
    // The second Emit appends, so the new particle has index 1. Speed 2 at 135° gives x = 2 * cos
    // 135° = -1.414 and y = 1.414.
    EXPECT_NEAR(cone.ps->Particles()[1].velocity.x, -std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(cone.ps->Particles()[1].velocity.y, std::sqrt(2.0f), 1e-4f);

    // World-space particles stay where they were born when the emitter moves;
    // local ones move with it.
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        Fixture s;
        s.ps->simulationSpace = space;
        s.ps->startSpeed = 0;
        s.ps->Emit(1);
        s.ps->GetNode()->SetLocalPosition({5, 0, 0});
        s.Run(0.1f);
        float expect = space == ParticleSpace::World ? 0.0f : 5.0f;
        EXPECT_NEAR(s.ps->WorldPosition(s.ps->Particles()[0]).x, expect, 1e-5f);
    }

    Fixture dragged;
    dragged.ps->startSpeed = 10;
    dragged.ps->drag = 2;
    dragged.ps->Emit(1);
    dragged.Run(0.5f);
    // Exponential decay at 2 per second would leave 10 / e, about 3.7. The looser bound of 5
    // checks that drag acts, without fixing its exact formula.
    EXPECT_LT(glm::length(dragged.ps->Particles()[0].velocity), 10.0f * 0.5f);
}

TEST(RenderParticleTest, SeedsReplayAndCopiesDiffer) {
    // Collects the x velocities. No test step runs after Play, so these are the values drawn at
    // birth from the random speed and cone angle.
    auto positions = [](ParticleSystem* ps) {
        std::vector<float> out;
        for (auto& p : ps->Particles()) out.push_back(p.velocity.x);
        return out;
    };
    Fixture a, b;
    for (Fixture* f : {&a, &b}) {
        f->ps->startSpeed = {1, 5};
        f->ps->shapeAngle = 60;
        f->ps->bursts = {{0, 20, 20, 1, 0}};
        f->ps->Play();
    }
    EXPECT_EQ(positions(a.ps), positions(b.ps));
    auto first = positions(a.ps);
    a.ps->Clear();
    a.ps->Play();
    EXPECT_EQ(positions(a.ps), first);  // a fixed seed replays on every Play

    // Without a seed, each copy of a template draws its own numbers.
    Fixture t;
    t.ps->randomSeed = 0;
    t.ps->startSpeed = {1, 5};
    t.ps->shapeAngle = 60;
    t.ps->bursts = {{0, 20, 20, 1, 0}};
    // Copied after the fields are set, so the copy has the same burst and speed range and can
    // differ only through its random numbers.
    Node* copy = Instantiate(*t.ps->GetNode(), t.scene);
    auto* c = copy->GetComponent<ParticleSystem>();
    t.ps->Play();
    c->Play();
    EXPECT_NE(positions(t.ps), positions(c));
}

TEST(RenderParticleTest, GradientsAndCurvesInterpolateAndHoldTheirEnds) {
    Gradient g;
    // Without keys a gradient is white and a curve is 1, which leave a colour or a factor
    // unchanged when multiplied in.
    EXPECT_EQ(g.Evaluate(0.3f), Color::White());
    g.keys = {{0.2f, Color(1, 0, 0, 1)}, {0.6f, Color(0, 0, 1, 0)}};
    EXPECT_EQ(g.Evaluate(0.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(1.0f), Color(0, 0, 1, 0));
    // 0.4 lies halfway between the keys at 0.2 and 0.6, so red and alpha both fall from 1 to 0.5.
    Color mid = g.Evaluate(0.4f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
    Curve c;
    EXPECT_EQ(c.Evaluate(0.5f), 1.0f);
    c.keys = {{0, 0}, {0.5f, 2}, {1, 1}};
    // 0.25 is halfway from 0 to 2 and gives 1; 0.75 is halfway from 2 back to 1 and gives 1.5.
    EXPECT_NEAR(c.Evaluate(0.25f), 1.0f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(0.75f), 1.5f, 1e-5f);
}
