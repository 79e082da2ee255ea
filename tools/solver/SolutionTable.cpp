/*
 * Turns a solve's result into a flat row, stores each row as one line of JSON in its own file, and
 * prints a set of rows as a text table with totals. `status` is the string the rest hangs on:
 * From() chooses it, and Passed() and Text() compare it literally, so a changed spelling must
 * change in all of them.
 */
#include "tools/solver/SolutionTable.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace solver {

using nlohmann::json;

// Copies what the solve itself knows. `verified`, `replayFrames` and `script` keep their defaults
// here, since they don't come from the SolveResult.
SolutionRow SolutionRow::From(const SolveResult& result) {
    SolutionRow row;
    row.stage = result.facts.stage;
    row.map = result.facts.map;
    row.water = result.facts.waterShots;
    row.boss = result.facts.boss;
    // The order decides: a solved result wins over the other flags, and a missing sheet is named
    // before `ok` is looked at, so `ok` only tells a search without a solution from an error.
    row.status = result.solved               ? "solved"
                 : result.facts.sheetMissing ? "no sheet"
                 : result.ok                 ? "unsolved"
                                             : "error";
    row.shots = int(result.shots.size());
    row.randomWins = result.randomWins;
    row.randomShots = result.randomShots;
    row.plays = result.plays;
    row.seconds = result.seconds;
    row.error = result.error;
    return row;
}

// A stage without a sheet counts as passed, as there is nothing to solve. When a replay was asked
// for, a solved row also needs `verified` to be 1.
bool SolutionRow::Passed(bool verifyAsked) const {
    if (status == "no sheet") return true;
    return status == "solved" && (!verifyAsked || verified == 1);
}

bool SolutionRow::Write(const std::string& path, std::string& error) const {
    const json j = {{"stage", stage},
                    {"map", map},
                    {"water", water},
                    {"boss", boss},
                    {"status", status},
                    {"shots", shots},
                    {"random_wins", randomWins},
                    {"random_shots", randomShots},
                    {"plays", plays},
                    {"seconds", seconds},
                    {"verified", verified},
                    {"replay_frames", replayFrames},
                    {"script", script},
                    {"error", error}};
    std::ofstream out(path, std::ios::binary);
    out << j.dump() << "\n";
    // Closing flushes the buffer, so a write that fails only then still shows in the stream's
    // state tested below.
    out.close();
    if (!out) error = "cannot write " + path;
    return bool(out);
}

// Fields are filled one by one, so after a false return `row` may hold a mix of old and new
// values.
bool SolutionRow::Read(const std::string& path, SolutionRow& row, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no row in " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const json j = json::parse(text.str(), nullptr, false);
    if (!j.is_object()) {
        error = "a malformed row in " + path;
        return false;
    }
    // at() throws on a missing key and get() on a wrong type, so every key Write() puts out is
    // required here.
    try {
        row.stage = j.at("stage").get<int>();
        row.map = j.at("map").get<std::string>();
        row.water = j.at("water").get<int>();
        row.boss = j.at("boss").get<bool>();
        row.status = j.at("status").get<std::string>();
        row.shots = j.at("shots").get<int>();
        row.randomWins = j.at("random_wins").get<int>();
        row.randomShots = j.at("random_shots").get<int>();
        row.plays = j.at("plays").get<int>();
        row.seconds = j.at("seconds").get<double>();
        row.verified = j.at("verified").get<int>();
        row.replayFrames = j.at("replay_frames").get<int>();
        row.script = j.at("script").get<std::string>();
        row.error = j.at("error").get<std::string>();
    } catch (const json::exception& e) {
        error = "a malformed row in " + path + ": " + e.what();
        return false;
    }
    return true;
}

// Takes the rows by value, so sorting them by stage leaves the caller's order alone.
std::string SolutionTable::Text(std::vector<SolutionRow> rows) {
    std::sort(rows.begin(), rows.end(),
              [](const SolutionRow& a, const SolutionRow& b) { return a.stage < b.stage; });
    std::string text;
    char line[1024];
    std::snprintf(line, sizeof line, "%-5s %-8s %5s %5s %9s %6s %8s  %-8s %-6s %s\n", "stage",
                  "map", "water", "shots", "random", "plays", "seconds", "status", "replay",
                  "script");
    text += line;
    int withSheet = 0, solved = 0, verified = 0;
    double seconds = 0.0;
    for (const SolutionRow& r : rows) {
        // A row with status "error" counts as having a sheet too; only "no sheet" is left out.
        if (r.status != "no sheet") withSheet++;
        if (r.status == "solved") solved++;
        if (r.verified == 1) verified++;
        seconds += r.seconds;
        char share[32] = "-";
        // The share stays "-" without random shots, which also avoids a division by zero. 3 wins
        // in 40 shots print as 7.5%.
        if (r.randomShots > 0)
            std::snprintf(share, sizeof share, "%5.1f%%", 100.0 * r.randomWins / r.randomShots);
        // Three states: 1 is a replayed win, 0 a replay that didn't win, and other values print as
        // "-".
        const char* replay = r.verified == 1 ? "win" : r.verified == 0 ? "FAILED" : "-";
        std::snprintf(line, sizeof line, "%5d %-8s %5d %5s %9s %6d %8.1f  %-8s %-6s %s%s%s\n",
                      r.stage, r.map.c_str(), r.water,
                      r.status == "solved" ? std::to_string(r.shots).c_str() : "-", share, r.plays,
                      r.seconds, r.status.c_str(), replay,
                      r.script.empty() ? "-" : r.script.c_str(), r.error.empty() ? "" : "  ",
                      r.error.c_str());
        text += line;
    }
    std::snprintf(line, sizeof line,
                  "%zu maps, %d with a sheet, %d solved, %d replayed to a win; %.1f s of solving\n",
                  rows.size(), withSheet, solved, verified, seconds);
    text += line;
    return text;
}

}  // namespace solver
