#pragma once
// StagePlay: plays one catalogue stage headless in this process, from boot,
// exactly as `hoseplay --headless --stage N --input FILE` does: the shots are
// written out as that input script and the app loads it itself, so a play
// here and the harness's replay of the same file are the same frames.
//
// Nothing is drawn (the headless backend draws only for screenshots) and
// every frame lasts 1/60 s, so a play is a pure function of the stage, the
// seed and the shots. The solver boots a stage once and plays its tries in
// forked children (BranchPoint.h); a play from boot here is the reference
// those are held to, and how a bonus stage is played.
//
// The result of the last shot is read once it is known: the stage decided,
// or every drop and every enemy at rest, or a time cap.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tools/solver/ShotScript.h"

namespace solver {

class HeadlessStage;

// What a play of the stage without shots learns about it.
struct StageFacts {
    int stage = 0;
    std::string map;            // from the catalogue
    bool sheetMissing = false;  // the workbook has no sheet of that name
    bool boss = false;
    int waterShots = 0;  // shots of water in the budget
    int enemies = 0;
    int firstShotFrame = 0;  // the first frame a press reaches the game
    int startTapFrame = 0;   // bonus stages: the frame to tap their start prompt
    glm::vec2 muzzle{0.5f};  // the avatar's muzzle, screen fractions from the top-left
    glm::ivec2 screen{0};    // pixels
};

// The state once the last shot's result is known.
struct PlayOutcome {
    bool ok = false;  // the app ran; false with `error`
    std::string error;
    bool won = false;
    bool lost = false;
    int dead = 0;
    int enemies = 0;
    // The sum, over living enemies, of the distance to the nearest hazard
    // (spikes, fire, poison, drain, bomb), in world units.
    float hazardDistance = 0.0f;
    int remainWater = 0;
    int settledFrame = 0;  // the frame the result was known on
    int errorLines = 0;    // error lines the game logged
};

class StagePlay {
  public:
    struct Config {
        int stage = 0;
        unsigned long long seed = 0;
        // Scratch space of this process: the data folder and the script.
        std::string workDir;
    };

    // Longest a shot's result is waited for while water is left, and after
    // the last shot (the stage itself decides within 10 s of the water
    // running out).
    static constexpr int kShotCapFrames = 6 * 60;
    static constexpr int kLastShotCapFrames = 13 * 60;
    // Boot and the opening take about four seconds.
    static constexpr int kBootCapFrames = 20 * 60;

    // Boots the stage and waits for play (a bonus stage: for its start
    // prompt, which it taps). False, with `error`, when it can't be played.
    static bool Probe(const Config& config, StageFacts& facts, std::string& error);
    // The same on a stage booted here (with `DataDir`), left at the frame
    // before the first shot's press (facts.firstShotFrame - 1).
    static bool Learn(HeadlessStage& game, const Config& config, StageFacts& facts,
                      std::string& error);
    // The data folder every play boots on: made empty for each boot.
    static std::string DataDir(const Config& config);
    // Plays the shots (frames as given) and returns the state once the last
    // one's result is known; or once the stage is decided, if that is sooner.
    static PlayOutcome Play(const Config& config, const StageFacts& facts,
                            const std::vector<Shot>& shots);
    // Runs `game` on until the result of the shot released on `lastRelease`
    // is known (or the stage is decided): what Play returns.
    static PlayOutcome AwaitOutcome(HeadlessStage& game, const StageFacts& facts, int lastRelease);
    // The script of `shots`, with a bonus stage's start tap.
    static std::string ScriptFor(const StageFacts& facts, const std::vector<Shot>& shots,
                                 const std::vector<std::string>& comment);
};

}  // namespace solver
