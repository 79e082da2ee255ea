// Online settings: parsing with defaults, the weighted draw, the ad schedule,
// the bundled document, and the download states over file:// and HTTP.
#include "game/data/SettingOnlineData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Assets.h"
#include "engine/platform/BuiltinResources.h"
#include "engine/web/Url.h"
#include "engine/web/WebService.h"
#include "game/data/CharList.h"
#include "game/data/StageDefList.h"
#include "support/LoopbackServer.h"
#include "support/RunBinary.h"
#include "support/SceneFrame.h"

using game::SettingOnlineData;
using AD = game::AD_TYPE;
using STATE = SettingOnlineData::STATE;
using namespace std::chrono_literals;

namespace {

// Returns a value, so it can't use a fatal ASSERT. A failed parse is recorded with its text, and
// the caller goes on with a default document instead of reading an empty optional.
SettingOnlineData::SETTING_DATA ParseOrDie(const std::string& json) {
    auto d = SettingOnlineData::Parse(json);
    EXPECT_TRUE(d) << json;
    return d.value_or(SettingOnlineData::SETTING_DATA{});
}

}  // namespace

TEST(DataSettingOnlineData, AnEmptyDocumentGivesEveryDefault) {
    auto d = ParseOrDie("{}");
    EXPECT_EQ(d.mode, "");
    EXPECT_EQ(d.version_android, "");
    EXPECT_EQ(d.stage_point, 50);
    EXPECT_EQ(d.one_guage_point, 50);
    EXPECT_EQ(d.one_bonus_point, 50);
    EXPECT_EQ(d.perfect_point, 1000);
    EXPECT_EQ(d.gacha_price, 1000);
    EXPECT_FLOAT_EQ(d.ad_bonus_mag, 10.0f);
    EXPECT_EQ(d.ad_delay, 1);
    EXPECT_EQ(d.review_stage, 29);
    EXPECT_EQ(d.game_timeout_ad_sec, 30);
    EXPECT_TRUE(d.gacha.empty() && d.normal.empty() && d.bonus_stage_info.empty());
    // Without ad fields in the document no stage shows an ad, so ads have to be switched on by the
    // settings.
    for (int n = 0; n < 200; ++n) EXPECT_EQ(SettingOnlineData::StageAdType(d, n), AD::None);
}

// One bad field costs only itself: the fields around it are still read, and an unknown name is
// passed over.
TEST(DataSettingOnlineData, FieldsByNameWithWrongTypesKeepingDefaults) {
    auto d = ParseOrDie(R"({
        "mode": "release", "version_android": "1.0.6", "stage_point": 70, "perfect_point": 2.0,
        "ad_bonus_mag": 2, "gacha_price": "cheap", "review_stage": 1e12, "unknown": [1],
        "gacha": [{"phase": 1, "uniq_key": "A", "weight": 5, "type": "rare"}, 3, {"uniq_key": "B"}],
        "normal": [{"uniq_key": "C", "price": 300}],
        "bonus_stage_info": [{"stage_name": "BONUS01", "spawn_count": 4}]})");
    EXPECT_EQ(d.mode, "release");
    EXPECT_EQ(d.version_android, "1.0.6");
    EXPECT_EQ(d.stage_point, 70);
    EXPECT_EQ(d.perfect_point, 2);  // a whole number written with a fraction part
    EXPECT_FLOAT_EQ(d.ad_bonus_mag, 2.0f);
    EXPECT_EQ(d.gacha_price, 1000);
    EXPECT_EQ(d.review_stage, 29);  // out of range
    // The bare 3 in the list is dropped, not turned into a blank entry, so "B" follows "A"
    // directly at index 1.
    ASSERT_EQ(d.gacha.size(), 2u);
    EXPECT_EQ(d.gacha[0].phase, 1);
    EXPECT_EQ(d.gacha[0].type, "rare");
    EXPECT_EQ(d.gacha[1].uniq_key, "B");
    EXPECT_EQ(d.gacha[1].weight, 0);
    ASSERT_EQ(d.normal.size(), 1u);
    EXPECT_EQ(d.normal[0].price, 300);
    ASSERT_EQ(d.bonus_stage_info.size(), 1u);
    // The entry gives only a name and a count, so both times are the defaults of a list entry.
    EXPECT_FLOAT_EQ(d.bonus_stage_info[0].first_cool_time, 2.5f);
    EXPECT_FLOAT_EQ(d.bonus_stage_info[0].cool_time, 5.0f);
    EXPECT_EQ(d.bonus_stage_info[0].spawn_count, 4);

    // The top level has to be an object: "[]" and "null" are valid JSON and still give no
    // settings.
    for (const char* bad : {"", "plain text", "[]", "\"1.0.5\"", "null", "{\"mode\": "})
        EXPECT_FALSE(SettingOnlineData::Parse(bad)) << bad;
}

TEST(DataSettingOnlineData, WeightedDrawWalksEligibleEntriesInOrder) {
    std::vector<SettingOnlineData::GACHA> g = {
        {0, "A", 1, ""}, {1, "LATE", 100, ""}, {0, "B", 3, ""}, {0, "NEG", -5, ""}};
    // An entry counts once the asked phase has reached its own, and a negative weight counts as 0.
    // Phase 0 gives 1 + 3 = 4, and phase 1 adds the 100 of "LATE" for 104.
    EXPECT_EQ(SettingOnlineData::GachaTotalWeight(g, 0), 4);
    EXPECT_EQ(SettingOnlineData::GachaTotalWeight(g, 1), 104);
    // Each entry owns as many draws as its weight, in list order: "A" has draw 0 and "B" has 1 to
    // 3. Draw 4 equals the total, so it lies past the last entry and finds nothing.
    const std::pair<int, const char*> draws[] = {{0, "A"}, {1, "B"}, {2, "B"}, {3, "B"}};
    for (auto [draw, key] : draws)
        EXPECT_EQ(SettingOnlineData::PickGacha(g, 0, draw)->uniq_key, key) << draw;
    EXPECT_EQ(SettingOnlineData::PickGacha(g, 0, 4), nullptr);
    // In phase 1 "LATE" stands between "A" and "B", so draw 1 now falls to it.
    EXPECT_EQ(SettingOnlineData::PickGacha(g, 1, 1)->uniq_key, "LATE");

    // In phase 0 the total here is 0, as "A" weighs nothing and "B" waits for phase 2. RandomGacha
    // must then return null, since there is no draw to make.
    std::vector<SettingOnlineData::GACHA> zero = {{0, "A", 0, ""}, {2, "B", 9, ""}};
    engine::Scene scene{"gacha"};
    auto* s = scene.CreateRoot("SystemCore")->AddComponent<SettingOnlineData>();
    EXPECT_EQ(s->RandomGacha(0), nullptr);  // no settings yet
    s->data = SettingOnlineData::SETTING_DATA{};
    s->data->gacha = zero;
    EXPECT_EQ(s->RandomGacha(0), nullptr);
    s->data->gacha = g;
    int a = 0, b = 0;
    for (int i = 0; i < 2000; ++i) {
        const auto* pick = s->RandomGacha(0);
        ASSERT_NE(pick, nullptr);
        ASSERT_EQ(pick->phase, 0);
        (pick->uniq_key == "A" ? a : b)++;
    }
    // About 500 "A" and 1500 "B" are expected. The two bounds allow 301 to 666 "A", more than
    // eight standard deviations either way, so chance alone practically never fails this.
    EXPECT_GT(b, 2 * a);  // 3 : 1
    EXPECT_GT(a, 300);
}

TEST(DataSettingOnlineData, AdScheduleByStageNumber) {
    SettingOnlineData::SETTING_DATA d;
    d.first_ad_stage = 3;
    d.ad_delay = 1;
    d.next_ad_interstitial = 2;
    d.next_ad_reword = 1;
    // From stage 3 on, an ad comes every ad_delay + 1 = 2 stages: 3, 5, 7, 9. These ads run
    // through a cycle of two interstitials and one reword. Stage 7 is ad (7 - 3) / 2 = 2, counted
    // from 0, hence the reword, and stage 9 starts the cycle again.
    const AD expected[] = {AD::None, AD::None,         AD::None, AD::Interstitial,
                           AD::None, AD::Interstitial, AD::None, AD::Reword,
                           AD::None, AD::Interstitial};
    for (int n = 0; n < 10; ++n) EXPECT_EQ(SettingOnlineData::StageAdType(d, n), expected[n]) << n;

    d.ad_delay = 0;  // every stage from the first ad stage on
    for (int n = 3; n < 30; ++n) EXPECT_NE(SettingOnlineData::StageAdType(d, n), AD::None) << n;
    // With an ad on every stage, stage 5 is ad number 2 and takes the reword place that stage 7
    // had before.
    EXPECT_EQ(SettingOnlineData::StageAdType(d, 5), AD::Reword);
    d.ad_delay = 2;  // every third stage
    for (int n = 3; n < 30; ++n)
        EXPECT_EQ(SettingOnlineData::StageAdType(d, n) != AD::None, (n - 3) % 3 == 0) << n;
    // With both counts at 0 the cycle has no length, so even the first ad stage must give None
    // rather than divide by it.
    d.next_ad_interstitial = 0;
    d.next_ad_reword = 0;
    EXPECT_EQ(SettingOnlineData::StageAdType(d, 3), AD::None);
    d.next_ad_reword = 1;
    d.first_ad_stage = 100;
    EXPECT_EQ(SettingOnlineData::StageAdType(d, 99), AD::None);
    EXPECT_EQ(SettingOnlineData::StageAdType(d, 100), AD::Reword);
    // No overflow at the top: INT_MAX - 100 is a multiple of the period 3.
    EXPECT_EQ(SettingOnlineData::StageAdType(d, INT_MAX), AD::Reword);
    // One stage lower leaves a remainder of 2 in the period of 3, so no ad is due.
    EXPECT_EQ(SettingOnlineData::StageAdType(d, INT_MAX - 1), AD::None);
}

// Checks the shipped settings against the other shipped data, so a renamed character or a new boss
// map without its settings shows up here.
TEST(DataSettingOnlineData, TheBundledDocumentFitsTheGame) {
    // A file that can't be opened leaves the text empty, and ParseOrDie then reports the failure.
    std::ifstream in(engine::AssetPath("host/hoseplay/setting_104.json"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto d = ParseOrDie(text);
    EXPECT_EQ(d.version_android, "1.0.5");
    EXPECT_NE(d.mode, "release");
    EXPECT_GT(d.next_ad_interstitial + d.next_ad_reword, 0);

    engine::Scene scene{"bundled"};
    auto* chars = scene.CreateRoot("SystemCore")->AddComponent<game::CharList>();
    ASSERT_TRUE(chars->Create(engine::BuiltinResources::Load("char/char_list2")->text));
    ASSERT_FALSE(d.gacha.empty());
    ASSERT_FALSE(d.normal.empty());
    for (const auto& g : d.gacha) {
        EXPECT_GE(chars->FindCharInfoIndex(g.uniq_key), 0) << g.uniq_key;
        // An entry with weight 0 could never be drawn.
        EXPECT_GT(g.weight, 0);
    }
    for (const auto& n : d.normal) EXPECT_GE(chars->FindCharInfoIndex(n.uniq_key), 0) << n.uniq_key;

    std::set<std::string> bonus;
    for (const auto& b : d.bonus_stage_info) bonus.insert(b.stage_name);
    for (int i = 0; i < game::StageDefList::GetStageNum(); ++i) {
        const std::string name = game::StageDefList::GetStageMapName(i);
        // Checked one way only: each boss map needs a bonus entry, while an entry without a map
        // passes.
        if (game::StageDefList::IsBossMapName(name)) {
            EXPECT_TRUE(bonus.count(name)) << name;
        }
    }
}

namespace {

// Drives one component frame by frame against a local server or a temporary folder. The tests
// start a download, run frames and watch the state change.
class DataSettingDownloadTest : public testing::Test {
  protected:
    void SetUp() override {
        // Time and the queue of posted work are shared by the whole process, so each test starts
        // them afresh.
        engine::Time::Reset();
        engine::MainThread::Clear();
        dir = testsupport::TempDir("settings-host");
        auto& r = server.Routes();
        r.Get("/ok/hoseplay/setting_104.json", [](const auto&, auto& res) {
            res.set_content(R"({"version_android": "1.0.6"})", "application/json");
        });
        r.Get("/empty/hoseplay/setting_104.json",
              [](const auto&, auto& res) { res.set_content("", "application/json"); });
        r.Get("/html/hoseplay/setting_104.json",
              [](const auto&, auto& res) { res.set_content("<html>down</html>", "text/html"); });
        // The body would parse well, so the status alone has to make this download fail.
        r.Get("/gone/hoseplay/setting_104.json", [](const auto&, auto& res) {
            res.status = 500;
            res.set_content(R"({"version_android": "1.0.5"})", "application/json");
        });
        server.Start();
        settings = scene.CreateRoot("SystemCore")->AddComponent<SettingOnlineData>();
    }
    void TearDown() override {
        // The service stops before the queue is cleared, so work it posted up to then is dropped
        // with the rest and can't reach the next test.
        engine::WebService::Shutdown();
        engine::MainThread::Clear();
        std::filesystem::remove_all(dir);
    }
    void Frame() { testsupport::RunPostedWorkAndFrame(scene); }
    // StartDownload only notes the request, and the first frame moves it on to waiting. Frames
    // then run until the component is ready or in error, at most 3000 with a pause of 1 ms after
    // each. If time runs out, the unfinished state is returned and the caller's comparison fails.
    STATE Run(const std::string& url) {
        settings->StartDownload(url);
        EXPECT_EQ(settings->state, STATE::DL_FILE);
        Frame();
        EXPECT_EQ(settings->state, STATE::DL_FILE_WAIT);
        for (int i = 0; i < 3000 && !settings->IsReady() && !settings->IsError(); ++i) {
            Frame();
            std::this_thread::sleep_for(1ms);
        }
        return settings->state;
    }
    std::string FileHost(const std::string& body) {
        std::filesystem::create_directories(dir + "/hoseplay");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before its URL is handed back.
        std::ofstream(dir + "/hoseplay/setting_104.json") << body;
        return engine::Url::FromPath(dir) + "/hoseplay/setting_104.json";
    }

    testsupport::LoopbackServer server;
    std::string dir;
    // Declared after the server, so the scene and its components are destroyed first.
    engine::Scene scene{"settings"};
    // Owned by the scene. A test may point it at another component, and Run works on whichever is
    // set.
    SettingOnlineData* settings = nullptr;
};

}  // namespace

TEST_F(DataSettingDownloadTest, BundledHostOverFileUrlFinishes) {
    EXPECT_EQ(settings->state, STATE::NONE);
    EXPECT_EQ(Run(engine::Url::FromPath(engine::AssetPath("host")) + "/hoseplay/setting_104.json"),
              STATE::FINISH);
    ASSERT_TRUE(settings->data);
    EXPECT_EQ(settings->data->version_android, "1.0.5");
    // The text as received is kept beside the parsed data.
    EXPECT_FALSE(settings->setting_json.empty());
}

TEST_F(DataSettingDownloadTest, HttpBodyParsesOnTheTickAfterItArrives) {
    settings->StartDownload(server.Url("/ok/hoseplay/setting_104.json"));
    Frame();
    // Run would go on to the final state, so this loop stops as soon as the waiting ends. The
    // pause comes before the frame, so that nothing happens between the last frame and the check
    // below.
    for (int i = 0; i < 3000 && settings->state == STATE::DL_FILE_WAIT; ++i) {
        std::this_thread::sleep_for(1ms);
        Frame();
    }
    // The body came in the frame's coroutine phase, after the tick: parsed on the next one.
    EXPECT_EQ(settings->state, STATE::DL_FILE_END);
    EXPECT_FALSE(settings->data);
    Frame();
    EXPECT_EQ(settings->state, STATE::FINISH);
    ASSERT_TRUE(settings->data);
    EXPECT_EQ(settings->data->version_android, "1.0.6");
}

TEST_F(DataSettingDownloadTest, FailuresEndInError) {
    const std::string urls[] = {
        server.Url("/empty/hoseplay/setting_104.json"),
        server.Url("/html/hoseplay/setting_104.json"),
        server.Url("/gone/hoseplay/setting_104.json"),
        server.Url("/missing/hoseplay/setting_104.json"),
        "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) +
            "/hoseplay/setting_104.json",
        FileHost(""),
        FileHost("not json at all"),
        engine::Url::FromPath(dir) + "/nothing/hoseplay/setting_104.json",
    };
    for (const auto& url : urls) {
        scene.CreateRoot("Other");
        // A new component for each URL, so no state or data from the previous failure carries
        // over.
        settings = scene.CreateRoot("Fresh")->AddComponent<SettingOnlineData>();
        EXPECT_EQ(Run(url), STATE::ERROR) << url;
        // A failure must leave no settings at all, not a set of defaults that looks like a real
        // download.
        EXPECT_FALSE(settings->data) << url;
    }
}
