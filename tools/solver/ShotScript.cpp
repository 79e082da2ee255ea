/*
 * Writes shots as input-script text, one event a line with its frame number first, so that a
 * parser or a file can take the result as it is.
 */
#include "tools/solver/ShotScript.h"

#include <cstdio>

namespace solver {
namespace {

std::string Point(glm::vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5f %.5f", double(p.x), double(p.y));
    return text;
}

}  // namespace

std::string ShotScript::Text(const std::vector<Shot>& shots, glm::vec2 press,
                             const std::vector<std::string>& comment, int startTapFrame) {
    std::string text;
    for (const std::string& line : comment) text += "# " + line + "\n";
    if (startTapFrame > 0) text += std::to_string(startTapFrame) + " tap ButtonContinueWaitInput\n";
    for (const Shot& shot : shots) {
        // With a drag of 1 frame and a hold of 20, a press on frame 100 moves on 101 and lets go
        // on 121.
        const int drag = shot.frame + kDragFrames;
        text += std::to_string(shot.frame) + " down " + Point(press) + "\n";
        text += std::to_string(drag) + " move " + Point(shot.aim) + "\n";
        text += std::to_string(ReleaseFrame(shot)) + " up " + Point(shot.aim) + "\n";
    }
    return text;
}

}  // namespace solver
