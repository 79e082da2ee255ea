// KUpdater: steps per frame by frame rate, the order parent and children run
// in, the shared lock, and the "k update" measurement through PerfChecker.
#include "game/frame/KUpdater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/frame/PerfChecker.h"
#include "support/SceneFrame.h"

using game::KUpdater;
using game::PerfChecker;

namespace {

// Writes every slot it runs into a shared journal, as "name.slot".
class JournalUpdater : public KUpdater {
  public:
    std::string name;
    // Shared by the updaters of a test, so the order between them shows up too. It must be set
    // before the first frame, because each slot writes through it unchecked.
    std::vector<std::string>* journal = nullptr;
    void UpdatePrev() override { Note("prev"); }
    void UpdateOne() override { Note("one"); }
    void UpdateLast() override { Note("last"); }
    void LateUpdateOne() override { Note("late"); }
    void LateUpdateLast() override { Note("lateLast"); }

  private:
    void Note(const char* slot) { journal->push_back(name + "." + slot); }
};

class KUpdaterTest : public testing::Test {
  protected:
    void SetUp() override { engine::Time::Reset(); }
    // The lock count and the enabled names are static and outlive the scene. A lock left held
    // would stop the updaters of the next test, so each one is released here.
    void TearDown() override {
        while (KUpdater::SysLockCount() > 0) KUpdater::SetSysLock(false);
        PerfChecker::DisableAll();
    }
    JournalUpdater* Make(const std::string& name) {
        auto* u = scene.CreateRoot(name)->AddComponent<JournalUpdater>();
        u->name = name;
        u->journal = &journal;
        return u;
    }
    int Count(const std::string& entry) const {
        return int(std::count(journal.begin(), journal.end(), entry));
    }
    engine::Scene scene{"updaters"};
    std::vector<std::string> journal;
};

TEST_F(KUpdaterTest, StepsPerFrameFollowTheFrameRate) {
    struct Case {
        double fps;
        int steps;
    };
    // The ladder's edges and the three rates the game cares about.
    for (Case c : {Case{60, 1}, Case{30, 1}, Case{17.5, 1}, Case{17, 2}, Case{15, 2}, Case{11, 2},
                   Case{10.9, 3}, Case{10, 3}, Case{4, 3}}) {
        // The edges lie between 17.5 and 17 fps, where one step becomes two, and between 11 and
        // 10.9 fps, where two become three. At 4 fps it is still three, so a slow frame doesn't
        // pile up more and more steps.
        EXPECT_EQ(KUpdater::CallCountFor(float(1.0 / c.fps)), c.steps) << c.fps << " fps";
    }
    EXPECT_EQ(KUpdater::CallCountFor(0.0f), 1) << "a paused frame";

    for (Case c : {Case{60, 1}, Case{15, 2}, Case{10, 3}}) {
        journal.clear();
        JournalUpdater* u = Make("u");
        // Only the "one" and "late" slots repeat with the steps; the slots before and after them
        // run once a frame however slow it is.
        testsupport::RunSceneFrame(scene, 1.0 / c.fps);
        EXPECT_EQ(Count("u.one"), c.steps) << c.fps << " fps";
        EXPECT_EQ(Count("u.late"), c.steps) << c.fps << " fps";
        EXPECT_EQ(Count("u.prev"), 1);
        EXPECT_EQ(Count("u.lateLast"), 1);
        EXPECT_EQ(u->last_update_num, c.steps);
        // The destroy is deferred, so a further frame carries it out before the next updater of
        // the same name is made. Whatever that frame writes is dropped by the clear at the top of
        // the loop.
        engine::Destroy(u->GetNode());
        testsupport::RunSceneFrame(scene, 1.0 / 60);
    }
}

TEST_F(KUpdaterTest, ChildrenRunAfterTheParentInEachSlotInKeyOrder) {
    JournalUpdater* parent = Make("p");
    JournalUpdater* b = Make("b");
    JournalUpdater* a = Make("a");
    // Turns off the children's own frame update; otherwise they would run once by themselves and
    // again through the parent.
    a->b_self_update = b->b_self_update = false;
    // Both the creation order and the order of adding put b first, so the expected a before b can
    // only come from the keys.
    parent->AddChild("2", b);
    parent->AddChild("1", a);
    // Children are driven through their parent only; their own late pass still
    // runs, so keep them off the journal for this frame's late part.
    a->SetEnabled(false);
    b->SetEnabled(false);
    testsupport::RunSceneFrame(scene, 1.0 / 15);
    // A frame at 15 fps has two steps. Each step runs the parent and then both children before the
    // next step begins, so p.one, a.one, b.one appears twice in a row instead of each updater
    // finishing its own steps first. The children are disabled and still run, because the parent
    // calls them.
    const std::vector<std::string> expected = {
        "p.prev", "a.prev", "b.prev", "p.one",  "a.one",      "b.one",      "p.one",
        "a.one",  "b.one",  "p.last", "a.last", "b.last",     "p.late",     "a.late",
        "b.late", "p.late", "a.late", "b.late", "p.lateLast", "a.lateLast", "b.lateLast"};
    EXPECT_EQ(journal, expected);

    // A destroyed child reads null and is skipped; a removed one is gone.
    journal.clear();
    // Leaves the parent's entry for key "2" in place, pointing at a node that is gone, while the
    // other child is taken out properly. Both cases must leave the parent running alone.
    scene.DestroyImmediate(b->GetNode());
    parent->RemoveChild("1");
    testsupport::RunSceneFrame(scene, 1.0 / 60);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p.prev", "p.one", "p.last", "p.late", "p.lateLast"}));
}

TEST_F(KUpdaterTest, EveryLockNeedsItsReleaseAndUpdatersResumeInTheirOrder) {
    Make("first");
    Make("second");
    KUpdater::SetSysLock(true);
    // Locks are counted, so two holders can overlap and the updaters stay stopped until both have
    // let go.
    KUpdater::SetSysLock(true);
    testsupport::RunSceneFrame(scene, 1.0 / 60);
    EXPECT_EQ(Count("first.one") + Count("second.one"), 0) << "locked: no frame update";
    EXPECT_EQ(Count("first.late"), 1) << "the late pass ignores the lock";

    KUpdater::SetSysLock(false);
    // The locked frame still wrote its late entries, so the journal is emptied before the next
    // count.
    journal.clear();
    testsupport::RunSceneFrame(scene, 1.0 / 60);
    EXPECT_EQ(Count("first.one") + Count("second.one"), 0) << "one lock still held";

    KUpdater::SetSysLock(false);
    KUpdater::SetSysLock(false);  // one release too many
    EXPECT_EQ(KUpdater::SysLockCount(), 0);
    journal.clear();
    testsupport::RunSceneFrame(scene, 1.0 / 60);
    // The first updater finishes all its update slots before the second starts, and both late
    // passes come after all the updates. Having been locked doesn't change this order.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.prev", "first.one", "first.last", "second.prev",
                                        "second.one", "second.last", "first.late", "first.lateLast",
                                        "second.late", "second.lateLast"}));

    // The extra release did not bank a credit: one lock stops them again.
    KUpdater::SetSysLock(true);
    journal.clear();
    testsupport::RunSceneFrame(scene, 1.0 / 60);
    EXPECT_EQ(Count("first.one") + Count("second.one"), 0);
}

TEST_F(KUpdaterTest, CallUpdateRunsTheStepsOfThisFrame) {
    JournalUpdater* u = Make("u");
    // Sets the frame time without running the scene, so the only steps are those of the call
    // below: 10 fps gives three.
    engine::Time::BeginFrame(1.0 / 10);
    int calls = 0;
    u->CallUpdate([&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(u->last_update_num, 3);
}

TEST_F(KUpdaterTest, KUpdateIsCountedOnlyOnceEnabledAndOnlyForUnlockedFrames) {
    Make("u");
    // Equal pointers show that a name that isn't enabled costs no recorder of its own.
    EXPECT_EQ(PerfChecker::CreateRecorder(KUpdater::kPerfName),
              PerfChecker::CreateRecorder("anything else"))
        << "names not enabled share the do-nothing recorder";
    testsupport::RunSceneFrame(scene, 1.0 / 60);
    EXPECT_EQ(PerfChecker::GetSumCount(KUpdater::kPerfName), 0);

    // The updater already existed and had run before this, and its later frames are counted all
    // the same. Three open frames and one locked frame give a count of 3.
    PerfChecker::Enable(KUpdater::kPerfName);
    for (int i = 0; i < 3; ++i) testsupport::RunSceneFrame(scene, 1.0 / 60);
    KUpdater::SetSysLock(true);
    testsupport::RunSceneFrame(scene, 1.0 / 60);
    EXPECT_EQ(PerfChecker::GetSumCount(KUpdater::kPerfName), 3);
    // Only the sign is checked, as the measured time varies from run to run and may be too short
    // to register.
    EXPECT_GE(PerfChecker::GetSumTick(KUpdater::kPerfName), 0);
}

TEST(PerfCheckerTest, SumsCountWhileEnabledAndClearKeepsTheNames) {
    // Lost for good: enabling the name later doesn't bring it back, so the sum below is 5 + 7 = 12
    // and not 17.
    PerfChecker::AddTick("x", 5);
    EXPECT_EQ(PerfChecker::GetSumCount("x"), 0) << "not enabled";
    PerfChecker::Enable("x");
    PerfChecker::AddTick("x", 5);
    PerfChecker::AddTick("x", 7);
    PerfChecker::Enable("x");  // enabling again keeps the sums
    EXPECT_EQ(PerfChecker::GetSumTick("x"), 12);
    EXPECT_EQ(PerfChecker::GetSumCount("x"), 2);
    PerfChecker::Clear();
    EXPECT_TRUE(PerfChecker::IsEnabled("x"));
    EXPECT_EQ(PerfChecker::GetSumCount("x"), 0);

    // A recorder ended without a start adds nothing; a started one adds one count.
    auto rec = PerfChecker::CreateRecorder("x");
    rec->End();
    EXPECT_EQ(PerfChecker::GetSumCount("x"), 0);
    rec->Start();
    rec->End();
    // The first End closed the measurement, so this one finds nothing started and the count stays
    // at 1.
    rec->End();
    EXPECT_EQ(PerfChecker::GetSumCount("x"), 1);
    // The sums were cleared above, so this single measurement makes up the whole total.
    EXPECT_EQ(PerfChecker::GetSumTick("x"), rec->tick());
    PerfChecker::Disable("x");
    EXPECT_EQ(PerfChecker::GetSumTick("x"), 0);
    // This test doesn't use the fixture, so it has to switch off the static names itself.
    PerfChecker::DisableAll();
}

}  // namespace
