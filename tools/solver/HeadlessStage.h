#pragma once
// HeadlessStage: the game booting straight into one catalogue stage in this
// process, as `hoseplay --headless --stage N [--input FILE]` does, for the
// tools that play or picture stages. One at a time per process: the app's
// state is the process's.
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/InputScript.h"

namespace game {
class LayerStage;
}

namespace solver {

class HeadlessStage {
  public:
    // `scriptPath` empty: no input. The game's console lines are off while
    // it runs; its error count is kept (engine::Log::ErrorCount).
    HeadlessStage(int stage, unsigned long long seed, const std::string& dataDir,
                  const std::string& scriptPath);
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    bool Started() const { return started_; }
    const std::string& Error() const { return error_; }
    void Frame() { app_->Frame(); }
    int FramesRun() const { return app_->FramesRun(); }
    // The stage layer, null before boot has made it.
    static game::LayerStage* Stage();
    // Runs frames until the stage takes input (a bonus stage: until it
    // waits for its start tap). The layer then, or null after `capFrames`.
    game::LayerStage* RunToPlay(int capFrames);
    // Input from the next frame on, fed at the start of each frame as the
    // input script is (App::SetFrameInputFeeder); replaces earlier events
    // still unfed. Frames count from boot, as the script's do.
    void Feed(std::vector<engine::ScriptEvent> events);

  private:
    std::optional<engine::App> app_;
    std::optional<engine::InputScript> fed_;
    bool started_ = false;
    std::string error_;
};

}  // namespace solver
