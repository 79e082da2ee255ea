#include "tools/solver/StageSolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Random.h"
#include "tools/solver/BranchPoint.h"
#include "tools/solver/HeadlessStage.h"

namespace solver {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Aim points keep this far inside the screen's edges (fractions).
constexpr float kEdge = 0.02f;
// The aim point's distance from the muzzle, in pixels, when the screen allows:
// far enough that five decimals of a fraction turn the aim by a hundredth of
// a degree at most.
constexpr float kAimReach = 240.0f;
// How long the stage is watched for something moving by itself: longer than
// a walker takes to turn at the end of a short beat.
constexpr int kWatchFrames = 150;
// Frames after the last shot's release that the next may follow it, before
// that one has settled: the first is the earliest any shot is tried at.
constexpr int kFollowFrames[] = {40, 130};

// Two states whose plays ended alike (the same dead, the living as near their
// hazards to a tenth of a unit) are one state to the beam.
std::pair<int, long> Likeness(const PlayOutcome& o) {
    return {o.dead, std::lround(double(o.hazardDistance) * 10.0)};
}

}  // namespace

StageSolver::StageSolver(StagePlay::Config config, SolveOptions options)
    : config_(std::move(config)), options_(options) {}

StageSolver::~StageSolver() = default;

glm::vec2 StageSolver::AimAt(const StageFacts& facts, float angle) {
    const glm::vec2 size(facts.screen);
    // In pixels with y up, where the angle is measured.
    const glm::vec2 muzzle(facts.muzzle.x * size.x, (1.0f - facts.muzzle.y) * size.y);
    const glm::vec2 dir(std::cos(angle), std::sin(angle));
    const glm::vec2 lo = kEdge * size, hi = (1.0f - kEdge) * size;
    float reach = kAimReach;
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] > 1e-6f) reach = std::min(reach, (hi[axis] - muzzle[axis]) / dir[axis]);
        if (dir[axis] < -1e-6f) reach = std::min(reach, (lo[axis] - muzzle[axis]) / dir[axis]);
    }
    // A muzzle at the very edge still needs a direction: a few pixels do.
    reach = std::max(reach, 4.0f);
    const glm::vec2 p = muzzle + dir * reach;
    return {p.x / size.x, 1.0f - p.y / size.y};
}

float StageSolver::AngleOf(const StageFacts& facts, glm::vec2 aim) {
    const glm::vec2 size(facts.screen);
    const glm::vec2 d((aim.x - facts.muzzle.x) * size.x, (facts.muzzle.y - aim.y) * size.y);
    return std::atan2(d.y, d.x);
}

std::vector<int> StageSolver::Waits(bool moving, int pass) {
    if (!moving) return {0};
    // Up to four seconds: a walker's beat across a few cells and back, a
    // belt's or a swing's period. The second search fills the gaps.
    if (pass == 0) return {0, 20, 40, 60, 80, 100, 130, 160, 200, 240};
    std::vector<int> waits;
    for (int w = 0; w <= 300; w += 15) waits.push_back(w);
    return waits;
}

double StageSolver::Score(const PlayOutcome& outcome) {
    if (!outcome.ok) return -std::numeric_limits<double>::max();
    if (outcome.won) return std::numeric_limits<double>::max();
    return 1000.0 * outcome.dead - double(outcome.hazardDistance);
}

std::vector<StageSolver::State> StageSolver::BestDistinct(std::vector<State> states, int count) {
    std::stable_sort(states.begin(), states.end(),
                     [](const State& a, const State& b) { return a.score > b.score; });
    std::vector<State> best;
    std::set<std::pair<int, long>> seen;
    for (State& s : states) {
        if (int(best.size()) >= count) break;
        if (!s.outcome.ok || s.outcome.lost || !seen.insert(Likeness(s.outcome)).second) continue;
        best.push_back(std::move(s));
    }
    return best;
}

int StageSolver::FirstShotFrame(const State& parent) const {
    return parent.shots.empty() ? facts_.firstShotFrame : parent.outcome.settledFrame + 1;
}

StageSolver::Candidate StageSolver::At(const State& parent, float angle, int wait) const {
    return {{FirstShotFrame(parent) + wait, AimAt(facts_, angle)}, angle, wait};
}

std::vector<StageSolver::State> StageSolver::Try(BranchPoint& point, const State& parent,
                                                 const std::vector<Candidate>& candidates) {
    std::vector<Shot> shots;
    for (const Candidate& c : candidates) shots.push_back(c.shot);
    const std::vector<PlayOutcome> outcomes = point.Play(shots, options_.workers);
    result_.plays += int(candidates.size());
    std::vector<State> children;
    for (size_t i = 0; i < candidates.size(); ++i) {
        State child;
        child.shots = parent.shots;
        child.shots.push_back(candidates[i].shot);
        child.angle = candidates[i].angle;
        child.wait = candidates[i].wait;
        child.outcome = outcomes[i];
        child.score = Score(child.outcome);
        // The first win in the order tried, so the answer doesn't depend on
        // which child finished first.
        if (child.outcome.won && !found_) {
            found_ = true;
            win_ = child;
        }
        children.push_back(std::move(child));
    }
    if (options_.budgetSeconds > 0 && Elapsed() > options_.budgetSeconds) outOfTime_ = true;
    return children;
}

std::vector<StageSolver::State> StageSolver::Expand(const State& parent, int depth, int index,
                                                    const Pass& pass) {
    // Besides the waits after the parent settled, a shot may follow the last
    // one while its water still runs and its enemies still tumble: two shots
    // together push harder than one after the other.
    std::vector<int> waits = pass.waits;
    int earliest = 0;
    if (!parent.shots.empty()) {
        const int base = FirstShotFrame(parent);
        const int release = ShotScript::ReleaseFrame(parent.shots.back());
        earliest = std::min(0, release + kFollowFrames[0] - base);
        for (int follow : kFollowFrames)
            if (release + follow < base) waits.push_back(release + follow - base);
    }
    BranchPoint point(*root_, facts_, parent.shots, FirstShotFrame(parent) + earliest - 1);
    if (!point.Ok()) {
        result_.error = point.Error();
        broken_ = true;
        return {};
    }
    // Each state's fan turns by a different fraction of its step.
    const float step = kTwoPi / float(pass.fanAims);
    const float turn =
        step * std::fmod(0.618034f * float(depth * 7 + index + 1 + int(pass.waits.size())), 1.0f);
    std::vector<Candidate> fan;
    for (int wait : waits)
        for (int i = 0; i < pass.fanAims; ++i)
            fan.push_back(At(parent, turn + step * float(i), wait));
    std::vector<State> children = Try(point, parent, fan);
    if (Stopped()) return children;

    // Narrow in on the best few unlike each other: try each side at half the
    // step (and half the wait step), keep the best, and halve again.
    std::vector<State> centres = BestDistinct(children, pass.refineBest);
    const int waitStep = pass.waits.size() > 1 ? pass.waits[1] - pass.waits[0] : 40;
    float delta = step * 0.5f;
    int tau = waitStep / 2;
    for (int round = 0; round < options_.refineRounds && !Stopped() && !centres.empty(); ++round) {
        std::vector<Candidate> tries;
        std::vector<size_t> owner;
        for (size_t k = 0; k < centres.size(); ++k) {
            const State& c = centres[k];
            for (float side : {-1.0f, 1.0f}) {
                tries.push_back(At(parent, c.angle + side * delta, c.wait));
                owner.push_back(k);
                // On a still stage only a shot that follows the last one
                // early has a moment that matters.
                const int wait = c.wait + int(side) * tau;
                if (tau > 0 && wait >= earliest && (result_.moving || c.wait < 0)) {
                    tries.push_back(At(parent, c.angle, wait));
                    owner.push_back(k);
                }
            }
        }
        std::vector<State> tried = Try(point, parent, tries);
        for (size_t i = 0; i < tried.size(); ++i)
            if (tried[i].score > centres[owner[i]].score) centres[owner[i]] = tried[i];
        children.insert(children.end(), tried.begin(), tried.end());
        delta *= 0.5f;
        tau /= 2;
    }
    return children;
}

std::vector<StageSolver::State> StageSolver::PlayRandomShots() {
    State start;
    start.outcome.ok = true;
    // Its own generator, so the share doesn't depend on how the search went.
    engine::Random random(0x5eedULL ^ (unsigned long long)config_.stage);
    std::vector<Candidate> shots;
    for (int i = 0; i < options_.randomShots; ++i) {
        const float x = random.Range(kEdge, 1.0f - kEdge);
        const float y = random.Range(kEdge, 1.0f - kEdge);
        shots.push_back({{facts_.firstShotFrame, {x, y}}, AngleOf(facts_, {x, y}), 0});
    }
    BranchPoint point(*root_, facts_, {}, facts_.firstShotFrame - 1);
    if (!point.Ok()) {
        result_.error = point.Error();
        broken_ = true;
        return {};
    }
    std::vector<State> played = Try(point, start, shots);
    result_.randomShots = int(played.size());
    for (const State& s : played)
        if (s.outcome.won) result_.randomWins++;
    return played;
}

void StageSolver::Search(const Pass& pass, std::vector<State> firstShots) {
    std::vector<State> beam(1);
    beam[0].outcome.ok = true;
    for (int depth = 0; depth < facts_.waterShots && !Stopped() && !beam.empty(); ++depth) {
        std::vector<State> children = depth == 0 ? std::move(firstShots) : std::vector<State>();
        for (size_t b = 0; b < beam.size() && !Stopped(); ++b) {
            std::vector<State> more = Expand(beam[b], depth, int(b), pass);
            children.insert(children.end(), std::make_move_iterator(more.begin()),
                            std::make_move_iterator(more.end()));
        }
        beam = BestDistinct(std::move(children), pass.beamWidth);
    }
}

double StageSolver::Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

SolveResult StageSolver::Solve() {
    started_ = std::chrono::steady_clock::now();
    result_ = SolveResult{};
    found_ = outOfTime_ = broken_ = false;
    std::string error;
    root_ = std::make_unique<HeadlessStage>(config_.stage, config_.seed,
                                            StagePlay::DataDir(config_), "");
    const bool playable = StagePlay::Learn(*root_, config_, facts_, error);
    result_.facts = facts_;
    if (!playable) {
        root_.reset();
        result_.error = error;
        result_.seconds = Elapsed();
        return result_;
    }
    result_.ok = true;

    if (facts_.boss) {
        // A bonus stage is won by lasting its 30 s; shots only add points,
        // so no share of winning shots is measured. It is played from boot:
        // its start tap comes before the first shot frame.
        root_.reset();
        PlayOutcome outcome = StagePlay::Play(config_, facts_, {});
        result_.plays++;
        result_.solved = outcome.won;
        result_.winFrame = outcome.settledFrame;
        if (!outcome.ok) result_.error = outcome.error;
        result_.seconds = Elapsed();
        return result_;
    }

    result_.moving = BranchPoint::SomethingMoves(*root_, kWatchFrames);
    std::vector<State> randomShots = PlayRandomShots();
    // The wider second search for a stage the first could not win.
    const Pass passes[] = {
        {options_.fanAims, Waits(false, 0), options_.refineBest, options_.beamWidth},
        {options_.fanAims * 2, Waits(false, 1), options_.refineBest + 1, options_.beamWidth * 2},
    };
    for (int p = 0; p < 2 && !Stopped(); ++p) {
        Pass pass = passes[p];
        if (result_.moving) {
            pass.fanAims = p == 0 ? options_.timedFanAims : options_.timedFanAims * 3 / 2;
            pass.waits = Waits(true, p);
        }
        Search(pass, p == 0 ? randomShots : std::vector<State>());
    }
    result_.solved = found_;
    if (outOfTime_ && !found_)
        result_.error = "out of time after " + std::to_string(int(Elapsed())) + " s";
    if (found_) {
        result_.shots = win_.shots;
        result_.winFrame = win_.outcome.settledFrame;
    }
    root_.reset();
    result_.seconds = Elapsed();
    return result_;
}

}  // namespace solver
