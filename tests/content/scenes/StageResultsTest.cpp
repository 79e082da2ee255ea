// The stage interface in the whole game, from scripted runs read back through
// the report's "ui" key: the win panel's buttons and where they lead, the
// coin-up's rewarded ad, the skip after five losses, a failed ad between
// stages, the one-time review prompt, the pause panel and the idle
// interstitial. Saves are read back by booting again on the same data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

using nlohmann::json;
using testsupport::RunHoseplay;

namespace {

namespace fs = std::filesystem;

const std::string kBundledHost = std::string(HOSEPLAY_SOURCE_DIR) + "/assets/host/hoseplay";

std::string Script(const char* name) {
    return std::string(HOSEPLAY_SOURCE_DIR) + "/tests/content/scenes/scripts/" + name;
}

json RunGame(const std::string& dataDir, int frames, const std::string& args) {
    auto r = RunHoseplay("--headless --report - --data-dir " + dataDir + " --frames " +
                         std::to_string(frames) + " " + args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return json::parse(r.out, nullptr, false);
}

// The same script from a fresh data folder, stopped at each of `frames`.
std::vector<json> RunStoppedAt(const std::string& name, const std::vector<int>& frames,
                               const std::string& args) {
    std::vector<json> reports;
    for (int f : frames)
        reports.push_back(RunGame(testsupport::TempDir(name + std::to_string(f)), f, args));
    return reports;
}

// What the saves on disk say: boot again on the folder, no input.
json SavedOnDisk(const std::string& dataDir) {
    return RunGame(dataDir, 120, "")["save"];
}

json BundledSettings() {
    return json::parse(testsupport::ReadFile(kBundledHost + "/setting_104.json"));
}

using Buttons = std::vector<std::string>;

Buttons ButtonsOf(const json& report) {
    return report["ui"]["buttons"].get<Buttons>();
}

}  // namespace

TEST(StageResultsTest, AWinFromTheTitleOffersNextAfterOneSecondAndPaysWhatItShowed) {
    const std::string args = "--input " + Script("stage1_win_then_next_from_title.txt");
    // The win comes at about frame 637, the next button 1 s later, and the
    // count-up of the pay-out lands 3 s after the win.
    auto at = RunStoppedAt("win-next", {680, 710, 835}, args);
    EXPECT_EQ(at[0]["ui"]["panel"], "win");
    EXPECT_EQ(ButtonsOf(at[0]), Buttons{});
    EXPECT_EQ(ButtonsOf(at[1]), Buttons{"NextButton"});  // stage 1 offers no coin-up
    EXPECT_EQ(ButtonsOf(at[2]), Buttons{"NextButton"});
    const int shown = at[2]["ui"]["points_shown"].get<int>();
    const json settings = BundledSettings();
    // Stage 1 has two shots; one was fired.
    EXPECT_EQ(shown, settings["stage_point"].get<int>() + settings["one_guage_point"].get<int>());
    EXPECT_EQ(at[2]["save"]["points"], 0);  // nothing is paid before moving on

    const std::string dir = testsupport::TempDir("win-next-end");
    json end = RunGame(dir, 980, args);
    EXPECT_EQ(end["stage"]["map"], "HA002");
    EXPECT_EQ(end["stage"]["index"], 1);
    EXPECT_EQ(end["ui"]["panel"], "none");
    EXPECT_EQ(end["log"]["errors"], 0);
    json saved = SavedOnDisk(dir);
    EXPECT_EQ(saved["stage"], 1);
    EXPECT_EQ(saved["points"], shown);
}

TEST(StageResultsTest, TheCoinUpComesAloneThenWithNoThanksAndItsRewardPaysTheMultipliedSum) {
    const std::string args = "--stage 1 --input " + Script("stage2_coin_up.txt");
    // Won at about frame 439: only the coin-up from 1 s, no-thanks from 5 s.
    auto at = RunStoppedAt("coin-up", {490, 510, 730, 750}, args);
    EXPECT_EQ(ButtonsOf(at[0]), Buttons{});
    EXPECT_EQ(ButtonsOf(at[1]), Buttons{"CoinUpAndNextButton"});
    EXPECT_EQ(ButtonsOf(at[2]), Buttons{"CoinUpAndNextButton"});
    EXPECT_EQ(at[2]["ui"]["win_pattern"], "Default");
    EXPECT_EQ(ButtonsOf(at[3]), (Buttons{"CoinUpAndNextButton", "NoThanksButton"}));
    EXPECT_EQ(at[3]["ui"]["win_pattern"], "NotUp");
    const int plain = at[3]["ui"]["points_shown"].get<int>();

    // The rewarded ad: no button while it runs, then the multiplied count-up
    // and only a next button.
    auto ad = RunStoppedAt("coin-up-ad", {900, 1350}, args);
    EXPECT_EQ(ad[0]["ui"]["ad_in_progress"], true);
    EXPECT_EQ(ButtonsOf(ad[0]), Buttons{});
    EXPECT_EQ(ButtonsOf(ad[1]), Buttons{"NextButton"});
    EXPECT_EQ(ad[1]["ui"]["win_pattern"], "UpExec");
    const int multiplied =
        int(std::nearbyint(BundledSettings()["ad_bonus_mag"].get<double>() * plain));
    EXPECT_EQ(ad[1]["ui"]["points_shown"], multiplied);
    EXPECT_EQ(ad[1]["ads"]["rewarded_shown"], 1);

    const std::string dir = testsupport::TempDir("coin-up-end");
    json end = RunGame(dir, 1500, args);
    EXPECT_EQ(end["ui"]["panel"], "none");
    EXPECT_EQ(SavedOnDisk(dir)["points"], multiplied);

    // Closed without its reward: the same two buttons come back, nothing paid.
    json unrewarded =
        RunGame(testsupport::TempDir("coin-up-no-reward"), 1300, args + " --ads no-reward");
    EXPECT_EQ(ButtonsOf(unrewarded), (Buttons{"CoinUpAndNextButton", "NoThanksButton"}));
    EXPECT_EQ(unrewarded["ui"]["points_shown"], plain);
    EXPECT_EQ(unrewarded["ads"]["rewarded_shown"], 1);
    EXPECT_EQ(unrewarded["save"]["points"], 0);
}

TEST(StageResultsTest, FiveLossesCountingRestartsOfferTheSkipWhoseRewardMovesOnAndPaysNothing) {
    const std::string args = "--stage 0 --input " + Script("stage1_five_losses_then_skip.txt");
    auto at = RunStoppedAt("five-losses", {310, 520, 1450}, args);
    EXPECT_EQ(at[0]["ui"]["panel"], "pause");
    EXPECT_EQ(ButtonsOf(at[0]),
              (Buttons{"ButtonRestart", "ButtonTitle", "ButtonMusic", "ButtonEffects"}));
    EXPECT_EQ(at[1]["stage"]["lose_count"], 4);  // four restarts
    EXPECT_EQ(at[1]["ui"]["panel"], "none");
    EXPECT_EQ(at[2]["stage"]["lose_count"], 5);
    EXPECT_EQ(at[2]["ui"]["panel"], "lose");
    EXPECT_EQ(at[2]["ui"]["lose_pattern"], "Skip");
    EXPECT_EQ(ButtonsOf(at[2]), (Buttons{"ButtonRetry", "ButtonReturnSkip"}));

    const std::string dir = testsupport::TempDir("five-losses-end");
    json end = RunGame(dir, 2000, args);
    EXPECT_EQ(end["ads"]["rewarded_shown"], 1);
    EXPECT_EQ(end["stage"]["lose_count"], 0);  // a new stage
    EXPECT_EQ(end["ui"]["panel"], "none");
    EXPECT_TRUE(fs::exists(dir + "/ihtmlgw"));  // paying 0 still saves the points
    json saved = SavedOnDisk(dir);
    EXPECT_EQ(saved["stage"], 1);
    EXPECT_EQ(saved["points"], 0);
}

TEST(StageResultsTest, FourLossesOfferOnlyTheRetry) {
    // The same run without the last restart: the fourth loss is not enough.
    std::string script = testsupport::ReadFile(Script("stage1_five_losses_then_skip.txt"));
    script.replace(script.find("480 tap ButtonStop"), 18, "#");
    script.replace(script.find("510 tap ButtonRestart"), 21, "#");
    const std::string dir = testsupport::TempDir("four-losses");
    testsupport::WriteFile(dir + "/script.txt", script);
    json r = RunGame(dir, 1450, "--stage 0 --input " + dir + "/script.txt");
    EXPECT_EQ(r["stage"]["lose_count"], 4);
    EXPECT_EQ(r["ui"]["lose_pattern"], "Default");
    EXPECT_EQ(ButtonsOf(r), Buttons{"ButtonRetry"});
}

TEST(StageResultsTest, TheScheduledAdBetweenStagesLeadsOnOrBackOrToTheErrorScene) {
    // Stage 3's ad is an interstitial, stage 7's a rewarded one (the bundled
    // schedule); both are left without the coin-up.
    const struct {
        const char* what;
        std::string args;
        const char* scene;
        int savedStage, savedPoints, interstitials, rewarded;
        const char* panel;
    } cases[] = {
        {"interstitial", "--stage 2 --input " + Script("stage3_no_thanks.txt"), "main", 1, 100, 1,
         0, "none"},
        {"failed interstitial", "--stage 2 --ads fail --input " + Script("stage3_no_thanks.txt"),
         "ErrorScene", 0, 0, 0, 0, "none"},
        {"rewarded, watched", "--stage 6 --input " + Script("stage7_no_thanks_rewarded_ad.txt"),
         "main", 1, 100, 0, 1, "none"},
        // Closed unrewarded: back on the panel, its buttons again, nothing paid.
        {"rewarded, closed early",
         "--stage 6 --ads no-reward --input " + Script("stage7_no_thanks_rewarded_ad.txt"), "main",
         0, 0, 0, 1, "win"},
    };
    for (const auto& c : cases) {
        const std::string dir = testsupport::TempDir("between-stages");
        json r = RunGame(dir, 1500, c.args);
        EXPECT_EQ(r["scene"], c.scene) << c.what;
        EXPECT_EQ(r["ui"]["panel"], c.panel) << c.what;
        if (r["scene"] == "main") {
            EXPECT_EQ(r["ads"]["interstitial_shown"], c.interstitials) << c.what;
            EXPECT_EQ(r["ads"]["rewarded_shown"], c.rewarded) << c.what;
        }
        if (std::string(c.panel) == "win") {
            EXPECT_EQ(ButtonsOf(r), (Buttons{"CoinUpAndNextButton", "NoThanksButton_Reward"}));
            EXPECT_EQ(r["layers"][0], "LayerStage");
        }
        json saved = SavedOnDisk(dir);
        EXPECT_EQ(saved["stage"], c.savedStage) << c.what;
        EXPECT_EQ(saved["points"], c.savedPoints) << c.what;
    }
}

TEST(StageResultsTest, TheReviewPromptOpensOnceOnTheReviewStageAndNeverAgainAfterARestart) {
    // A host whose settings name stage 1 as the review stage.
    const std::string host = testsupport::TempDir("review-host");
    fs::create_directories(host + "/hoseplay");
    for (auto& entry : fs::directory_iterator(kBundledHost))
        fs::copy(entry.path(), host + "/hoseplay/" + entry.path().filename().string());
    json settings = BundledSettings();
    settings["review_stage"] = 1;
    testsupport::WriteFile(host + "/hoseplay/setting_104.json", settings.dump());
    const std::string hostArg = "--settings-host file://" + host;

    auto layers = [](const json& r) { return r["layers"].get<Buttons>(); };
    auto has = [](const Buttons& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    const std::string args = hostArg + " --input " + Script("stage1_win_from_title_review_no.txt");
    json asking = RunGame(testsupport::TempDir("review-asking"), 690, args);
    EXPECT_TRUE(has(layers(asking), "LayerReview"));
    EXPECT_EQ(asking["save"]["reviewed"], true);  // saved before the answer

    const std::string dir = testsupport::TempDir("review");
    json answered = RunGame(dir, 800, args);
    EXPECT_FALSE(has(layers(answered), "LayerReview"));
    EXPECT_EQ(ButtonsOf(answered), Buttons{"NextButton"});
    // Next run, the same stage won again: no prompt.
    json again = RunGame(dir, 700, hostArg + " --stage 0 --input " + Script("stage1_win.txt"));
    EXPECT_EQ(again["stage"]["win"], true);
    EXPECT_FALSE(has(layers(again), "LayerReview"));
    EXPECT_EQ(again["save"]["reviewed"], true);
    // The bundled review stage is a later one: winning stage 1 asks nothing.
    json bundled = RunGame(testsupport::TempDir("review-bundled"), 690,
                           "--input " + Script("stage1_win_from_title_review_no.txt"));
    EXPECT_FALSE(has(layers(bundled), "LayerReview"));
    EXPECT_EQ(bundled["save"]["reviewed"], false);
}

TEST(StageResultsTest, BackToTheTitleFromThePausePanelLeadsIntoAWorkingStage) {
    const std::string args = "--stage 0 --input " + Script("stage1_pause_to_title_and_back.txt");
    auto at = RunStoppedAt("pause-title", {340, 700}, args);
    EXPECT_EQ(at[0]["layers"], json::array({"LayerTitle"}));
    EXPECT_EQ(at[0]["title"]["state"], "WAIT_INPUT");
    EXPECT_EQ(at[1]["stage"]["state"], "Game");
    EXPECT_EQ(at[1]["stage"]["remain_water"], at[1]["stage"]["max_water"]);
    EXPECT_EQ(at[1]["stage"]["lose_count"], 0);  // the title's start is a fresh stage
    EXPECT_EQ(at[1]["ui"]["panel"], "none");
    EXPECT_EQ(at[1]["log"]["errors"], 0);
}

TEST(StageResultsTest, TheBackKeyPausesPlayAndIsIgnoredOnThePausePanel) {
    const std::string dir = testsupport::TempDir("back-key");
    testsupport::WriteFile(dir + "/script.txt", "300 back\n340 back\n");
    json r = RunGame(dir, 400, "--stage 0 --input " + dir + "/script.txt");
    EXPECT_EQ(r["stage"]["state"], "Stop");
    EXPECT_EQ(r["ui"]["panel"], "pause");
    EXPECT_EQ(r["layers"][0], "LayerStage");
}

TEST(StageResultsTest, AStageLeftIdleGetsAnInterstitialWhoseFailureIsIgnored) {
    // The bundled settings' game_timeout_ad_sec is 30: play starts at about
    // 4 s, so by 40 s one interstitial has been shown and closed.
    json shown = RunGame(testsupport::TempDir("idle"), 2400, "--stage 0");
    EXPECT_EQ(shown["ads"]["interstitial_shown"], 1);
    EXPECT_EQ(shown["stage"]["state"], "Game");
    json failed = RunGame(testsupport::TempDir("idle-fail"), 2400, "--stage 0 --ads fail");
    EXPECT_EQ(failed["scene"], "main");
    EXPECT_EQ(failed["stage"]["state"], "Game");
    EXPECT_EQ(failed["ui"]["ad_in_progress"], false);
    // Before the timeout, nothing.
    json early = RunGame(testsupport::TempDir("idle-early"), 1800, "--stage 0");
    EXPECT_EQ(early["ads"]["interstitial_shown"], 0);
}

TEST(StageResultsTest, ThePausePanelCarriesTheSoundSwitchesAndTheyHoldAfterARestart) {
    const std::string dir = testsupport::TempDir("pause-switches");
    json paused = RunGame(dir, 360, "--stage 0 --input " + Script("stage1_pause_effects_off.txt"));
    EXPECT_EQ(paused["ui"]["panel"], "pause");
    EXPECT_EQ(ButtonsOf(paused),
              (Buttons{"ButtonRestart", "ButtonTitle", "ButtonMusic", "ButtonEffects"}));
    EXPECT_EQ(paused["comfort"]["effects_on"], false);
    EXPECT_EQ(paused["comfort"]["music_on"], true);
    EXPECT_EQ(RunGame(dir, 120, "")["comfort"]["effects_on"], false);
}
