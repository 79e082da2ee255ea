// hoseplay-solve: proves catalogue stages winnable.
//
//   hoseplay-solve [--map NAME | --stage N | --all] [--jobs J] [--out DIR]
//                  [--random N] [--seed S] [--budget SECONDS] [--verify HOSEPLAY]
//
// One stage (by catalogue index, or the first index that plays the map) is
// solved in this process, its tries played J at a time in children forked off
// the stage (default: 4). --all solves every map the catalogue names, one
// child process per map (this program again, playing one try at a time), J
// at a time (default: the cores). Each solved map's winning shots go to
// DIR/<NAME>.txt as an input script for
// `hoseplay --headless --stage N --input DIR/<NAME>.txt`; --verify replays it
// through that binary and checks the report says the stage was won. A table
// of every map ends the run: the budget, the shots the solver needed, the
// share of random single shots that win, the time taken and the script.
//
// A map's search stops after --budget seconds (default 20 minutes) and the
// map counts as unsolved. --all starts the maps with the largest water
// budgets first, so the slow ones don't trail at the end.
//
// Exit status: 0 when every map that has a sheet was solved (and, with
// --verify, replayed to a win); 1 otherwise; 2 for a bad command line.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/StageDefList.h"
#include "tools/solver/HarnessReplay.h"
#include "tools/solver/SolutionTable.h"
#include "tools/solver/StageSolver.h"

namespace {

using solver::SolutionRow;

struct Args {
    bool all = false;
    int stage = -1;
    std::string map;
    int jobs = 0;
    std::string out = "solutions";
    std::string verify;  // the game binary to replay through
    std::string row;     // a child's row goes to this file instead of stdout
    solver::SolveOptions solve;
    Args() { solve.budgetSeconds = 20 * 60; }
};

const char* const kUsage =
    "usage: hoseplay-solve [--map NAME | --stage N | --all] [--jobs J] [--out DIR]\n"
    "                      [--random N] [--seed S] [--budget SECONDS] [--verify HOSEPLAY]\n";

bool ParseInt(const std::string& text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < 0 || v > 1000000) return false;
    value = int(v);
    return true;
}

bool Parse(int argc, char** argv, Args& args, std::string& error) {
    int given = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        auto number = [&](int& into) {
            std::string text;
            if (!value(text)) return false;
            if (!ParseInt(text, into)) {
                error = a + " needs a whole number, not '" + text + "'";
                return false;
            }
            return true;
        };
        int seed = 0;
        if (a == "--all") {
            args.all = true;
            given++;
        } else if (a == "--stage") {
            if (!number(args.stage)) return false;
            given++;
        } else if (a == "--map") {
            if (!value(args.map)) return false;
            given++;
        } else if (a == "--jobs") {
            if (!number(args.jobs)) return false;
        } else if (a == "--out") {
            if (!value(args.out)) return false;
        } else if (a == "--random") {
            if (!number(args.solve.randomShots)) return false;
        } else if (a == "--seed") {
            if (!number(seed)) return false;
            args.solve.seed = (unsigned long long)seed;
        } else if (a == "--budget") {
            int seconds = 0;
            if (!number(seconds)) return false;
            args.solve.budgetSeconds = seconds;
        } else if (a == "--verify") {
            if (!value(args.verify)) return false;
        } else if (a == "--row") {
            if (!value(args.row)) return false;
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    if (given != 1) {
        error = "give exactly one of --map, --stage and --all";
        return false;
    }
    if (!args.map.empty()) {
        for (int i = 0; i < game::StageDefList::GetStageNum() && args.stage < 0; ++i)
            if (game::StageDefList::GetStageMapName(i) == args.map) args.stage = i;
        if (args.stage < 0) {
            error = "the catalogue has no map " + args.map;
            return false;
        }
    }
    if (!args.all && args.stage >= game::StageDefList::GetStageNum()) {
        error = "the catalogue has stages 0 to " +
                std::to_string(game::StageDefList::GetStageNum() - 1);
        return false;
    }
    return true;
}

std::string MakeWorkDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hoseplay-solve-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return "";
    return pattern;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

SolutionRow SolveOne(const Args& args, const std::string& workDir) {
    solver::StagePlay::Config config;
    config.stage = args.stage;
    config.seed = args.solve.seed;
    config.workDir = workDir;
    solver::SolveOptions options = args.solve;
    options.workers = args.jobs > 0 ? args.jobs : 4;
    solver::StageSolver stageSolver(config, options);
    const solver::SolveResult result = stageSolver.Solve();
    SolutionRow row = SolutionRow::From(result);
    if (!result.solved) return row;

    std::error_code ec;
    std::filesystem::create_directories(args.out, ec);
    row.script = (std::filesystem::path(args.out) / (row.map + ".txt")).string();
    // The replay needs the frames up to the win, and a second to spare.
    row.replayFrames = result.winFrame + 60;
    const std::string replay = "hoseplay --headless --stage " + std::to_string(row.stage) +
                               " --input " + row.script + " --frames " +
                               std::to_string(row.replayFrames) + " --report -";
    const std::vector<std::string> comment = {
        "Stage " + std::to_string(row.stage) + " (\"" + row.map + "\"), won by the solver in " +
            std::to_string(row.shots) + " of " + std::to_string(row.water) + " shots.",
        "Each shot presses on the muzzle, drags to the aim point and lets go; points",
        "are fractions of the screen from the top-left. Replay: " + replay};
    if (!WriteText(row.script, solver::StagePlay::ScriptFor(result.facts, result.shots, comment))) {
        row.status = "error";
        row.error = "cannot write " + row.script;
        return row;
    }
    if (!args.verify.empty()) {
        const solver::ReplayResult replayed = solver::HarnessReplay::Run(
            args.verify, row.stage, row.script, row.replayFrames, workDir + "/replay");
        row.verified = replayed.ran && replayed.won && replayed.errorLines == 0 ? 1 : 0;
        if (!replayed.ran) row.error = replayed.error;
    }
    return row;
}

// The first catalogue index of every map, largest water budget first (the
// longest searches), then in catalogue order.
std::vector<int> CatalogueMaps() {
    std::vector<int> stages;
    std::set<std::string> seen;
    for (int i = 0; i < game::StageDefList::GetStageNum(); ++i)
        if (seen.insert(game::StageDefList::GetStageMapName(i)).second) stages.push_back(i);
    std::stable_sort(stages.begin(), stages.end(), [](int a, int b) {
        return game::StageDefList::GetStageWaterLength(a) >
               game::StageDefList::GetStageWaterLength(b);
    });
    return stages;
}

// One child per map, `jobs` at a time; each writes its row to a file.
std::vector<SolutionRow> SolveAll(const Args& args, const std::string& workDir) {
    const std::vector<int> stages = CatalogueMaps();
    const int jobs = args.jobs > 0 ? args.jobs : int(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    std::map<pid_t, int> running;  // pid -> stage
    std::vector<SolutionRow> rows;
    size_t next = 0;
    auto rowPath = [&](int stage) { return workDir + "/row-" + std::to_string(stage) + ".json"; };
    auto spawn = [&](int stage) {
        std::vector<std::string> a = {"hoseplay-solve",
                                      "--stage",
                                      std::to_string(stage),
                                      "--out",
                                      args.out,
                                      "--row",
                                      rowPath(stage),
                                      "--random",
                                      std::to_string(args.solve.randomShots),
                                      "--seed",
                                      std::to_string(args.solve.seed),
                                      "--budget",
                                      std::to_string(int(args.solve.budgetSeconds)),
                                      "--jobs",
                                      "1"};
        if (!args.verify.empty()) a.insert(a.end(), {"--verify", args.verify});
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& s : a) argv.push_back(s.data());
            argv.push_back(nullptr);
            ::execv("/proc/self/exe", argv.data());
            std::_Exit(127);
        }
        if (pid > 0) running[pid] = stage;
        return pid > 0;
    };
    while (next < stages.size() || !running.empty()) {
        while (next < stages.size() && int(running.size()) < jobs) {
            if (!spawn(stages[next])) {
                SolutionRow failed;
                failed.stage = stages[next];
                failed.map = game::StageDefList::GetStageMapName(stages[next]);
                failed.status = "error";
                failed.error = "cannot start a process";
                rows.push_back(failed);
            }
            next++;
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid <= 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        const int stage = it->second;
        running.erase(it);
        SolutionRow row;
        std::string error;
        if (!SolutionRow::Read(rowPath(stage), row, error)) {
            row.stage = stage;
            row.map = game::StageDefList::GetStageMapName(stage);
            row.status = "error";
            row.error = error + " (exit status " + std::to_string(status) + ")";
        }
        std::cerr << "[" << rows.size() + 1 << "/" << stages.size() << "] " << row.map << " "
                  << row.status << "\n";
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    std::string error;
    if (!Parse(argc, argv, args, error)) {
        std::cerr << "hoseplay-solve: " << error << "\n" << kUsage;
        return 2;
    }
    const std::string workDir = MakeWorkDir();
    if (workDir.empty()) {
        std::cerr << "hoseplay-solve: cannot make a scratch folder\n";
        return 1;
    }
    std::vector<SolutionRow> rows;
    if (args.all)
        rows = SolveAll(args, workDir);
    else
        rows.push_back(SolveOne(args, workDir));
    std::error_code ec;
    std::filesystem::remove_all(workDir, ec);

    if (!args.row.empty()) {
        if (!rows.front().Write(args.row, error)) {
            std::cerr << "hoseplay-solve: " << error << "\n";
            return 1;
        }
        return rows.front().Passed(!args.verify.empty()) ? 0 : 1;
    }
    std::cout << solver::SolutionTable::Text(rows);
    bool passed = true;
    for (const SolutionRow& row : rows) passed = passed && row.Passed(!args.verify.empty());
    return passed ? 0 : 1;
}
