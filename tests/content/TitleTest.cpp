// The title screen driven through the input script.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/DecoyArray.h"
#include "support/RunBinary.h"

using nlohmann::json;
using testsupport::ReadFile;
using testsupport::RunHoseplay;
using testsupport::WriteFile;

namespace {

// Boot reaches the title well within 120 frames; the script starts after that.
json Play(const std::string& dataDir, const std::string& script, int frames) {
    WriteFile(dataDir + "/script.txt", script);
    auto r = RunHoseplay("--headless --report - --data-dir " + dataDir + " --input " + dataDir +
                         "/script.txt" + " --frames " + std::to_string(frames));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return json::parse(r.out);
}

}  // namespace

TEST(TitleTest, ResetWipesStagePointsAndSkinsInAllThreeFiles) {
    std::string data = testsupport::TempDir("title-reset");
    // A player who got somewhere: stage 12, 3400 points, a second skin worn.
    using game::DecoyArray;
    WriteFile(data + "/hgiaosh", DecoyArray::ToFileText("n", DecoyArray::Make(12, 2147483647)));
    WriteFile(data + "/ihtmlgw", DecoyArray::ToFileText("p", DecoyArray::Make(3400, 2147483647)));
    WriteFile(data + "/vxcpuz", "Rk3vT8pW,i9FsKAyQ,Rk3vT8pW");
    json first = Play(data, "", 200);
    ASSERT_EQ(first["title"]["state"], "WAIT_INPUT");
    ASSERT_EQ(first["save"]["stage"], 12);  // the seeds are what the game reads
    ASSERT_EQ(first["save"]["points"], 3400);

    json after = Play(data, "200 tap ButtonReset\n230 tap ButtonResetYes\n", 320);
    EXPECT_EQ(after["title"]["state"], "WAIT_INPUT");
    EXPECT_EQ(after["save"]["stage"], 0);
    EXPECT_EQ(after["save"]["points"], 0);
    EXPECT_EQ(after["save"]["worn"], "i9FsKAyQ");
    EXPECT_EQ(after["save"]["owned"], json::array({"i9FsKAyQ"}));
    EXPECT_EQ(ReadFile(data + "/vxcpuz"), "i9FsKAyQ,i9FsKAyQ");
    auto stored = [&](const char* file, const char* key) {
        auto values = DecoyArray::FromFileText(ReadFile(data + "/" + file), key);
        return values ? DecoyArray::GetValue(*values) : std::nullopt;
    };
    EXPECT_EQ(stored("hgiaosh", "n"), 0);
    EXPECT_EQ(stored("ihtmlgw", "p"), 0);

    // A restart reads the wiped progress back.
    json restarted = Play(data, "", 200);
    EXPECT_EQ(restarted["save"]["stage"], 0);
    EXPECT_EQ(restarted["save"]["points"], 0);
    EXPECT_EQ(restarted["save"]["owned"], json::array({"i9FsKAyQ"}));
}

TEST(TitleTest, BackKeyClosesTheResetPopupFirstAndQuitsOnlyOnASecondPress) {
    std::string data = testsupport::TempDir("title-back");
    json popupClosed = Play(data, "200 tap ButtonReset\n230 back\n", 260);
    EXPECT_EQ(popupClosed["title"]["state"], "WAIT_INPUT");
    EXPECT_EQ(popupClosed["frames"], 260);  // no quit

    // One back press asks; it does not also quit.
    json asked = Play(data, "200 back\n", 260);
    EXPECT_EQ(asked["frames"], 260);
    // A second press on a later frame quits.
    json quit = Play(data, "200 back\n220 back\n", 400);
    EXPECT_LT(quit["frames"].get<int>(), 400);
}

TEST(TitleTest, TapStartLeavesTheTitleForTheStage) {
    std::string data = testsupport::TempDir("title-start");
    json started = Play(data, "200 tap ButtonTapStart\n", 260);
    // The stage shows under the black cover that its opening fades away.
    EXPECT_EQ(started["layers"], json::array({"LayerStage", "BlackScreen"}));
    EXPECT_EQ(started["stage"]["state"], "Opening");
    EXPECT_EQ(started["stage"]["index"], 0);
}
