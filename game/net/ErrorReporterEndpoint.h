#pragma once
// Where error reports go: the --report-endpoint URL when given, else the
// "endpoint" of assets/config/report.json, else nowhere (the shipped file
// leaves it empty, so a fresh build reports nothing).
//
// Only an http or https URL with a host counts; anything else is refused
// with a warning and reporting stays off (a warning, not an error: the
// reporter would try to report its own set-up).
#include <string>

namespace game {

class ErrorReporterEndpoint {
  public:
    static constexpr const char* kOption = "report-endpoint";
    static constexpr const char* kConfigPath = "config/report.json";

    // Adds --report-endpoint URL; call before the engine parses the command line.
    static void AddCommandLineOptions();
    // The endpoint this run reports to, or "".
    static std::string Current();

    // The "endpoint" string of a report.json text ("" and a warning when the
    // text is not a JSON object, or the value not a string).
    static std::string FromConfigText(const std::string& text);
    // `url` when it is an http(s) URL with a host, else "" (with a warning
    // naming `from`, unless `url` is empty).
    static std::string Checked(const std::string& url, const std::string& from);
};

}  // namespace game
