// Leaving the game (focus lost, minimised, a script's `leave`) stops it in
// place: no fixed step, no Update, no coroutine, no main-thread work, no
// time, a held sound device; coming back carries on from exactly there.
#include "engine/app/FocusPause.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/RunBinary.h"

using namespace engine;

namespace {

struct Ticks : Component {
    inline static int fixed = 0, updates = 0, late = 0;
    inline static double waitedAt = -1;
    void Start() override { StartCoroutine(Wait()); }
    void FixedUpdate() override { fixed++; }
    void Update() override { updates++; }
    void LateUpdate() override { late++; }
    Coroutine Wait() {
        co_await WaitSeconds(1.0f);
        waitedAt = Time::GameTime();
    }
};

class FocusPauseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Ticks::fixed = Ticks::updates = Ticks::late = 0;
        Ticks::waitedAt = -1;
        SceneManager::Register(
            "focus-test", [](Scene& scene) { scene.CreateRoot("Ticker")->AddComponent<Ticks>(); });
        dir = testsupport::TempDir("focus");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A headless app driven by `script`.
    std::unique_ptr<App> Start(const std::string& script) {
        testsupport::WriteFile(dir + "/script.txt", script);
        Options options;
        options.headless = true;
        options.dataDir = dir;
        options.inputPath = dir + "/script.txt";
        auto app = std::make_unique<App>(options, "focus-test");
        std::string error;
        EXPECT_TRUE(app->Start(error)) << error;
        return app;
    }

    std::string dir;
};

}  // namespace

TEST_F(FocusPauseTest, WhileLeftFramesCountButNothingOfTheGameRunsOrTimes) {
    auto app = Start("31 leave\n31 leave\n91 return\n");
    for (int i = 0; i < 30; ++i) app->Frame();
    const int fixed = Ticks::fixed, updates = Ticks::updates, late = Ticks::late;
    const double game = Time::GameTime(), unscaled = Time::UnscaledTime();
    EXPECT_GT(fixed, 0);
    EXPECT_FALSE(FocusPause::IsLeft());

    int posted = 0;
    for (int i = 0; i < 60; ++i) {  // frames 31..90: left (twice over, once acted on)
        if (i == 10) MainThread::Post([&] { posted++; });
        app->Frame();
        EXPECT_TRUE(FocusPause::IsLeft());
        EXPECT_TRUE(Mixer::DevicePaused());
    }
    EXPECT_EQ(Time::FrameCount(), 90);
    EXPECT_EQ(Ticks::fixed, fixed);
    EXPECT_EQ(Ticks::updates, updates);
    EXPECT_EQ(Ticks::late, late);
    EXPECT_EQ(Time::GameTime(), game);
    EXPECT_EQ(Time::UnscaledTime(), unscaled);
    EXPECT_EQ(Ticks::waitedAt, -1) << "a 1 s wait started at 0 s must still be waiting at 0.5 s";
    EXPECT_EQ(posted, 0) << "main-thread work waits for the return";

    app->Frame();  // frame 91: back, and this frame runs
    EXPECT_FALSE(FocusPause::IsLeft());
    EXPECT_FALSE(Mixer::DevicePaused());
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(Ticks::updates, updates + 1);
    EXPECT_NEAR(Time::GameTime(), game + 1.0 / 60, 1e-9);
    // The wait of 1 s ends at 1 s of game time, 60 frames later than without the leave.
    while (Ticks::waitedAt < 0 && Time::FrameCount() < 200) app->Frame();
    EXPECT_EQ(Time::FrameCount(), 61 + 60);
    EXPECT_NEAR(Ticks::waitedAt, 61.0 / 60, 1e-9);
    app->Finish();
}

TEST_F(FocusPauseTest, ANewRunStartsBackAndReturnWithoutLeaveDoesNothing) {
    FocusPause::Leave();
    auto app = Start("2 return\n");
    EXPECT_FALSE(FocusPause::IsLeft()) << "the app's start resets what a last run left";
    app->Frame();
    app->Frame();
    EXPECT_FALSE(FocusPause::IsLeft());
    EXPECT_EQ(Ticks::updates, 2);
    app->Finish();
}
