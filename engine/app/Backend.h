#pragma once
// A backend runs the app on something: an SDL window, or nothing at all
// (headless). The frame loop is the same for both; only these differ.
#include <string>
#include <vector>

namespace engine {

class Scene;

class Backend {
  public:
    virtual ~Backend() = default;
    // False, with a message a person can act on, when the backend can't start.
    virtual bool Open(std::string& error) = 0;
    // Feeds this frame's events into Input; a closed window asks the app to quit.
    virtual void PollEvents() = 0;
    // Paces the frame and returns how long it lasted, in seconds.
    virtual double NextFrameDelta() = 0;
    // Draws the scene; writes a PNG of the frame to each path given.
    virtual void Present(Scene* scene, const std::vector<std::string>& screenshotPaths) = 0;
    virtual void Close() = 0;
};

}  // namespace engine
