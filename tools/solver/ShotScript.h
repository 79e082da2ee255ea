#pragma once
// ShotScript: a sequence of shots as the input script the harness replays
// (`hoseplay --headless --stage N --input FILE`). A shot presses on the
// avatar's muzzle, drags to its aim point the next frame, holds there and lets
// go; the water leaves along the line from the muzzle through the aim point,
// so only the aim's direction matters.
//
// Points are fractions of the screen from the top-left, written with five
// decimals: the script is the shot, so the solver plays exactly the text it
// writes, never the unrounded numbers.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace solver {

struct Shot {
    int frame = 0;        // the press, counted from 1 like the script's frames
    glm::vec2 aim{0.5f};  // screen fractions from the top-left
};

class ShotScript {
  public:
    // Frames from the press to the drag, and from the drag to the release: a
    // press must last longer than 0.2 s (12 frames) to fire.
    static constexpr int kDragFrames = 1;
    static constexpr int kHoldFrames = 20;
    // The last frame of a shot's input: the release.
    static int ReleaseFrame(const Shot& shot) { return shot.frame + kDragFrames + kHoldFrames; }

    // The script: `comment` lines first (each prefixed with "# "), then for a
    // bonus stage the tap on its start prompt at `startTapFrame` (0: none),
    // then each shot's press at `press`, drag and release.
    static std::string Text(const std::vector<Shot>& shots, glm::vec2 press,
                            const std::vector<std::string>& comment, int startTapFrame = 0);
};

}  // namespace solver
