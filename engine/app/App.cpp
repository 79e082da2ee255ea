#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/app/FocusPause.h"
#include "engine/app/Report.h"
#include "engine/app/Samples.h"
#include "engine/app/browser/BrowserBackend.h"
#include "engine/app/headless/HeadlessBackend.h"
#include "engine/app/sdl/SdlBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ads/MobileAds.h"
#include "engine/web/WebService.h"

namespace engine {

App::App(Options options, std::string firstScene)
    : options_(std::move(options)), firstScene_(std::move(firstScene)) {}

App::~App() {
    if (!finished_) Finish();
}

std::string App::DataDir(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    std::string path;
    if (char* pref = SDL_GetPrefPath("hoseplay", "hoseplay")) {
        path = pref;
        SDL_free(pref);
    }
    return path.empty() ? std::string("hoseplay-data") : path;
}

bool App::Start(std::string& error) {
    CommandLine::SetCurrent(options_);
    Time::Reset();
    Input::Reset();
    FocusPause::Reset();
    Application::ResetQuit();
    Log::ResetCounts();
    if (!options_.logPath.empty() && !Log::OpenFile(options_.logPath)) {
        error = "could not open the log file '" + options_.logPath + "'";
        return false;
    }

    std::string dataDir = DataDir(options_);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (!std::filesystem::is_directory(dataDir)) {
        error = "the data folder '" + dataDir + "' does not exist and can't be made";
        return false;
    }
    // Absolute, so that paths the game builds from it (folder + "/" + name) mean
    // the same file whatever the current folder is.
    Application::SetPersistentDataPath(
        std::filesystem::absolute(dataDir, ec).lexically_normal().string());
    // Before anything saves: what killed writes left behind goes.
    if (int stale = DataFolder::SweepStaleTemporaries())
        Log::Info("DataFolder: removed " + std::to_string(stale) +
                  " temporary files that interrupted saves left behind");

    // Headless runs are reproducible: the seed defaults to 0. A window run
    // without --seed plays differently each time.
    unsigned long long seed = options_.seed.value_or(
        options_.headless
            ? 0ull
            : (unsigned long long)std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Global().Seed(seed);

    if (!options_.inputPath.empty()) {
        InputScriptParse parsed = InputScript::Load(options_.inputPath);
        if (!parsed.ok) {
            error = "input script " + options_.inputPath + ": " + parsed.error;
            return false;
        }
        script_.emplace(std::move(parsed.events));
    }

    Application::SetHeadless(options_.headless);
    int w = options_.screenWidth, h = options_.screenHeight;
#ifdef __EMSCRIPTEN__
    // The page always draws on its canvas; headless there means reproducible.
    backend_ = w ? std::make_unique<BrowserBackend>(options_.headless, w, h)
                 : std::make_unique<BrowserBackend>(options_.headless);
#else
    if (options_.headless)
        backend_ =
            w ? std::make_unique<HeadlessBackend>(w, h) : std::make_unique<HeadlessBackend>();
    else
        backend_ = w ? std::make_unique<SdlBackend>(w, h) : std::make_unique<SdlBackend>();
    // Timed frames cost what they cost in a window, drawing included.
    if (options_.headless && options_.timedFrames)
        static_cast<HeadlessBackend&>(*backend_).DrawEveryFrame(true);
#endif
    if (!backend_->Open(error)) return false;
    Screen::SetSafeInsets(
        {options_.safeTop, options_.safeBottom, options_.safeLeft, options_.safeRight});

    // Sound: a headless run is always silent; a window run uses the sound
    // device when one opens and is silent otherwise. Either way every audio
    // source keeps the same state and timing.
    if (options_.headless) {
        Mixer::OpenSilent();
        Log::Info("Audio: headless run, silent mixer");
    } else {
        std::string why;
        if (Mixer::OpenDevice(why)) {
            Log::Info("Audio: sound device open (driver '" + Mixer::DriverName() + "')");
        } else {
            Mixer::OpenSilent();
            // The one line a player sees about it: a warning reaches the terminal.
            Log::Warning("Audio: " + why + "; the game runs silent");
        }
    }

    Report::Add("frames", [this] { return framesRun_; });
    Report::Add("scene", [] { return SceneManager::CurrentName(); });
    Report::Add("time", [] { return Time::GameTime(); });
    if (options_.timedFrames)
        Report::Add("frame_time", [this] {
            return nlohmann::json{{"frames", timedCount_},
                                  {"mean_ms", timedCount_ ? timedMs_ / timedCount_ : 0.0},
                                  {"slowest_ms", slowestMs_}};
        });
    Report::Add("log", [] {
        return nlohmann::json{{"errors", Log::ErrorCount()}, {"warnings", Log::WarningCount()}};
    });

    std::string scene = options_.sample.empty() ? firstScene_ : Samples::SceneName(options_.sample);
    if (!options_.sample.empty() && !SceneManager::Has(scene)) {
        std::string names;
        for (auto& n : Samples::Names()) names += (names.empty() ? "" : ", ") + n;
        error = "no sample named '" + options_.sample +
                "' (samples: " + (names.empty() ? "none" : names) + ")";
        return false;
    }
    if (!SceneManager::LoadImmediately(scene)) {
        error = "no scene named '" + scene + "'";
        return false;
    }
    return true;
}

namespace {
App::FrameInputFeeder& FrameInputFeederSlot() {
    static App::FrameInputFeeder feeder;
    return feeder;
}
}  // namespace

void App::SetFrameInputFeeder(FrameInputFeeder feeder) {
    FrameInputFeederSlot() = std::move(feeder);
}

void App::StopHelperThreads() {
    WebService::StopWorker();
    ads::MobileAds::StopThread();
}

void App::Frame() {
    const auto begin = std::chrono::steady_clock::now();
    const double delta = backend_->NextFrameDelta();
    const int frame = Time::FrameCount() + 1;
    Input::BeginFrame();
    backend_->PollEvents();
    if (script_) script_->Apply(frame, Screen::Width(), Screen::Height());
    if (FrameInputFeederSlot()) FrameInputFeederSlot()(frame);
    // Events come first so a focus change acts on this very frame. While the
    // game is left the frame still counts (scripts go by frames) but lasts no
    // time and runs nothing of the game (see FocusPause.h).
    const bool left = FocusPause::IsLeft();
    Time::BeginFrame(left ? 0.0 : delta);
    if (!left) RunGameFrame();

    std::vector<std::string> shots;
    for (auto& [f, path] : options_.screenshots)
        if (f == frame) shots.push_back(path);
    backend_->Present(SceneManager::Current(), shots);
    framesRun_++;
    if (options_.timedFrames && frame >= options_.timedFrames->first &&
        frame <= options_.timedFrames->second) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        timedMs_ += ms;
        slowestMs_ = std::max(slowestMs_, ms);
        timedCount_++;
    }
}

void App::RunGameFrame() {
    // Headless runs are reproducible: web replies land on the frame after their request.
    if (options_.headless) WebService::AwaitInFlight();
    MainThread::RunPending();

    if (Scene* scene = SceneManager::Current()) {
        for (int steps = Time::FixedStepsDue(); steps > 0; --steps) {
            Time::BeginFixedStep();
            scene->FixedUpdate();
            Time::EndFixedStep();
        }
        scene->Update();
        scene->RunCoroutines();
        scene->LateUpdate();
        scene->EndFrame();
    }
    SceneManager::ApplyPendingLoad();
}

bool App::ShouldStop() const {
    if (Application::QuitRequested()) return true;
    return options_.frames >= 0 && framesRun_ >= options_.frames;
}

int App::Finish() {
    if (finished_) return exitCode_;
    finished_ = true;
    if (!options_.reportPath.empty() && !Report::Write(options_.reportPath)) exitCode_ = 1;
    Report::Remove("frames");  // its writer reads this app
    Report::Remove("frame_time");
    SceneManager::Unload();
    // No web thread outlives the app, and no completion reaches a later one.
    WebService::Shutdown();
    MainThread::Clear();
    Mixer::Close();
    if (backend_) backend_->Close();
    Log::OpenFile("");
    return exitCode_;
}

// The page's RunMain is in browser/BrowserMain.cpp: its frames are the browser's.
#ifndef __EMSCRIPTEN__
int RunMain(int argc, char** argv, const std::string& firstScene,
            const ApplyOptions& applyOptions) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = CommandLine::Parse(args);
    if (parsed.showHelp) {
        std::cout << CommandLine::Help();
        return 0;
    }
    if (!parsed.ok || (applyOptions && !applyOptions(parsed.options, parsed.error))) {
        std::cerr << "hoseplay: " << parsed.error << "\n";
        return 2;
    }
    App app(parsed.options, firstScene);
    std::string error;
    if (!app.Start(error)) {
        std::cerr << "hoseplay: " << error << "\n";
        app.Finish();
        return 1;
    }
    while (!app.ShouldStop()) app.Frame();
    return app.Finish();
}
#endif

}  // namespace engine
