/*
 * Runs a command through the shell and returns its exit code and both output streams as strings.
 * Standard output arrives through a pipe, while standard error goes to a file in a temporary
 * folder and is read back once the process has ended. The build has to define HOSEPLAY_BIN.
 */
#pragma once
// Runs the hoseplay binary for whole-program tests and captures what it prints.
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

struct RunResult {
    // Stays -1 if the command could not be started or did not exit normally.
    int exitCode = -1;
    std::string out;  // stdout
    std::string err;  // stderr
};

// The process id keeps test binaries running side by side apart. Within one process the same name
// gives the same folder, and a second call empties it.
inline std::string TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("hoseplay-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) text.append(buf.data(), n);
        std::fclose(f);
    }
    return text;
}

inline void WriteFile(const std::string& path, const std::string& text) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

// args are passed through the shell: quote what needs it.
inline RunResult RunBinary(const std::string& binary, const std::string& args,
                           const std::string& env = "") {
    static int counter = 0;
    std::string dir = TempDir("run");
    std::string errPath = dir + "/stderr" + std::to_string(counter++);
    std::string cmd =
        env +
        " SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} " +
        binary + " " + args + " 2>" + errPath;
    RunResult r;
    if (std::FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
        // pclose waits for the command to end, so the error file is complete before it is read.
        int status = ::pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    r.err = ReadFile(errPath);
    return r;
}

inline RunResult RunHoseplay(const std::string& args, const std::string& env = "") {
    return RunBinary(HOSEPLAY_BIN, args, env);
}

}  // namespace testsupport
