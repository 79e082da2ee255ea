#pragma once
// StageSolver: searches for a sequence of shots that wins a stage within its
// water budget, and measures how forgiving the stage is.
//
// The stage boots once, in this process, and waits before its first shot;
// every try is played in a child forked off a branch point (BranchPoint.h):
// the stage with the shots so far, stopped where the next one may be pressed.
// So a try costs its own frames only, however deep it is, and the tries of a
// state run side by side.
//
// A shot is an aim and a moment. From each kept state the search tries a fan
// of aims around the muzzle (a full circle, evenly spaced, turned a little per
// state so that depths don't repeat each other's gaps), fired as soon as the
// state has settled, while the last shot's water still runs (two moments
// after its release) and, on a stage where something moves by itself
// (walkers, flyers, belts, swinging platforms), also after each of a ladder
// of waits that covers their periods. It then narrows in on the best few by
// halving the angle step (and the wait's, where the moment matters). The states are ranked by
// enemies dead, then by how close the living ones lie to a hazard; the best few, told apart by
// those, go one shot deeper, until a play wins or the water is spent. A stage that search can't win
// gets a second one with denser fans, more waits and a wider beam. Depth grows one shot at a time,
// so the first win found uses the fewest shots the search can reach: the most water left.
//
// Forgiveness: the share of single shots at uniformly random screen points
// (a player tapping anywhere) that win the stage on their own. They are played
// first: a winning one is a one-shot answer, and the others join the first
// shot's fan. Bonus stages end as a win after their 30 s whatever is shot, so
// they have none.
//
// Everything is deterministic: the same stage, seed and options give the same
// plays and the same answer, however many children run at once (only the
// time budget, when it runs out, depends on the machine).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tools/solver/ShotScript.h"
#include "tools/solver/StagePlay.h"

namespace solver {

class BranchPoint;
class HeadlessStage;

struct SolveOptions {
    int fanAims = 36;       // aims per state on a still stage, evenly around the circle
    int timedFanAims = 24;  // aims per wait on a stage where something moves
    int refineBest = 3;     // children of a state narrowed in on
    int refineRounds = 3;   // each halves the angle step (and the wait step)
    int beamWidth = 2;      // states kept per depth; the second search doubles it
    int randomShots = 200;
    int workers = 1;  // children playing at once
    // Search time after which a stage counts as unsolved; 0: no limit. The
    // random shots are measured first either way.
    double budgetSeconds = 0.0;
    unsigned long long seed = 0;  // the game's seed
};

struct SolveResult {
    StageFacts facts;
    bool ok = false;  // the stage could be played; false with `error`
    std::string error;
    bool solved = false;
    bool moving = false;      // something on the stage moves by itself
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
    ~StageSolver();

    SolveResult Solve();
    // The aim point at `angle` (radians, counter-clockwise from the right,
    // as seen on screen) from the muzzle, well inside the screen.
    static glm::vec2 AimAt(const StageFacts& facts, float angle);
    // The angle of an aim point from the muzzle, as AimAt measures it.
    static float AngleOf(const StageFacts& facts, glm::vec2 aim);
    // The waits (frames after a state settles) tried before a shot: none but
    // the first on a still stage; on a moving one a ladder, denser in the
    // second search.
    static std::vector<int> Waits(bool moving, int pass);

  private:
    struct State {
        std::vector<Shot> shots;
        float angle = 0.0f;  // of the last shot
        int wait = 0;        // of the last shot, after its parent settled (< 0: before)
        PlayOutcome outcome;
        double score = 0.0;
    };
    struct Pass {
        int fanAims = 0;
        std::vector<int> waits;
        int refineBest = 0;
        int beamWidth = 0;
    };
    struct Candidate {
        Shot shot;
        float angle = 0.0f;
        int wait = 0;
    };
    static double Score(const PlayOutcome& outcome);
    // The best `count` of `states` by score (the first tried among equals),
    // leaving out failed and lost plays and plays that ended like a better one.
    static std::vector<State> BestDistinct(std::vector<State> states, int count);
    Candidate At(const State& parent, float angle, int wait) const;
    // Plays one more shot from `parent` for each candidate: the children.
    std::vector<State> Try(BranchPoint& point, const State& parent,
                           const std::vector<Candidate>& candidates);
    // The children of one state: its fan, then narrowed in on the best.
    std::vector<State> Expand(const State& parent, int depth, int index, const Pass& pass);
    // One beam search over the whole budget; stops at the first win.
    void Search(const Pass& pass, std::vector<State> firstShots);
    // The random single shots, as states one shot deep.
    std::vector<State> PlayRandomShots();
    int FirstShotFrame(const State& parent) const;
    bool Stopped() const { return found_ || outOfTime_ || broken_; }
    double Elapsed() const;

    StagePlay::Config config_;
    SolveOptions options_;
    StageFacts facts_;
    SolveResult result_;
    std::unique_ptr<HeadlessStage> root_;
    std::chrono::steady_clock::time_point started_;
    bool found_ = false;
    bool outOfTime_ = false;
    bool broken_ = false;  // a branch point could not be made: result_.error says why
    State win_;
};

}  // namespace solver
