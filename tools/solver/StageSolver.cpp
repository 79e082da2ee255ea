#include "tools/solver/StageSolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"

namespace solver {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Aim points keep this far inside the screen's edges (fractions).
constexpr float kEdge = 0.02f;
// The aim point's distance from the muzzle, in pixels, when the screen allows:
// far enough that five decimals of a fraction turn the aim by a hundredth of
// a degree at most.
constexpr float kAimReach = 240.0f;

}  // namespace

StageSolver::StageSolver(StagePlay::Config config, SolveOptions options)
    : config_(std::move(config)), options_(options) {}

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

double StageSolver::Score(const PlayOutcome& outcome) {
    if (!outcome.ok) return -std::numeric_limits<double>::max();
    if (outcome.won) return std::numeric_limits<double>::max();
    return 1000.0 * outcome.dead - double(outcome.hazardDistance);
}

StageSolver::State StageSolver::Try(const State& parent, float angle) {
    State child;
    child.shots = parent.shots;
    const int frame =
        parent.shots.empty() ? facts_.firstShotFrame : parent.outcome.settledFrame + 1;
    child.shots.push_back({frame, AimAt(facts_, angle)});
    child.angle = angle;
    child.outcome = StagePlay::Play(config_, facts_, child.shots);
    child.score = Score(child.outcome);
    result_.plays++;
    if (options_.budgetSeconds > 0 && Elapsed() > options_.budgetSeconds) outOfTime_ = true;
    if (child.outcome.won && !found_) {
        found_ = true;
        win_ = child;
    }
    return child;
}

int StageSolver::CountRandomWins() {
    // Its own generator, so the share doesn't depend on how the search went.
    engine::Random random(0x5eedULL ^ (unsigned long long)config_.stage);
    int wins = 0;
    for (int i = 0; i < options_.randomShots; ++i) {
        const float x = random.Range(kEdge, 1.0f - kEdge);
        const float y = random.Range(kEdge, 1.0f - kEdge);
        const PlayOutcome outcome =
            StagePlay::Play(config_, facts_, {Shot{facts_.firstShotFrame, {x, y}}});
        result_.plays++;
        if (outcome.won) wins++;
    }
    return wins;
}

void StageSolver::Search(int fanAims, int beamWidth) {
    std::vector<State> beam(1);
    beam[0].outcome.ok = true;
    for (int depth = 0; depth < facts_.waterShots && !Stopped() && !beam.empty(); ++depth) {
        std::vector<State> children;
        for (size_t b = 0; b < beam.size() && !Stopped(); ++b) {
            const State& parent = beam[b];
            // Each state's fan turns by a different fraction of its step.
            const float step = kTwoPi / float(fanAims);
            const float turn = step * std::fmod(0.618034f * float(depth * 7 + b + 1), 1.0f);
            std::vector<State> fan;
            for (int i = 0; i < fanAims && !Stopped(); ++i)
                fan.push_back(Try(parent, turn + step * float(i)));
            std::stable_sort(fan.begin(), fan.end(),
                             [](const State& a, const State& c) { return a.score > c.score; });
            // Narrow in on the best: try each side at half the step, keep
            // the better of the three, and halve again.
            const int best = std::min<int>(options_.refineBest, int(fan.size()));
            for (int k = 0; k < best && !Stopped(); ++k) {
                State centre = fan[size_t(k)];
                float delta = step * 0.5f;
                for (int round = 0; round < options_.refineRounds && !Stopped(); ++round) {
                    for (float side : {-1.0f, 1.0f}) {
                        if (Stopped()) break;
                        State s = Try(parent, centre.angle + side * delta);
                        if (s.score > centre.score) centre = s;
                        fan.push_back(std::move(s));
                    }
                    delta *= 0.5f;
                }
            }
            for (State& s : fan)
                if (s.outcome.ok && !s.outcome.lost) children.push_back(std::move(s));
        }
        std::stable_sort(children.begin(), children.end(),
                         [](const State& a, const State& c) { return a.score > c.score; });
        if (children.size() > size_t(beamWidth)) children.resize(size_t(beamWidth));
        beam = std::move(children);
    }
}

double StageSolver::Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

SolveResult StageSolver::Solve() {
    started_ = std::chrono::steady_clock::now();
    result_ = SolveResult{};
    found_ = outOfTime_ = false;
    std::string error;
    const bool playable = StagePlay::Probe(config_, facts_, error);
    result_.facts = facts_;
    if (!playable) {
        result_.error = error;
        return result_;
    }
    result_.ok = true;

    if (facts_.boss) {
        // A bonus stage is won by lasting its 30 s; shots only add points,
        // so no share of winning shots is measured.
        PlayOutcome outcome = StagePlay::Play(config_, facts_, {});
        result_.plays++;
        result_.solved = outcome.won;
        result_.winFrame = outcome.settledFrame;
    } else {
        // A wider second search for a stage the first could not win.
        Search(options_.fanAims, options_.beamWidth);
        if (!Stopped()) Search(options_.fanAims * 5 / 2, options_.beamWidth + 1);
        result_.solved = found_;
        if (outOfTime_ && !found_)
            result_.error = "out of time after " + std::to_string(int(Elapsed())) + " s";
        if (found_) {
            result_.shots = win_.shots;
            result_.winFrame = win_.outcome.settledFrame;
        }
        result_.randomShots = options_.randomShots;
        result_.randomWins = CountRandomWins();
    }
    result_.seconds = Elapsed();
    return result_;
}

}  // namespace solver
