#pragma once
// A script of input events by frame, for tests and checks:
//   F down X Y / F move X Y / F up X Y   primary pointer (mouse button 0 and touch 0)
//   F tap NAME                            press at the centre of the first active UI
//                                         node called NAME (as TapResolver finds it),
//                                         release on frame F+1
//   F back                                the back key goes down
//   F key NAME                            a key goes down: space or f12
//   F leave / F return                    the window loses / regains the focus
//                                         (see FocusPause.h)
// F counts frames from 1; X and Y are fractions of the screen from the
// top-left. '#' starts a comment. A malformed line is an error with its number.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Tap, Back, Key, Leave, Return };
    int frame = 0;
    Kind kind = Kind::Down;
    glm::vec2 point{0};  // fractions from the top-left
    std::string name;    // for Tap, and the key's name for Key
    int line = 0;
};

struct InputScriptParse {
    std::vector<ScriptEvent> events;
    bool ok = true;
    std::string error;  // "line N: ..."
};

class InputScript {
  public:
    static InputScriptParse Parse(const std::string& text);
    // Reads and parses the script file at `path`; a missing or unreadable file
    // and a folder are errors too.
    static InputScriptParse Load(const std::string& path);

    explicit InputScript(std::vector<ScriptEvent> events);
    // Feeds Input with the events of this frame (and the releases of taps).
    void Apply(int frame, int screenWidth, int screenHeight);
    bool Finished() const { return next_ >= events_.size() && pendingReleases_.empty(); }

  private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    struct Release {
        int frame;
        glm::vec2 position;
    };
    std::vector<Release> pendingReleases_;
};

}  // namespace engine
