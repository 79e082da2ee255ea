#include "tools/solver/BranchPoint.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numeric>

#include "engine/app/App.h"
#include "engine/app/InputScript.h"
#include "engine/core/Node.h"
#include "game/data/StageData.h"
#include "game/enemy/EnemyData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/stage/LayerStage.h"
#include "tools/solver/HeadlessStage.h"

namespace solver {
namespace {

// A shot as it crosses to the branch point.
struct WireShot {
    std::int32_t frame;
    float x, y;
};

struct WireBatch {
    std::int32_t count;  // negative: the branch point ends
    std::int32_t workers;
};

// One outcome as a child hands it back: a single write of less than
// PIPE_BUF bytes, which the pipe keeps whole.
struct WireOutcome {
    std::int32_t index;  // of the candidate; -1 closes a batch
    std::int32_t ok, won, lost, dead, enemies, remainWater, settledFrame, errorLines;
    float hazardDistance;
    char error[160];
};
static_assert(sizeof(WireOutcome) < 512);

WireOutcome ToWire(int index, const PlayOutcome& o) {
    WireOutcome w{};
    w.index = index;
    w.ok = o.ok;
    w.won = o.won;
    w.lost = o.lost;
    w.dead = o.dead;
    w.enemies = o.enemies;
    w.remainWater = o.remainWater;
    w.settledFrame = o.settledFrame;
    w.errorLines = o.errorLines;
    w.hazardDistance = o.hazardDistance;
    std::strncpy(w.error, o.error.c_str(), sizeof w.error - 1);
    return w;
}

PlayOutcome FromWire(const WireOutcome& w) {
    PlayOutcome o;
    o.ok = w.ok;
    o.won = w.won;
    o.lost = w.lost;
    o.dead = w.dead;
    o.enemies = w.enemies;
    o.remainWater = w.remainWater;
    o.settledFrame = w.settledFrame;
    o.errorLines = w.errorLines;
    o.hazardDistance = w.hazardDistance;
    o.error.assign(w.error, strnlen(w.error, sizeof w.error));
    return o;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// False at the end of the pipe (or on an error) before `size` bytes came.
bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

void Report(int fd, int index, const PlayOutcome& outcome) {
    const WireOutcome w = ToWire(index, outcome);
    WriteAll(fd, &w, sizeof w);
}

void ReportError(int fd, int index, const std::string& error) {
    PlayOutcome o;
    o.error = error;
    Report(fd, index, o);
}

// This process's ends of the other branch points' pipes: a process forked to
// be a branch point closes them, so each branch point sees the end of its own
// command pipe when its owner closes it.
std::vector<int>& OwnerEnds() {
    static std::vector<int> ends;
    return ends;
}

// ThreadSanitizer keeps a thread of its own, which it quiets around a fork.
#if defined(__SANITIZE_THREAD__)
#define SOLVER_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SOLVER_UNDER_TSAN 1
#endif
#endif
#ifdef SOLVER_UNDER_TSAN
constexpr int kRuntimeThreads = 1;
#else
constexpr int kRuntimeThreads = 0;
#endif

// The engine's threads joined; false (with `error`) if one is left anyway,
// when a fork would be unsound.
bool OnlyThisThread(std::string& error) {
    engine::App::StopHelperThreads();
    const int threads = BranchPoint::ThreadCount() - kRuntimeThreads;
    if (threads == 1) return true;
    error = std::to_string(threads) + " threads before a fork (one expected)";
    return false;
}

// The events of `shots` exactly as the harness reads them from their script.
std::vector<engine::ScriptEvent> EventsOf(const StageFacts& facts, const std::vector<Shot>& shots) {
    return engine::InputScript::Parse(ShotScript::Text(shots, facts.muzzle, {})).events;
}

[[noreturn]] void PlayOne(HeadlessStage& game, const StageFacts& facts, const Shot& shot, int index,
                          int out) {
    game.Feed(EventsOf(facts, {shot}));
    Report(out, index, StagePlay::AwaitOutcome(game, facts, ShotScript::ReleaseFrame(shot)));
    std::_Exit(0);
}

// Runs on from the branch point to each candidate's press in turn, and forks
// a child there to play it; at most `workers` children at once.
[[noreturn]] void Walk(HeadlessStage& game, const StageFacts& facts,
                       const std::vector<Shot>& candidates, int workers, int out) {
    std::vector<size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return candidates[a].frame < candidates[b].frame; });
    int alive = 0;
    for (size_t i : order) {
        const Shot& shot = candidates[i];
        if (shot.frame <= game.FramesRun()) {
            ReportError(out, int(i),
                        "a press on frame " + std::to_string(shot.frame) +
                            ", after the branch at " + std::to_string(game.FramesRun()));
            continue;
        }
        while (game.FramesRun() < shot.frame - 1) game.Frame();
        if (alive >= std::max(1, workers) && ::wait(nullptr) > 0) alive--;
        std::string error;
        if (!OnlyThisThread(error)) {
            ReportError(out, int(i), error);
            continue;
        }
        const pid_t child = ::fork();
        if (child == 0) PlayOne(game, facts, shot, int(i), out);
        if (child < 0)
            ReportError(out, int(i), std::string("fork: ") + std::strerror(errno));
        else
            alive++;
    }
    while (alive > 0 && ::wait(nullptr) > 0) alive--;
    std::_Exit(0);
}

// The branch point's own loop: one walker per batch, a closing record after
// it, until the owner says stop or goes away.
[[noreturn]] void Serve(HeadlessStage& game, const StageFacts& facts, int readyFrame, int in,
                        int out) {
    while (game.FramesRun() < readyFrame) game.Frame();
    for (;;) {
        WireBatch batch{};
        if (!ReadAll(in, &batch, sizeof batch) || batch.count < 0) std::_Exit(0);
        std::vector<WireShot> wire(size_t(batch.count));
        if (batch.count > 0 && !ReadAll(in, wire.data(), wire.size() * sizeof(WireShot)))
            std::_Exit(0);
        std::vector<Shot> candidates;
        for (const WireShot& w : wire) candidates.push_back({w.frame, {w.x, w.y}});
        std::string error;
        if (!OnlyThisThread(error)) {
            for (size_t i = 0; i < candidates.size(); ++i) ReportError(out, int(i), error);
        } else {
            const pid_t walker = ::fork();
            if (walker == 0) Walk(game, facts, candidates, batch.workers, out);
            if (walker > 0)
                ::waitpid(walker, nullptr, 0);
            else
                for (size_t i = 0; i < candidates.size(); ++i)
                    ReportError(out, int(i), std::string("fork: ") + std::strerror(errno));
        }
        WireOutcome end{};
        end.index = -1;
        if (!WriteAll(out, &end, sizeof end)) std::_Exit(0);
    }
}

// Where every block and living enemy is, in the stage's order.
std::vector<glm::vec2> Positions() {
    std::vector<glm::vec2> at;
    game::LayerStage* stage = HeadlessStage::Stage();
    if (!stage) return at;
    if (auto data = stage->stageData())
        for (const auto& block : data->blocks)
            if (block.obj) at.push_back(glm::vec2(block.obj->Position()));
    if (stage->enemyFactory)
        for (const auto& record : stage->enemyFactory->Enemies())
            if (record && record->ai && record->ai->body)
                at.push_back(glm::vec2(record->ai->body->Position()));
    return at;
}

}  // namespace

bool BranchPoint::SomethingMoves(HeadlessStage& root, int frames) {
    std::string error;
    if (!OnlyThisThread(error)) return true;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::vector<glm::vec2> start = Positions();
        // A tenth of a world unit: past what a body settling on its support
        // drifts, well short of a step of a walker or a swing.
        constexpr float kMoved = 0.1f;
        for (int f = 0; f < frames; ++f) {
            root.Frame();
            const std::vector<glm::vec2> now = Positions();
            if (now.size() != start.size()) std::_Exit(1);
            for (size_t i = 0; i < now.size(); ++i)
                if (glm::distance(now[i], start[i]) > kMoved) std::_Exit(1);
        }
        std::_Exit(0);
    }
    // Unknown counts as moving: the search then only tries more waits.
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return true;
    return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
}

int BranchPoint::ThreadCount() {
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        n++;
    return n;
}

BranchPoint::BranchPoint(HeadlessStage& root, const StageFacts& facts,
                         const std::vector<Shot>& shots, int readyFrame)
    : facts_(facts), readyFrame_(readyFrame) {
    int commands[2], outcomes[2];
    if (::pipe(commands) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    if (::pipe(outcomes) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        ::close(commands[0]);
        ::close(commands[1]);
        return;
    }
    // A branch point or a child that went away is an outcome with an error,
    // not a signal that ends this process.
    std::signal(SIGPIPE, SIG_IGN);
    if (!OnlyThisThread(error_)) {
        for (int fd : {commands[0], commands[1], outcomes[0], outcomes[1]}) ::close(fd);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Ends with its owner, even one that dies without a word.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (int fd : OwnerEnds()) ::close(fd);
        ::close(commands[1]);
        ::close(outcomes[0]);
        root.Feed(EventsOf(facts, shots));
        Serve(root, facts, readyFrame, commands[0], outcomes[1]);
    }
    ::close(commands[0]);
    ::close(outcomes[1]);
    if (pid < 0) {
        error_ = std::string("fork: ") + std::strerror(errno);
        ::close(commands[1]);
        ::close(outcomes[0]);
        return;
    }
    pid_ = pid;
    commands_ = commands[1];
    outcomes_ = outcomes[0];
    OwnerEnds().push_back(commands_);
    OwnerEnds().push_back(outcomes_);
}

BranchPoint::~BranchPoint() {
    if (pid_ <= 0) return;
    auto& ends = OwnerEnds();
    ends.erase(std::remove_if(ends.begin(), ends.end(),
                              [&](int fd) { return fd == commands_ || fd == outcomes_; }),
               ends.end());
    ::close(commands_);
    ::close(outcomes_);
    ::waitpid(pid_, nullptr, 0);
}

std::vector<PlayOutcome> BranchPoint::Play(const std::vector<Shot>& candidates, int workers) {
    std::vector<PlayOutcome> outcomes(candidates.size());
    for (PlayOutcome& o : outcomes)
        o.error = pid_ > 0 ? "the play ended without an outcome" : "no branch point: " + error_;
    if (pid_ <= 0 || candidates.empty()) return outcomes;
    std::vector<WireShot> wire;
    for (const Shot& s : candidates) wire.push_back({s.frame, s.aim.x, s.aim.y});
    const WireBatch batch{std::int32_t(candidates.size()), std::int32_t(workers)};
    if (!WriteAll(commands_, &batch, sizeof batch) ||
        !WriteAll(commands_, wire.data(), wire.size() * sizeof(WireShot))) {
        error_ = "the branch point went away";
        return outcomes;
    }
    for (;;) {
        WireOutcome w{};
        if (!ReadAll(outcomes_, &w, sizeof w)) {
            error_ = "the branch point went away";
            break;
        }
        if (w.index < 0) break;
        if (size_t(w.index) < outcomes.size()) outcomes[size_t(w.index)] = FromWire(w);
    }
    return outcomes;
}

}  // namespace solver
