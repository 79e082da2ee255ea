/*
 * Runs the game binary once through the shell, reads what it prints on stdout to the end and turns
 * the JSON report there into a ReplayResult. Each failed check returns early with `error` set and
 * `ran` still false, so `won` and `errorLines` mean something only once `ran` is true.
 */
#include "tools/solver/HarnessReplay.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace solver {
namespace {

// Single quotes for the shell, which sees the command line.
std::string Quoted(const std::string& s) {
    // A single quote can't be escaped inside single quotes, so each one closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

ReplayResult HarnessReplay::Run(const std::string& hoseplay, int stage, const std::string& script,
                                int frames, const std::string& dataDir) {
    ReplayResult r;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string command = Quoted(hoseplay) + " --headless --stage " + std::to_string(stage) +
                                " --input " + Quoted(script) + " --frames " +
                                std::to_string(frames) + " --data-dir " + Quoted(dataDir) +
                                " --report - 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        r.error = "cannot run " + hoseplay;
        return r;
    }
    std::string out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    const int status = ::pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.error = hoseplay + " exited with status " + std::to_string(WEXITSTATUS(status));
        return r;
    }
    // With exceptions off, text that isn't JSON, or no text, gives a discarded value, which
    // is_object() then turns down.
    const nlohmann::json report = nlohmann::json::parse(out, nullptr, false);
    if (!report.is_object() || !report.contains("stage")) {
        r.error = "no report from " + hoseplay;
        return r;
    }
    r.ran = true;
    r.won = report["stage"].value("win", false);
    r.errorLines = report.contains("log") ? report["log"].value("errors", 0) : 0;
    return r;
}

}  // namespace solver
