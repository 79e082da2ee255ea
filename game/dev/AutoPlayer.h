#pragma once
// AutoPlayer: `--autoplay` plays the game from the title as a person would.
// It taps start, aims each stage with its saved winning shots (assets/wins/)
// or, for a stage without one, a spread of built-in aims, moves on through the
// result screens and prompts, waits out ads, retries a lost stage with a
// slightly varied aim and takes the rewarded skip once it is offered.
//
// It feeds Input at the start of every frame, as the input script does, so the
// game sees nothing but taps and presses. Its choices read only the game's
// state, so the same seed gives the same run.
#include <optional>
#include <string>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/core/Component.h"

namespace game {

class LayerStage;
class UIController;

class AutoPlayer : public engine::Component {
  public:
    static void AddCommandLineOptions();
    static bool FlagGiven();

    // The first frame whose input finds a stage played with `--stage N` from
    // a fresh boot in "Game" (it gets there during frame 206): the saved wins
    // count their frames from boot, so they are replayed shifted by the
    // difference. A frame off, and the timed maps' shots miss.
    static constexpr int kScriptGameFrame = 207;

    struct Tally {
        int stagesWon = 0;
        int stagesLost = 0;
        int shots = 0;
    };
    const Tally& tally() const { return tally_; }

    // The shots for one attempt at a stage that reached "Game" (or, for a
    // bonus stage, its prompt) on frame `now`: the saved win `saved`, shifted
    // and, after `attempt` losses, nudged; without one, a built-in aim.
    static std::vector<engine::ScriptEvent> PlanShots(
        const std::optional<std::vector<engine::ScriptEvent>>& saved, bool bonus, int now,
        int attempt);
    // The saved winning shots of a map, or nullopt (a malformed file is a warning).
    static std::optional<std::vector<engine::ScriptEvent>> LoadSavedWin(const std::string& mapName,
                                                                        int stageIndex);

    void Awake() override;
    void OnDestroy() override;
    void Feed(int frame);

  private:
    bool TryTap(const std::string& name, int frame);
    bool HandleScreens(int frame, LayerStage* stage, UIController* ui);
    void StartShots(std::vector<engine::ScriptEvent> events);

    Tally tally_;
    std::optional<engine::InputScript> shots_;
    std::vector<int> shotFrames_;  // the presses of shots_, to count those fed
    size_t shotsCounted_ = 0;
    int lastEventFrame_ = 0;
    std::optional<glm::vec2> tapRelease_;
    int lastTap_ = -1000;
    int stalls_ = 0;  // fresh aims at the current attempt, after it stalled
    int lastState_ = -1;
    bool wasWin_ = false, wasLose_ = false;
};

}  // namespace game
