// Analytics: progression events as JSON lines in the data folder, nothing
// before initialisation.
#include "game/net/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "support/RunBinary.h"

using game::AnalyticsHelper;
using Status = engine::ProgressionStatus;

namespace {

// Points the persistent data path at a temporary directory, drives AnalyticsHelper through its
// static calls, then reads analytics.jsonl back as parsed JSON. The helper's state belongs to the
// whole process, so the fixture resets it before and after a test. A test that expects events on
// disk has to call Init first, since the fixture leaves the helper uninitialised.
class AnalyticsHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testsupport::TempDir("analytics");
        engine::Application::SetPersistentDataPath(dir);
        AnalyticsHelper::ResetForTest();
    }
    void TearDown() override { AnalyticsHelper::ResetForTest(); }

    // Reads one JSON document per line. A missing file gives an empty vector, because getline
    // fails at once, while a malformed line makes parse throw and so fails the test.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::string dir;
};

TEST_F(AnalyticsHelperTest, EventsBeforeInitAreLoggedAndDropped) {
    std::vector<std::string> lines;
    int id = engine::Log::AddListener(
        [&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    AnalyticsHelper::ProgressionEvent(Status::Complete, "1");
    AnalyticsHelper::DesignEvent("tap", 1);
    // The listener holds a reference to the local vector, so it has to go before the test returns.
    engine::Log::RemoveListener(id);
    EXPECT_EQ(lines, (std::vector<std::string>{"Not Finish Initialize", "Not Finish Initialize"}));
    EXPECT_FALSE(std::filesystem::exists(dir + "/analytics.jsonl"));
}

TEST_F(AnalyticsHelperTest, ProgressionEventsCarryTheLevelsGivenAndANonZeroScore) {
    AnalyticsHelper::Init();
    AnalyticsHelper::ProgressionEvent(Status::Complete, "3");
    // Empty levels and a score of 0, passed outright, must give the same kind of line as leaving
    // them out.
    AnalyticsHelper::ProgressionEvent(Status::Fail, "12", "", "", 0);
    AnalyticsHelper::ProgressionEvent(Status::Start, "1", "2", "", 40);
    AnalyticsHelper::ProgressionEvent(Status::Complete, "1", "2", "3", 0);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "progression");
    EXPECT_EQ(lines[0]["status"], "Complete");
    EXPECT_EQ(lines[0]["progression01"], "3");
    EXPECT_FALSE(lines[0].contains("progression02"));
    EXPECT_FALSE(lines[0].contains("score"));
    EXPECT_EQ(lines[1]["status"], "Fail");
    EXPECT_EQ(lines[1]["progression01"], "12");
    EXPECT_EQ(lines[2]["status"], "Start");
    EXPECT_EQ(lines[2]["progression02"], "2");
    EXPECT_FALSE(lines[2].contains("progression03"));
    EXPECT_EQ(lines[2]["score"], 40);
    EXPECT_EQ(lines[3]["progression03"], "3");
    EXPECT_FALSE(lines[3].contains("score"));
}

TEST_F(AnalyticsHelperTest, ReceiptsAreNeverWrittenDown) {
    AnalyticsHelper::Init();
    AnalyticsHelper::BusinessEvent("USD", 99, "skin", "i9FsKAyQ", "shop", "RECEIPT-DATA", "SIG");
    std::string text = testsupport::ReadFile(dir + "/analytics.jsonl");
    EXPECT_EQ(text.find("RECEIPT-DATA"), std::string::npos);
    // The closing quote limits the match to a JSON string that ends in SIG, such as the signature
    // written as a value.
    EXPECT_EQ(text.find("SIG\""), std::string::npos);
    EXPECT_EQ(Lines().at(0)["has_receipt"], true);
}

}  // namespace
