// Coroutines: waits, ordering and ending with their owner.
#include "engine/core/Coroutine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Steps goes through each kind of wait in turn and logs after each, so the log shows in which
// frame a wait let go. Forever has no end of its own and runs until something outside stops it.
struct Runner : Component {
    std::vector<std::string> log;
    bool flag = false;

    Coroutine Steps() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await WaitSeconds(0.1);
        log.push_back("after 0.1s at frame " + std::to_string(Time::FrameCount()));
        // Captures the component and not the value of flag, so a change made by the test between
        // frames is seen.
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag");
        co_await Child();
        log.push_back("child done");
    }
    Coroutine Child() {
        log.push_back("child");
        co_await NextFrame();
        log.push_back("child resumed");
    }
    Coroutine Forever() {
        while (true) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
};

void Frame(Scene& scene) {
    // Time moves on before any phase runs, so a coroutine resumed in this frame reads the new
    // frame count and elapsed time.
    Time::BeginFrame(1.0 / 60.0);
    scene.Update();
    scene.RunCoroutines();
    scene.LateUpdate();
    scene.EndFrame();
}

}  // namespace

TEST(CoroutineTest, WaitsResumeOncePerFrameWhenTheirConditionHolds) {
    // Time is global and the log holds absolute frame numbers, so an earlier test's frames must
    // not count here.
    Time::Reset();
    Scene scene("t");
    auto* r = scene.CreateRoot("N")->AddComponent<Runner>();
    r->StartCoroutine(r->Steps());
    EXPECT_EQ(r->log, std::vector<std::string>{"begin"});  // runs to its first wait at once
    // Twelve frames go well past frame 7; the log still stops at three entries because flag is
    // false.
    for (int i = 0; i < 12; ++i) Frame(scene);
    ASSERT_EQ(r->log.size(), 3u);
    EXPECT_EQ(r->log[1], "frame 1");
    // 0.1 s after frame 1 is frame 7 at 60 frames per second.
    EXPECT_EQ(r->log[2], "after 0.1s at frame 7");
    r->flag = true;
    // The wait lets go and the child starts within this same frame, running up to its own first
    // wait.
    Frame(scene);
    EXPECT_EQ(r->log.back(), "child");
    Frame(scene);
    EXPECT_EQ(r->log.back(), "child resumed");
    // The parent goes on one frame after its child has ended, not in the frame in which the child
    // finishes.
    Frame(scene);
    EXPECT_EQ(r->log.back(), "child done");
    EXPECT_EQ(scene.Coroutines().RunningCount(), 0u);
}

TEST(CoroutineTest, EndsWhenItsOwnerIsDisabledOrDestroyed) {
    Time::Reset();
    Scene scene("t");
    Node* n = scene.CreateRoot("N");
    auto* r = n->AddComponent<Runner>();
    CoroutineHandle h = r->StartCoroutine(r->Forever());
    Frame(scene);
    EXPECT_TRUE(h.IsRunning());
    r->SetEnabled(false);
    // Disabling ends the coroutine at once, before another frame runs.
    EXPECT_FALSE(h.IsRunning());
    size_t ticks = r->log.size();
    Frame(scene);
    EXPECT_EQ(r->log.size(), ticks);

    r->SetEnabled(true);
    // A second coroutine is started so that destruction, too, is tried on a running one.
    h = r->StartCoroutine(r->Forever());
    DestroyImmediate(n);
    EXPECT_FALSE(h.IsRunning());
    Frame(scene);  // must not resume into a destroyed component
    EXPECT_EQ(scene.Coroutines().RunningCount(), 0u);
}

TEST(CoroutineTest, StopCoroutineEndsOnlyThatOne) {
    Time::Reset();
    Scene scene("t");
    auto* r = scene.CreateRoot("N")->AddComponent<Runner>();
    // Both come from the same method of the same component, so only the handle can tell them
    // apart.
    auto a = r->StartCoroutine(r->Forever());
    auto b = r->StartCoroutine(r->Forever());
    r->StopCoroutine(a);
    Frame(scene);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
}

namespace {

struct Holder : Component {
    std::shared_ptr<int> shared = std::make_shared<int>(1);
    Coroutine WaitOnACapture() {
        auto copy = shared;
        // The condition already holds, yet the wait suspends first; that is what lets the test
        // count the references while it is pending.
        co_await WaitUntil([copy] { return *copy == 1; });
    }
};

}  // namespace

// What a wait captures lives exactly as long as the wait: the temporaries of
// a co_await expression are destroyed once.
TEST(CoroutineTest, AWaitReleasesWhatItCapturedExactlyOnce) {
    Time::Reset();
    Scene scene("t");
    auto* h = scene.CreateRoot("N")->AddComponent<Holder>();
    h->StartCoroutine(h->WaitOnACapture());
    EXPECT_EQ(h->shared.use_count(), 3);  // the member, the local, the wait's copy
    Frame(scene);
    Frame(scene);
    // A capture never released would leave the count above 1, and one released twice would take it
    // below what the member still holds.
    EXPECT_EQ(h->shared.use_count(), 1);
}
