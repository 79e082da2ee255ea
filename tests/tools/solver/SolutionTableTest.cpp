// Rows cross from the solver's child processes to the table through files:
// a row reads back as written, and a broken file is an error, not a row.
#include "tools/solver/SolutionTable.h"

#include <gtest/gtest.h>

#include "support/RunBinary.h"

// Both tests pin down what the solver may trust in a row: the first sends one through a JSON file
// in a fresh temp folder and back, then feeds the reader files it must refuse. The second builds
// rows in memory and checks the verdict that Passed draws from status, verified and whether a
// replay check was asked for.
TEST(SolutionTableTest, ARowReadsBackAsWrittenAndABrokenFileIsAnError) {
    const std::string dir = testsupport::TempDir("solution-row");
    solver::SolutionRow row;
    row.stage = 7;
    row.map = "MA014";
    row.water = 5;
    row.status = "solved";
    row.shots = 2;
    row.randomWins = 30;
    row.randomShots = 200;
    row.verified = 1;
    std::string error;
    ASSERT_TRUE(row.Write(dir + "/row.json", error)) << error;
    solver::SolutionRow back;
    ASSERT_TRUE(solver::SolutionRow::Read(dir + "/row.json", back, error)) << error;
    EXPECT_EQ(back.map, "MA014");
    EXPECT_EQ(back.shots, 2);
    EXPECT_EQ(back.randomWins, 30);
    EXPECT_TRUE(back.Passed(true));

    // A null text means the file is never written, so that case tests a path that does not exist.
    const std::pair<const char*, const char*> broken[] = {
        {"missing.json", nullptr},
        {"text.json", "not json"},
        {"partial.json", R"({"stage": 1, "map": "HA001"})"},
        {"wrong-type.json",
         R"({"stage":"one","map":"HA001","water":2,"boss":false,"status":"solved","shots":1,
            "random_wins":0,"random_shots":0,"plays":1,"seconds":1.0,"verified":-1,
            "replay_frames":0,"script":"","error":""})"},
    };
    for (auto [name, text] : broken) {
        if (text) testsupport::WriteFile(dir + "/" + name, text);
        solver::SolutionRow r;
        // Cleared each round, or the message from the previous file would satisfy the check that
        // this one set an error.
        error.clear();
        EXPECT_FALSE(solver::SolutionRow::Read(dir + "/" + name, r, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(SolutionTableTest, OnlyAWorkbookLackingTheMapExcusesAnUnsolvedRow) {
    struct Case {
        const char* status;
        int verified;
        bool verifyAsked;
        bool passed;
    };
    // A failed replay (verified 0) sinks a solved row, while "no sheet" passes with verified still
    // at -1 even though verification was asked for.
    const Case cases[] = {
        {"solved", -1, false, true},    {"solved", 1, true, true},   {"solved", 0, true, false},
        {"unsolved", -1, false, false}, {"error", -1, false, false}, {"no sheet", -1, true, true},
    };
    for (const Case& c : cases) {
        solver::SolutionRow row;
        row.status = c.status;
        row.verified = c.verified;
        EXPECT_EQ(row.Passed(c.verifyAsked), c.passed) << c.status << " " << c.verified;
    }
}
