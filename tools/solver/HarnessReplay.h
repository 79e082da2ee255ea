#pragma once
// HarnessReplay: replays a script through the game binary, as a person
// checking a solution would: `hoseplay --headless --stage N --input FILE
// --frames F --report -`, and reads the report's `stage` and `log` keys.
#include <string>

namespace solver {

struct ReplayResult {
    bool ran = false;  // the binary ran and printed a report; false with `error`
    std::string error;
    bool won = false;
    int errorLines = 0;
};

class HarnessReplay {
  public:
    // `dataDir` is made if missing; the replay saves nothing into it.
    static ReplayResult Run(const std::string& hoseplay, int stage, const std::string& script,
                            int frames, const std::string& dataDir);
};

}  // namespace solver
