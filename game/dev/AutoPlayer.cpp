#include "game/dev/AutoPlayer.h"

#include <algorithm>
#include <filesystem>

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/TapResolver.h"
#include "engine/platform/Assets.h"
#include "game/data/StageData.h"
#include "game/frame/GlobalObject.h"
#include "game/stage/LayerStage.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

constexpr const char* kOption = "autoplay";
// Taps stay this many frames apart: the panels' click lock ignores quicker ones.
constexpr int kTapGap = 12;
// Frames after the last shot before a stage that neither won nor lost is
// aimed at again (its water may stand on a ledge, or the enemies wander).
constexpr int kStallFrames = 900;
constexpr const char* kBonusPrompt = "ButtonContinueWaitInput";

using engine::ScriptEvent;

ScriptEvent Press(ScriptEvent::Kind kind, int frame, glm::vec2 at) {
    ScriptEvent e;
    e.kind = kind;
    e.frame = frame;
    e.point = at;
    return e;
}

// A lost attempt is replayed a little off the saved aim: the drops' scatter
// differs between runs, and a near miss often lands with a nudge.
glm::vec2 Nudge(int attempt) {
    static const glm::vec2 kNudges[] = {{0, 0},      {0.01f, 0},  {-0.01f, 0},
                                        {0, 0.01f},  {0, -0.01f}, {0.02f, 0},
                                        {-0.02f, 0}, {0, 0.02f},  {0, -0.02f}};
    return kNudges[attempt % int(std::size(kNudges))];
}

// Without a saved win, each attempt tries another aim from a spread over the
// screen, held long enough to spend a good part of the water.
std::vector<ScriptEvent> BuiltInShots(bool bonus, int now, int attempt) {
    static const glm::vec2 kAims[] = {{0.5f, 0.45f}, {0.3f, 0.5f},  {0.7f, 0.5f}, {0.5f, 0.3f},
                                      {0.2f, 0.4f},  {0.8f, 0.4f},  {0.4f, 0.6f}, {0.6f, 0.6f},
                                      {0.35f, 0.3f}, {0.65f, 0.3f}, {0.1f, 0.5f}, {0.9f, 0.5f}};
    std::vector<ScriptEvent> out;
    if (bonus) {
        // Thirty seconds of flyers: a sweep of short bursts across the sky.
        for (int i = 0; i < 20; ++i) {
            glm::vec2 at = kAims[(attempt + i) % int(std::size(kAims))];
            at.y = std::min(at.y, 0.4f);
            const int f = now + 60 + i * 90;
            out.push_back(Press(ScriptEvent::Kind::Down, f, at));
            out.push_back(Press(ScriptEvent::Kind::Up, f + 20, at));
        }
        return out;
    }
    const glm::vec2 at = kAims[attempt % int(std::size(kAims))];
    for (int i = 0; i < 4; ++i) {
        const int f = now + 54 + i * 150;
        out.push_back(Press(ScriptEvent::Kind::Down, f, at));
        out.push_back(Press(ScriptEvent::Kind::Up, f + 30, at));
    }
    return out;
}

engine::Node* AppNode() {
    GlobalObject* app = GlobalObject::GetInstance("App");
    return app ? app->GetNode() : nullptr;
}

bool LayerShown(const char* name) {
    engine::Node* app = AppNode();
    engine::Node* layer = app ? app->FindChild(name) : nullptr;
    return layer && layer->ActiveSelf();
}

}  // namespace

void AutoPlayer::AddCommandLineOptions() {
    engine::CommandLine::AddOption(
        kOption, "", "play by itself from the title, stage after stage, until --frames runs out",
        "");
}

bool AutoPlayer::FlagGiven() {
    return engine::CommandLine::Current().Value(kOption) == "1";
}

std::optional<std::vector<ScriptEvent>> AutoPlayer::LoadSavedWin(const std::string& mapName,
                                                                 int stageIndex) {
    // The catalogue maps' wins are named after the map; the first stages'
    // after their place in the catalogue.
    for (const std::string& name : {mapName, "stage" + std::to_string(stageIndex + 1)}) {
        if (name.empty()) continue;
        const std::string path = engine::AssetPath("wins/" + name + ".txt");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        engine::InputScriptParse parsed = engine::InputScript::Load(path);
        if (!parsed.ok) {
            engine::Log::Warning("AutoPlayer: the saved win " + path + " is unusable (" +
                                 parsed.error + "); aiming without it");
            return std::nullopt;
        }
        return parsed.events;
    }
    return std::nullopt;
}

std::vector<ScriptEvent> AutoPlayer::PlanShots(const std::optional<std::vector<ScriptEvent>>& saved,
                                               bool bonus, int now, int attempt) {
    if (!saved || saved->empty()) return BuiltInShots(bonus, now, attempt);
    // A bonus win counts from its tap on the prompt, which the player makes
    // itself; a stage's from the frame it reaches "Game" when played from boot.
    int origin = kScriptGameFrame;
    if (bonus) {
        auto tap = std::find_if(saved->begin(), saved->end(), [](const ScriptEvent& e) {
            return e.kind == ScriptEvent::Kind::Tap && e.name == kBonusPrompt;
        });
        if (tap != saved->end()) origin = tap->frame;
    }
    const glm::vec2 nudge = Nudge(attempt);
    std::vector<ScriptEvent> out;
    for (ScriptEvent e : *saved) {
        if (e.kind == ScriptEvent::Kind::Tap && e.name == kBonusPrompt) continue;
        e.frame = std::max(now + 1, now + e.frame - origin);
        e.point = glm::clamp(e.point + nudge, glm::vec2(0), glm::vec2(1));
        out.push_back(e);
    }
    return out;
}

void AutoPlayer::Awake() {
    engine::App::SetFrameInputFeeder([this](int frame) { Feed(frame); });
}

void AutoPlayer::OnDestroy() {
    engine::App::SetFrameInputFeeder({});
}

bool AutoPlayer::TryTap(const std::string& name, int frame) {
    if (frame - lastTap_ < kTapGap) return false;
    std::optional<glm::vec2> at = engine::TapResolver::Resolve(name);
    if (!at) return false;
    // A press now and its release on the next frame, as a scripted tap.
    engine::Input::FeedPointerDown(*at);
    tapRelease_ = *at;
    lastTap_ = frame;
    return true;
}

void AutoPlayer::StartShots(std::vector<ScriptEvent> events) {
    shotFrames_.clear();
    for (const ScriptEvent& e : events)
        if (e.kind == ScriptEvent::Kind::Down) shotFrames_.push_back(e.frame);
    shotsCounted_ = 0;
    lastEventFrame_ = 0;
    for (const ScriptEvent& e : events) lastEventFrame_ = std::max(lastEventFrame_, e.frame);
    shots_.emplace(std::move(events));
}

// The screens in front of the stage, most pressing first. True when it tapped.
bool AutoPlayer::HandleScreens(int frame, LayerStage* stage, UIController* ui) {
    if (ui && ui->IsAnyAdWaiting()) return false;
    if (LayerShown("LayerReview")) return TryTap("ButtonReviewNo", frame);
    if (LayerShown("LayerCharGet"))
        return TryTap("ButtonNoRetryNext", frame) || TryTap("ButtonNext", frame);
    if (LayerShown("LayerCharSelect")) return TryTap("ButtonClose", frame);
    if (LayerShown("LayerTitle")) return TryTap("ButtonTapStart", frame);
    if (!stage || !ui) return false;
    const std::vector<std::string> buttons = ui->ClickableButtons();
    auto offered = [&](const char* name) {
        return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
    };
    // A coin-up costs an ad: it is declined, and the skip is taken as soon as
    // a run of losses offers it.
    for (const char* name : {"NoThanksButton_Reward", "NoThanksButton", "NextButton",
                             "NextButton_Reward", "ButtonReturnSkip", "ButtonRetry"})
        if (offered(name)) return TryTap(name, frame);
    if (stage->IsBossStage() && stage->CurrentState() == LayerStage::eState::WaitStartInput &&
        TryTap(kBonusPrompt, frame)) {
        std::string map = stage->stageData() ? stage->stageData()->current_mapname : "";
        StartShots(PlanShots(LoadSavedWin(map, stage->CurrentStageIndex()), true, frame,
                             stage->LoseCount));
        return true;
    }
    return false;
}

void AutoPlayer::Feed(int frame) {
    if (tapRelease_) {
        engine::Input::FeedPointerUp(*tapRelease_);
        tapRelease_.reset();
    }
    engine::Node* app = AppNode();
    engine::Node* stageNode = app ? app->FindChild("LayerStage") : nullptr;
    auto* stage =
        stageNode && stageNode->ActiveSelf() ? stageNode->GetComponent<LayerStage>() : nullptr;
    engine::Node* uiNode = app ? app->Find("LayerStage/UIController") : nullptr;
    auto* ui = uiNode ? uiNode->GetComponent<UIController>() : nullptr;

    if (stage) {
        if (stage->IsWin && !wasWin_) tally_.stagesWon++;
        if (stage->IsLose && !wasLose_) tally_.stagesLost++;
        wasWin_ = stage->IsWin;
        wasLose_ = stage->IsLose;
        const int state = int(stage->CurrentState());
        const bool playing = state == int(LayerStage::eState::Game) && !stage->IsBossStage();
        // A stage still undecided long after the last shot gets the next aim.
        const bool stalled =
            playing && shots_ && shots_->Finished() && frame - lastEventFrame_ > kStallFrames;
        if (playing && (lastState_ != state || stalled)) {
            std::string map = stage->stageData() ? stage->stageData()->current_mapname : "";
            auto saved = LoadSavedWin(map, stage->CurrentStageIndex());
            const int attempt = stage->LoseCount + (stalled ? ++stalls_ : (stalls_ = 0));
            engine::Log::Info(
                "AutoPlayer: " + map + " (stage " + std::to_string(stage->CurrentStageIndex() + 1) +
                "), " + (saved && !stalled ? "its saved win" : "a built-in aim") + ", attempt " +
                std::to_string(attempt + 1) + " from frame " + std::to_string(frame));
            StartShots(PlanShots(stalled ? std::nullopt : saved, false, frame, attempt));
        }
        // A stage that ended or was left takes its unfired shots with it.
        if (state != int(LayerStage::eState::Game) &&
            state != int(LayerStage::eState::WaitStartInput) && shots_)
            shots_.reset();
        lastState_ = state;
    } else {
        shots_.reset();
        lastState_ = -1;
    }

    if (HandleScreens(frame, stage, ui)) return;
    if (shots_) {
        shots_->Apply(frame, engine::Screen::Width(), engine::Screen::Height());
        while (shotsCounted_ < shotFrames_.size() && shotFrames_[shotsCounted_] <= frame) {
            tally_.shots++;
            shotsCounted_++;
        }
    }
}

}  // namespace game
