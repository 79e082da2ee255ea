// The sound switch pair: on the title in the whole game (a tap flips one, the
// game saves it, the next start on the same data folder has it so), and on a
// canvas of its own, as the pause panel holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "content/screens/SoundSwitches.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundSwitches.h"
#include "support/AppStateTest.h"
#include "support/RunBinary.h"
#include "support/SceneFrame.h"

using nlohmann::json;
using testsupport::RunHoseplay;

namespace {

// The report after a headless run on `dir`, with `script` (none: "").
json RunGame(const std::string& dir, const std::string& script, int frames = 200) {
    std::string input;
    if (!script.empty()) {
        testsupport::WriteFile(dir + "/script.txt", script);
        input = " --input " + dir + "/script.txt";
    }
    auto r = RunHoseplay("--headless --report - --data-dir " + dir + " --frames " +
                         std::to_string(frames) + input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    json report = json::parse(r.out, nullptr, false);
    EXPECT_TRUE(report.is_object()) << r.out;
    return report.is_object() ? report : json::object();
}

}  // namespace

TEST(TitleSoundSwitchesTest, EffectsTurnedOffOnTheTitleAreStillOffAfterARestart) {
    const std::string dir = testsupport::TempDir("title-switches");
    json first = RunGame(dir, "150 tap ButtonEffects\n");
    EXPECT_EQ(first["layers"], json::array({"LayerTitle"})) << "the tap starts nothing";
    EXPECT_EQ(first["comfort"],
              json({{"music_on", true}, {"effects_on", false}, {"paused", false}}));
    EXPECT_EQ(first["log"]["errors"], 0);

    json second = RunGame(dir, "", 60);
    EXPECT_EQ(second["comfort"]["effects_on"], false);
    EXPECT_EQ(second["comfort"]["music_on"], true);

    // Music too; and a second tap (after the shared click lock) turns it back on.
    json third = RunGame(dir, "150 tap ButtonMusic\n170 tap ButtonEffects\n");
    EXPECT_EQ(third["comfort"]["music_on"], false);
    EXPECT_EQ(third["comfort"]["effects_on"], true);
    json fourth = RunGame(dir, "", 60);
    EXPECT_EQ(fourth["comfort"]["music_on"], false);
    EXPECT_EQ(fourth["comfort"]["effects_on"], true);
    std::filesystem::remove_all(dir);
}

TEST(TitleSoundSwitchesTest, ADamagedSwitchesFileStartsWithBothOnAndAWarning) {
    const std::string dir = testsupport::TempDir("title-switches-bad");
    testsupport::WriteFile(dir + "/sound_switches.json", "{\"music_on\": ");
    json report = RunGame(dir, "", 60);
    EXPECT_EQ(report["comfort"]["music_on"], true);
    EXPECT_EQ(report["comfort"]["effects_on"], true);
    EXPECT_EQ(report["log"]["warnings"], 1);
    EXPECT_EQ(testsupport::ReadFile(dir + "/sound_switches.json"), "{\"music_on\": ")
        << "kept as it is until the player flips a switch";
    std::filesystem::remove_all(dir);
}

namespace {

class SoundSwitchPairTest : public testsupport::AppStateTest {
  protected:
    void SetUp() override {
        dir = testsupport::TempDir("switch-pair");
        engine::Application::SetPersistentDataPath(dir);
        engine::Time::Reset();
        engine::Node* core = scene.CreateRoot("SystemCore");
        core->AddComponent<game::GlobalObject>();
        game::SoundBank::Install(*core);
        switches = core->AddComponent<game::SoundSwitches>();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Frame() { testsupport::RunSceneFrame(scene, 1.0 / 60); }
    engine::Node* Button(const char* path) { return scene.Find(path); }
    engine::Color Fill(const char* path) {
        return Button(path)->GetComponent<engine::Image>()->color;
    }

    std::string dir;
    engine::Scene scene{"switch-pair"};
    game::SoundSwitches* switches = nullptr;
};

}  // namespace

// The pause panel's case: the pair on a canvas of its own. Both pairs show
// the switches however they were flipped, and a press flips one.
TEST_F(SoundSwitchPairTest, APairOnAnyCanvasFlipsTheSwitchesAndShowsThem) {
    engine::Node* canvas = engine::UiFactory::CreateCanvas(scene, "Panel", 20);
    content::BuildSoundSwitches(canvas, {0.5f, 0.5f}, {0, 0});
    engine::Node* other = engine::UiFactory::CreateCanvas(scene, "Other", 30);
    content::BuildSoundSwitches(other, {0.5f, 0.5f}, {0, 0});
    const char* music = "Panel/SoundSwitches/ButtonMusic";
    const char* effects = "Panel/SoundSwitches/ButtonEffects";
    Frame();
    const engine::Color on = Fill(music);
    EXPECT_EQ(Fill(effects), on);

    Button(effects)->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(switches->EffectsOn());
    EXPECT_TRUE(switches->MusicOn());
    Frame();
    EXPECT_NE(Fill(effects), on);
    EXPECT_EQ(Fill(music), on);
    EXPECT_EQ(Fill("Other/SoundSwitches/ButtonEffects"), Fill(effects)) << "the other pair too";

    switches->ToggleEffects();  // flipped elsewhere
    Frame();
    EXPECT_EQ(Fill(effects), on);
}
