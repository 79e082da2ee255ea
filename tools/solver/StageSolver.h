#pragma once
// StageSolver: searches for a sequence of shots that wins a stage within its
// water budget, and measures how forgiving the stage is.
//
// The search is a beam over shots. From each kept state it tries a fan of
// aims around the muzzle (a full circle, evenly spaced, turned a little per
// state so that depths don't repeat each other's gaps), then narrows in on
// the best few by halving the angle step; every try replays the stage from
// boot with the shots so far plus the new one. The states are ranked by
// enemies dead, then by how close the living ones lie to a hazard; the best
// `beamWidth` go one shot deeper, until a play wins or the water is spent.
// A stage that search can't win gets a second one with a denser fan and a
// wider beam. Depth grows one shot at a time, so the first win found uses
// the fewest shots the search can reach: the most water left.
//
// Forgiveness: the share of single shots at uniformly random screen points
// (a player tapping anywhere) that win the stage on their own. Bonus stages
// end as a win after their 30 s whatever is shot, so they have none.
//
// Everything is deterministic: the same stage, seed and options give the
// same plays, in the same order, and the same answer.
#include <chrono>
#include <string>
#include <vector>

#include "tools/solver/ShotScript.h"
#include "tools/solver/StagePlay.h"

namespace solver {

struct SolveOptions {
    int fanAims = 36;      // aims per state, evenly around the circle
    int refineBest = 2;    // children of a state narrowed in on
    int refineRounds = 3;  // each halves the angle step
    // States kept per depth. One is a greedy search: a try costs more the more
    // shots precede it, so the first search stays narrow and the second,
    // for stages the first can't win, widens.
    int beamWidth = 1;
    int randomShots = 200;
    // Search time after which a stage counts as unsolved; 0: no limit. The
    // random shots are measured either way.
    double budgetSeconds = 0.0;
    unsigned long long seed = 0;  // the game's seed
};

struct SolveResult {
    StageFacts facts;
    bool ok = false;  // the stage could be played; false with `error`
    std::string error;
    bool solved = false;
    std::vector<Shot> shots;  // the winning sequence
    int winFrame = 0;         // the frame the win was known on
    int plays = 0;
    int randomWins = 0;
    int randomShots = 0;
    double seconds = 0.0;
};

class StageSolver {
  public:
    StageSolver(StagePlay::Config config, SolveOptions options);

    SolveResult Solve();
    // The aim point at `angle` (radians, counter-clockwise from the right,
    // as seen on screen) from the muzzle, well inside the screen.
    static glm::vec2 AimAt(const StageFacts& facts, float angle);

  private:
    struct State {
        std::vector<Shot> shots;
        float angle = 0.0f;  // of the last shot
        PlayOutcome outcome;
        double score = 0.0;
    };
    static double Score(const PlayOutcome& outcome);
    State Try(const State& parent, float angle);
    // One beam search over the whole budget; stops at the first win.
    void Search(int fanAims, int beamWidth);
    int CountRandomWins();
    bool Stopped() const { return found_ || outOfTime_; }
    double Elapsed() const;

    StagePlay::Config config_;
    SolveOptions options_;
    StageFacts facts_;
    SolveResult result_;
    std::chrono::steady_clock::time_point started_;
    bool found_ = false;
    bool outOfTime_ = false;
    State win_;
};

}  // namespace solver
