/*
 * Reads a text script into events sorted by frame, then plays them into Input and FocusPause as
 * the frames come. Parse stops at the first malformed line; Load only adds the reading of the
 * file. Apply is meant to be called with rising frame numbers: it walks the events with one index
 * that never goes back. A tap is pressed in one call and its release is queued for a later one, so
 * Finished stays false until that release is fed too.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/FocusPause.h"
#include "engine/core/FloatText.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TapResolver.h"

namespace engine {
namespace {

// Written so that NaN, which compares false with everything, is outside.
bool IsScreenFraction(float v) {
    return v >= 0 && v <= 1;
}

// Accepts only text that is a whole number from end to end, so "3a" and an empty text are refused.
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

InputScriptParse InputScript::Parse(const std::string& text) {
    InputScriptParse r;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find gives npos and substr keeps the whole line. Errors quote raw, so the
        // comment is shown as well.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        // Blank and comment-only lines are skipped but still counted, so line numbers match the
        // script.
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            r.ok = false;
            r.error = "line " + std::to_string(lineNo) + ": " + why + ": '" + raw + "'";
            return r;
        };
        ScriptEvent e;
        e.line = lineNo;
        if (!ParseInt(w[0], e.frame) || e.frame < 1)
            return fail("the frame must be a whole number of 1 or more");
        if (w.size() < 2)
            return fail("an event needs a kind (down, move, up, tap, back, leave, return)");
        const std::string& kind = w[1];
        if (kind == "down" || kind == "move" || kind == "up") {
            e.kind = kind == "down"   ? ScriptEvent::Kind::Down
                     : kind == "move" ? ScriptEvent::Kind::Move
                                      : ScriptEvent::Kind::Up;
            // The word count is checked first, so w[2] and w[3] exist when they are read, and
            // extra words are an error.
            if (w.size() != 4 || !ParseFloat(w[2], e.point.x) || !ParseFloat(w[3], e.point.y))
                return fail("'" + kind + "' needs X and Y");
            if (!IsScreenFraction(e.point.x) || !IsScreenFraction(e.point.y))
                return fail("X and Y are fractions of the screen, from 0 to 1");
        } else if (kind == "tap") {
            if (w.size() != 3) return fail("'tap' needs one node name");
            e.kind = ScriptEvent::Kind::Tap;
            e.name = w[2];
        } else if (kind == "back" || kind == "leave" || kind == "return") {
            if (w.size() != 2) return fail("'" + kind + "' takes nothing more");
            e.kind = kind == "back"    ? ScriptEvent::Kind::Back
                     : kind == "leave" ? ScriptEvent::Kind::Leave
                                       : ScriptEvent::Kind::Return;
        } else if (kind == "key") {
            if (w.size() != 3 || (w[2] != "space" && w[2] != "f12"))
                return fail("'key' needs a key: space or f12");
            e.kind = ScriptEvent::Kind::Key;
            e.name = w[2];
        } else {
            return fail("unknown event '" + kind + "'");
        }
        r.events.push_back(e);
    }
    // Lines may come in any order of frames. The sort must be stable: a down and an up on the same
    // frame have to be fed in the order they were written.
    std::stable_sort(r.events.begin(), r.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return r;
}

// Errors about the file itself carry no line number; those passed on from Parse do.
InputScriptParse InputScript::Load(const std::string& path) {
    InputScriptParse r;
    auto fail = [&](const std::string& why) {
        r.ok = false;
        r.error = why;
        return r;
    };
    // A folder opens as a stream that reads nothing, which would pass for an
    // empty script and run the game with no input at all.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail("a folder, not a script file");
    // Binary mode keeps the bytes as they are. The '\r' of a Windows line ending does no harm,
    // since Parse splits words at whitespace.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("could not read the file");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

// The events must already be sorted by frame, as Parse returns them; an early event behind a later
// one would wait for it.
InputScript::InputScript(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

void InputScript::Apply(int frame, int width, int height) {
    // Scripts measure Y from the top and Input gets it from the bottom, so Y is flipped. On a
    // 540x960 screen, 0.5 0.25 becomes (270, 720).
    auto toPixels = [&](glm::vec2 f) {
        return glm::vec2(f.x * float(width), (1.0f - f.y) * float(height));
    };
    // Releases go before this frame's events, so a tap on frame 10 is up again before another tap
    // presses on frame 11.
    for (auto it = pendingReleases_.begin(); it != pendingReleases_.end();) {
        if (it->frame <= frame) {
            Input::FeedPointerUp(it->position);
            it = pendingReleases_.erase(it);
        } else {
            ++it;
        }
    }
    // Using <= and not == means events of a frame that was passed over are still fed, late, and
    // don't block the ones behind them.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Down:
                Input::FeedPointerDown(toPixels(e.point));
                break;
            case ScriptEvent::Kind::Move:
                Input::FeedPointerMove(toPixels(e.point));
                break;
            case ScriptEvent::Kind::Up:
                Input::FeedPointerUp(toPixels(e.point));
                break;
            case ScriptEvent::Kind::Key:
                // Parse lets only "space" and "f12" through, so anything but "space" is F12 here.
                Input::FeedKey(e.name == "space" ? KeyCode::Space : KeyCode::F12);
                break;
            case ScriptEvent::Kind::Back:
                Input::FeedBack();
                break;
            case ScriptEvent::Kind::Leave:
                FocusPause::Leave();
                break;
            case ScriptEvent::Kind::Return:
                FocusPause::Return();
                break;
            case ScriptEvent::Kind::Tap: {
                // The name is looked up when the tap is played, not when the script is parsed, so
                // the node has to be active by this frame. A failed lookup is logged and the
                // script goes on.
                std::optional<glm::vec2> at = TapResolver::Resolve(e.name);
                if (!TapResolver::Installed()) {
                    Log::Error("input script line " + std::to_string(e.line) + ": 'tap " + e.name +
                               "' needs the UI canvas, which this build does not have");
                } else if (!at) {
                    Log::Error("input script line " + std::to_string(e.line) +
                               ": no active UI node named '" + e.name + "'");
                } else {
                    // The resolved point is fed without toPixels, as it doesn't come from the
                    // script's fractions.
                    Input::FeedPointerDown(*at);
                    // Counts from the frame being played, so a tap played late still holds for a
                    // frame. The position is stored, so the release lands where the press did even
                    // if the node moves.
                    pendingReleases_.push_back({frame + 1, *at});
                }
                break;
            }
        }
    }
}

}  // namespace engine
