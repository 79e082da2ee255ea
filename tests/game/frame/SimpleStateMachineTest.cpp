/*
 * Drives a machine that maps integer states to actions and counts the runs spent in the current
 * state. Run calls the action first and counts afterwards, so an action sees 0 on its first run.
 * Setting a state restarts the count, and the new state's action waits for the next Run.
 */
#include "game/frame/SimpleStateMachine.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/frame/EventBase.h"

using game::SimpleStateMachine;

TEST(SimpleStateMachineTest, ANewMachineCountsInStateMinusOneWithoutRunningAnything) {
    SimpleStateMachine m;
    EXPECT_EQ(m.CurrentState(), -1);
    EXPECT_EQ(m.CurrentCounter(), 0);
    m.Run();
    m.Run();
    EXPECT_EQ(m.CurrentState(), -1);
    EXPECT_EQ(m.CurrentCounter(), 2);
}

TEST(SimpleStateMachineTest, TheSecondSetActionReplacesTheFirst) {
    SimpleStateMachine m;
    int first = 0, second = 0;
    m.SetAction(1, [&] { first++; });
    m.SetAction(1, [&] { second++; });
    m.SetState(1);
    m.Run();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(SimpleStateMachineTest, SwitchingStatesRestartsTheCountAndDefersTheNewAction) {
    SimpleStateMachine m;
    std::vector<std::pair<int, int>> seen;  // state, counter as the action saw them
    m.SetAction(1, [&] {
        seen.push_back({1, m.CurrentCounter()});
        if (m.CurrentCounter() == 2) m.SetState(2);
    });
    m.SetAction(2, [&] { seen.push_back({2, m.CurrentCounter()}); });
    m.SetState(1);
    m.Run();
    m.Run();
    m.Run();  // switches to 2
    EXPECT_EQ(m.CurrentState(), 2);
    // The run that switched is not counted for state 2, otherwise its action would first see 1.
    EXPECT_EQ(m.CurrentCounter(), 0);
    m.Run();
    EXPECT_EQ(m.CurrentCounter(), 1);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {2, 0}}));
}

TEST(SimpleStateMachineTest, SettingItsOwnStateLeavesTheCounterAtOne) {
    SimpleStateMachine m;
    // Each run sets the counter back to 0 inside the action and then counts itself, giving 1
    // however often it runs.
    m.SetAction(3, [&] { m.SetState(3); });
    m.SetState(3);
    m.Run();
    m.Run();
    EXPECT_EQ(m.CurrentCounter(), 1);
}

TEST(SimpleStateMachineTest, AStateWithoutAnActionStillCounts) {
    SimpleStateMachine m;
    m.SetAction(1, [] {});
    m.SetState(9);
    m.Run();
    m.Run();
    m.Run();
    EXPECT_EQ(m.CurrentState(), 9);
    EXPECT_EQ(m.CurrentCounter(), 3);
    // A plain EventBase has nothing to step and answers false.
    EXPECT_FALSE(game::EventBase().Step());
}
