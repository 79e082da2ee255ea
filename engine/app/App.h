#pragma once
// The frame loop. One frame:
//   input -> fixed steps (FixedUpdate, physics, contacts) -> Update ->
//   coroutines -> LateUpdate -> deferred destroys -> scene load -> render
// While the player has left the game (FocusPause) a frame is input and render only.
// A test can drive an App in-process: Start, Frame as often as it likes, Finish.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Backend.h"
#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"

namespace engine {

class App {
  public:
    // firstScene: the scene to load when no --sample is given.
    App(Options options, std::string firstScene);
    ~App();

    // Opens the backend, applies the options, loads the first scene.
    // False, with a message, when the app can't start.
    bool Start(std::string& error);
    void Frame();
    // --frames reached, or the game asked to quit.
    bool ShouldStop() const;
    // Writes the report and tears the scene down. Returns the exit status.
    int Finish();

    int FramesRun() const { return framesRun_; }
    // The data folder a run with these options uses: --data-dir, or SDL's pref path.
    static std::string DataDir(const Options& options);
    const Options& GetOptions() const { return options_; }
    // A player stand-in that feeds Input at the start of every frame, after
    // the script and before the game runs (the autoplay driver); empty for none.
    using FrameInputFeeder = std::function<void(int frame)>;
    static void SetFrameInputFeeder(FrameInputFeeder feeder);
    // Joins the engine's helper threads between frames (the web worker, the
    // ad network's thread) and keeps their work: each starts again on its
    // next use. A tool that fork()s a running app calls it first, as the
    // child keeps only the calling thread and would wait on the others forever.
    static void StopHelperThreads();

  private:
    // Everything of a frame that is the game's own: skipped while it is left.
    void RunGameFrame();

    Options options_;
    std::string firstScene_;
    std::unique_ptr<Backend> backend_;
    std::optional<InputScript> script_;
    int framesRun_ = 0;
    // --time-frames: the timed frames' work, in milliseconds.
    double timedMs_ = 0, slowestMs_ = 0;
    int timedCount_ = 0;
    bool finished_ = false;
    int exitCode_ = 0;
};

// Runs once the command line has parsed, before the app starts: the program
// checks the options it added and hands them to whatever they are for. False,
// with a message in `error`, stops the run as a bad flag does (status 2).
using ApplyOptions = std::function<bool(const Options& options, std::string& error)>;

// The whole program: parses the command line, runs the app, returns the exit status.
int RunMain(int argc, char** argv, const std::string& firstScene,
            const ApplyOptions& applyOptions = {});

}  // namespace engine
