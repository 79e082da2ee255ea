#pragma once
// The hoseplay command line. The engine's own flags are fields; layers above
// add theirs with CommandLine::AddOption before parsing and read them with
// Options::Value.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: run until quit
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string logPath;
    std::string reportPath;
    std::string inputPath;
    std::string sample;
    std::vector<std::pair<int, std::string>> screenshots;          // frame, path
    int screenWidth = 0, screenHeight = 0;                         // 0: the backend's own size
    int safeTop = 0, safeBottom = 0, safeLeft = 0, safeRight = 0;  // --safe-area, pixels
    // --time-frames FROM-TO: frames whose work is timed (and, headless, drawn).
    std::optional<std::pair<int, int>> timedFrames;
    std::map<std::string, std::string> extra;  // added options by name

    // An added option's value (its default when not given).
    std::string Value(const std::string& name) const;
};

struct ParseResult {
    Options options;
    bool ok = true;
    bool showHelp = false;
    std::string error;
};

class CommandLine {
  public:
    // name without dashes ("settings-host"). An option with an empty valueName
    // is a switch: it takes no value and reads "1" when given, "" otherwise.
    static void AddOption(const std::string& name, const std::string& valueName,
                          const std::string& help, const std::string& defaultValue);
    static ParseResult Parse(const std::vector<std::string>& args);
    // The options of the running app, set by App::Start (empty options before).
    // Layers above read their added options here, at any time after start.
    static const Options& Current();
    static void SetCurrent(Options options);
    static std::string Help();
};

}  // namespace engine
