#pragma once
// BranchPoint: a stage played, in a process of its own, up to the frame
// before its next shot may be pressed; candidate shots are then played from
// there, each in a child forked off it, so a try costs only its own frames
// instead of a boot and every shot before it. The children run side by side,
// which also spreads one stage over several cores.
//
// Box2D worlds can't be copied, but a process can: fork() takes the whole game
// along (worlds, frame clock, input state, random generators). A child's shot
// reaches Input through an InputScript parsed from the same text the harness
// loads from a file (HeadlessStage::Feed), so a child plays exactly the frames
// a replay of the whole script plays from boot.
//
// Only the forking thread lives on in a child, and a child that waited on the
// web worker or the ad network's thread would hang: before every fork those
// are joined (App::StopHelperThreads), to start again on their next use, and
// the fork is refused if any other thread is left.
//
// Processes: the branch point (a server that reads batches of shots from a
// pipe), for each batch a walker that runs the frames up to each shot's press
// in turn, and one child per shot. Outcomes come back on one pipe, each as a
// single write small enough to be atomic, so children never interleave.
#include <sys/types.h>

#include <string>
#include <vector>

#include "tools/solver/ShotScript.h"
#include "tools/solver/StagePlay.h"

namespace solver {

class HeadlessStage;

class BranchPoint {
  public:
    // Forks off `root`, a stage booted in this process and not run past the
    // frame before `facts.firstShotFrame`: the branch point plays `shots` and
    // runs on to frame `readyFrame` (the last frame it runs; the next shot
    // presses after it).
    BranchPoint(HeadlessStage& root, const StageFacts& facts, const std::vector<Shot>& shots,
                int readyFrame);
    ~BranchPoint();
    BranchPoint(const BranchPoint&) = delete;
    BranchPoint& operator=(const BranchPoint&) = delete;

    bool Ok() const { return pid_ > 0; }
    const std::string& Error() const { return error_; }
    int ReadyFrame() const { return readyFrame_; }

    // Plays each candidate (one more shot; presses after ReadyFrame) from
    // here, `workers` at a time. The outcomes, in the order given, are the
    // same whatever `workers` is; a child that died without one reads as an
    // outcome with an error.
    std::vector<PlayOutcome> Play(const std::vector<Shot>& candidates, int workers);

    // Whether anything on the stage (an enemy, a block) moves by itself within
    // `frames` frames without input, seen from a child forked off `root`,
    // which stays where it is: on such a stage when a shot leaves matters.
    static bool SomethingMoves(HeadlessStage& root, int frames);
    // Threads of this process (1 when only the calling thread is left).
    static int ThreadCount();

  private:
    StageFacts facts_;
    int readyFrame_ = 0;
    pid_t pid_ = -1;
    int commands_ = -1;  // write end, to the branch point
    int outcomes_ = -1;  // read end, from the walkers and their children
    std::string error_;
};

}  // namespace solver
