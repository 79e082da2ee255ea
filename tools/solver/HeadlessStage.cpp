#include "tools/solver/HeadlessStage.h"

#include <mutex>

#include "content/scenes/MainScene.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/platform/ads/MobileAds.h"
#include "game/data/SettingHost.h"
#include "game/frame/GlobalObject.h"
#include "game/stage/LayerStage.h"

namespace solver {
namespace {

using game::LayerStage;

// The scenes and the flags the game's main() registers, once per process.
void RegisterGameOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        content::RegisterScenes();
        game::SettingHost::AddCommandLineOptions();
        LayerStage::AddCommandLineOptions();
    });
}

}  // namespace

HeadlessStage::HeadlessStage(int stage, unsigned long long seed, const std::string& dataDir,
                             const std::string& scriptPath) {
    RegisterGameOnce();
    engine::Options options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = dataDir;
    options.inputPath = scriptPath;
    options.extra["stage"] = std::to_string(stage);
    engine::Log::SetConsoleEnabled(false);
    // The ad network outlives an app in this process: once initialised it
    // answers the next boot's initialisation at once, and that boot reaches
    // the stage a quarter second sooner than a fresh process (the harness)
    // does. Each boot here starts it afresh, as a new process would.
    engine::ads::MobileAds::Reset();
    app_.emplace(options, content::kMainScene);
    started_ = app_->Start(error_);
}

HeadlessStage::~HeadlessStage() {
    engine::App::SetFrameInputFeeder({});
    app_->Finish();
    engine::Log::SetConsoleEnabled(true);
}

LayerStage* HeadlessStage::Stage() {
    game::GlobalObject* app = game::GlobalObject::GetInstance("App");
    engine::Node* layer = app ? app->GetNode()->FindChild("LayerStage") : nullptr;
    return layer ? layer->GetComponent<LayerStage>() : nullptr;
}

LayerStage* HeadlessStage::RunToPlay(int capFrames) {
    for (int f = 0; f < capFrames; ++f) {
        Frame();
        LayerStage* stage = Stage();
        if (!stage) continue;
        const LayerStage::eState state = stage->CurrentState();
        if (state == LayerStage::eState::Game || state == LayerStage::eState::WaitStartInput)
            return stage;
    }
    return nullptr;
}

}  // namespace solver

namespace solver {

void HeadlessStage::Feed(std::vector<engine::ScriptEvent> events) {
    fed_.emplace(std::move(events));
    engine::App::SetFrameInputFeeder([this](int frame) {
        if (fed_) fed_->Apply(frame, engine::Screen::Width(), engine::Screen::Height());
    });
}

}  // namespace solver
