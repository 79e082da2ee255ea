// RunMain in the page: the browser owns the loop, so the app lives on the
// heap and each animation frame (emscripten_set_main_loop) runs one of its
// frames. Before the first, the saved data comes out of IndexedDB.
//
// What the page learns (window.*): hoseplayReport (the report, also logged
// as one line "REPORT {...}" when the frames run out), hoseplayExitCode,
// hoseplayError (why the app did not start), hoseplayFrameMs (how long each
// frame's work took, for measurements), hoseplaySavePending() (a save to
// IndexedDB still running).
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/app/App.h"
#include "engine/app/Report.h"
#include "engine/platform/DataFolderSync.h"
#include "engine/web/BrowserFetch.h"

namespace engine {
namespace {

EM_JS(void, hoseplay_publish_report, (const char* json, int exitCode), {
    var text = UTF8ToString(json);
    window.hoseplayReport = JSON.parse(text);
    window.hoseplayExitCode = exitCode;
    console.log("REPORT " + text);
});

EM_JS(void, hoseplay_publish_error, (const char* message, int exitCode), {
    window.hoseplayError = UTF8ToString(message);
    window.hoseplayExitCode = exitCode;
});

EM_JS(void, hoseplay_publish_frame_ms, (double ms),
      { (window.hoseplayFrameMs = window.hoseplayFrameMs || []).push(ms); });

EM_JS(void, hoseplay_offer_save_state, (), {
    window.hoseplaySavePending = function() {
        return _hoseplay_save_pending() != 0;
    };
});

struct PageRun {
    std::unique_ptr<App> app;
    bool started = false;
};

PageRun* gRun = nullptr;  // the page's one run; never freed, as the page never exits

void Stop(int exitCode, const std::string& report) {
    emscripten_cancel_main_loop();
    if (!report.empty()) hoseplay_publish_report(report.c_str(), exitCode);
}

void Tick() {
    PageRun& run = *gRun;
    App& app = *run.app;
    if (!run.started) {
        if (!DataFolderSync::Loaded()) return;
        run.started = true;
        std::string error;
        if (!app.Start(error)) {
            std::cerr << "hoseplay: " << error << std::endl;
            app.Finish();
            hoseplay_publish_error(error.c_str(), 1);
            emscripten_cancel_main_loop();
            return;
        }
    }
    // A reproducible run lands a reply in the frame after its request, as
    // the native one does by waiting; the page can't wait, so it holds the
    // next frame until the browser has the replies.
    if (app.GetOptions().headless && web_detail::TransfersInFlight() > 0) return;

    const double begin = emscripten_get_now();
    app.Frame();
    hoseplay_publish_frame_ms(emscripten_get_now() - begin);

    if (app.ShouldStop()) {
        // What Finish writes to --report, taken before it tears the scene down.
        const std::string report = Report::Build().dump();
        Stop(app.Finish(), report);
    }
}

}  // namespace

int RunMain(int argc, char** argv, const std::string& firstScene,
            const ApplyOptions& applyOptions) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = CommandLine::Parse(args);
    if (parsed.showHelp) {
        std::cout << CommandLine::Help() << std::flush;
        return 0;
    }
    if (!parsed.ok || (applyOptions && !applyOptions(parsed.options, parsed.error))) {
        std::cerr << "hoseplay: " << parsed.error << std::endl;
        hoseplay_publish_error(parsed.error.c_str(), 2);
        return 2;
    }
    gRun = new PageRun;
    gRun->app = std::make_unique<App>(parsed.options, firstScene);

    std::error_code ec;
    std::string dataDir =
        std::filesystem::absolute(App::DataDir(parsed.options), ec).lexically_normal().string();
    while (dataDir.size() > 1 && dataDir.back() == '/') dataDir.pop_back();
    DataFolderSync::StartLoading(dataDir);
    hoseplay_offer_save_state();

    // 0: the browser's own frame rate; true: main() never returns, so what it
    // set up stays alive.
    emscripten_set_main_loop(Tick, 0, true);
    return 0;
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE int hoseplay_save_pending() {
    return engine::DataFolderSync::SavePending() ? 1 : 0;
}

#endif  // __EMSCRIPTEN__
