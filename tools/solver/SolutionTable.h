#pragma once
// SolutionTable: one row per solved (or unsolvable) map, as the solver's
// processes hand them to each other (a JSON file per row) and as the
// command prints them.
#include <string>
#include <vector>

#include "tools/solver/StageSolver.h"

namespace solver {

struct SolutionRow {
    int stage = 0;
    std::string map;
    int water = 0;  // shots in the budget
    bool boss = false;
    // "solved", "unsolved", "no sheet" (the workbook lacks the map) or "error".
    std::string status = "error";
    int shots = 0;  // the winning sequence's
    int randomWins = 0;
    int randomShots = 0;
    int plays = 0;
    double seconds = 0.0;
    int verified = -1;  // the harness replay: -1 not asked, 0 failed, 1 won
    int replayFrames = 0;
    std::string script;
    std::string error;

    static SolutionRow From(const SolveResult& result);
    // A map the workbook has counts as passed once solved and, when asked,
    // replayed to a win; a map it lacks is not a failure of the solver.
    bool Passed(bool verifyAsked) const;
    bool Write(const std::string& path, std::string& error) const;
    // False, with `error`, for a missing or malformed file.
    static bool Read(const std::string& path, SolutionRow& row, std::string& error);
};

class SolutionTable {
  public:
    // A header, one line per row in stage order, and a summary line.
    static std::string Text(std::vector<SolutionRow> rows);
};

}  // namespace solver
