// Animation cost per frame: many rigged enemies, each with a walk loop on the
// base layer and a fear layer over the upper body, advanced by the scene's
// AnimatorSystem; and the cost of copying one animated enemy.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// A 15-bone chain-and-limbs rig under "Rig".
const std::vector<std::string>& BonePaths() {
    // Built once and then shared. A parent must come before its children, because EnemyTemplate
    // looks up each parent before creating the node. The count is 4 for the trunk and head, 5 for
    // each of the two sides and 1 for the tail.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p = {"Rig/Hips", "Rig/Hips/Spine", "Rig/Hips/Spine/Chest",
                                      "Rig/Hips/Spine/Chest/Head"};
        for (const char* side : {"L", "R"}) {
            std::string s(side);
            p.push_back("Rig/Hips/Spine/Chest/Arm" + s);
            p.push_back("Rig/Hips/Spine/Chest/Arm" + s + "/Fore" + s);
            p.push_back("Rig/Hips/Spine/Chest/Arm" + s + "/Fore" + s + "/Hand" + s);
            p.push_back("Rig/Hips/Leg" + s);
            p.push_back("Rig/Hips/Leg" + s + "/Shin" + s);
        }
        p.push_back("Rig/Hips/Tail");
        return p;
    }();
    return paths;
}

std::shared_ptr<const AnimatorController> EnemyController() {
    auto walk = std::make_shared<AnimationClip>("Walk");
    walk->SetLoop(true);
    // Five keys a quarter second apart swing between -20 and 20 degrees, shifted by the bone's
    // index: bone 3 goes -17, 23, -17, 23, -17. The first and last keys are equal, so the loop
    // closes without a jump.
    for (size_t b = 0; b < BonePaths().size(); ++b)
        for (int k = 0; k <= 4; ++k)
            walk->AddEulerKey(BonePaths()[b], k * 0.25f,
                              {0, 0, (k % 2 ? 20.0f : -20.0f) + float(b)});
    walk->AddPositionKey("Rig/Hips", 0, {0, 1, 0}).AddPositionKey("Rig/Hips", 0.5f, {0, 1.1f, 0});
    walk->AddPositionKey("Rig/Hips", 1, {0, 1, 0});
    walk->AddEvent(0.5f, "Footstep", 1);
    auto fear = std::make_shared<AnimationClip>("Shiver");
    fear->SetLoop(true);
    // Picks bones by their place in BonePaths: 1 to 6 are the spine, chest, head and the left
    // arm's three bones. Reordering that list changes what this layer moves.
    for (size_t b = 1; b < 7; ++b)
        fear->AddEulerKey(BonePaths()[b], 0, {0, 0, 5})
            .AddEulerKey(BonePaths()[b], 0.1f, {0, 0, -5});
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("moving", true);
    c->AddFloat("animation_speed", 1.0f);
    c->AddState(0, "Idle");
    c->AddState(0, "Walk", walk).SpeedParameter("animation_speed");
    // "moving" defaults to true, so the condition holds without the benchmarks setting a
    // parameter.
    c->AddTransition(0, "Idle", "Walk").If("moving").Duration(0.1f);
    int layer = c->AddLayer("Fear", 0.5f);
    c->AddState(layer, "Shiver", fear);
    return c;
}

std::unique_ptr<Node> EnemyTemplate() {
    auto root = Node::Create("Enemy");
    for (const std::string& path : BonePaths()) {
        // For "Rig/Hips" the slash is at 3, so the parent is "Rig" and the new node "Hips". On
        // that first path "Rig" doesn't exist yet, and the fallback below creates it.
        auto slash = path.rfind('/');
        std::string parent = path.substr(0, slash);
        Node* p = parent == "Rig" ? root->Find("Rig") : root->Find(parent);
        if (!p) p = root->CreateChild("Rig");
        p->CreateChild(path.substr(slash + 1));
    }
    auto* a = root->AddComponent<Animator>(EnemyController());
    a->SetBone(HumanBone::Hips, root->Find("Rig/Hips"));
    return root;
}

void BM_AnimatorFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Time::Reset();
    Scene scene("bench");
    auto tmpl = EnemyTemplate();
    for (int i = 0; i < state.range(0); ++i) Instantiate(*tmpl, scene);
    AnimatorSystem& system = scene.Service<AnimatorSystem>();
    for (auto _ : state) {
        Time::BeginFrame(1.0 / 60.0);
        // Called directly rather than through a whole scene frame, so the timing covers the
        // clock's advance and this system alone.
        system.PostUpdate();
    }
    state.counters["animators"] = double(state.range(0));
    // Counts one item per animator per frame, so the rate compares across the arguments.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAnimatedEnemy(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Time::Reset();
    Scene scene("bench");
    auto tmpl = EnemyTemplate();
    for (auto _ : state) {
        Node* copy = Instantiate(*tmpl, scene);
        benchmark::DoNotOptimize(copy);
        // Removing the copy in the same iteration keeps copies from piling up in the scene; the
        // measured time therefore includes destruction and EndFrame as well as the copying.
        DestroyImmediate(copy);
        scene.EndFrame();
    }
}
BENCHMARK(BM_InstantiateAnimatedEnemy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
