/*
 * Turns the program's arguments into an Options value and builds the help text. AddOption fills a
 * registry that Parse, Help and Options::Value all read, so an option must be added before Parse
 * runs or it is refused as unknown. Parse goes through the arguments once, left to right, and
 * stops at the first bad one with a message in its result. It doesn't publish what it parsed:
 * Current returns the old options until SetCurrent is called.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <sstream>

namespace engine {
namespace {

struct AddedOption {
    std::string valueName, help, defaultValue;
};

// Built on first use, so AddOption works even from another file's static initialiser. The map
// keeps the names sorted, which is the order Help lists them in.
std::map<std::string, AddedOption>& Added() {
    static std::map<std::string, AddedOption> added;
    return added;
}

// The whole text must be the number: "12" passes, while "12x", " 12", "+12", an empty text and a
// value too large for T all fail. A failed call may still have changed out ("12x" leaves 12
// there), so use it only after true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

Options& CurrentOptions() {
    static Options current;
    return current;
}

}  // namespace

const Options& CommandLine::Current() {
    return CurrentOptions();
}
// Assigns into the one stored object, so a reference taken earlier from Current sees the new
// options too.
void CommandLine::SetCurrent(Options options) {
    CurrentOptions() = std::move(options);
}

// A given value wins even when it is empty: "--name=" stores "" and hides the default. Defaults
// are looked up at the time of the call, not copied in by Parse, and a name nobody added reads as
// "".
std::string Options::Value(const std::string& name) const {
    if (auto it = extra.find(name); it != extra.end()) return it->second;
    if (auto it = Added().find(name); it != Added().end()) return it->second.defaultValue;
    return {};
}

void CommandLine::AddOption(const std::string& name, const std::string& valueName,
                            const std::string& help, const std::string& defaultValue) {
    // Adding the same name again replaces the earlier entry.
    Added()[name] = {valueName, help, defaultValue};
}

ParseResult CommandLine::Parse(const std::vector<std::string>& args) {
    ParseResult r;
    auto fail = [&](std::string message) {
        r.ok = false;
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        // Only the first '=' splits, and only in arguments that start with "--".
        // "--screenshot=3=a.png" becomes the option "--screenshot" with the value "3=a.png", while
        // "3=a.png" standing alone as a value stays whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        // Gives the option's value, from after the '=' or from the following argument, which it
        // consumes by moving i. That argument is taken as it is, even if it starts with "--".
        // False means the arguments ran out.
        auto next = [&](std::string& out) {
            if (hasInlineValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later on still makes the result a
            // failure.
            r.showHelp = true;
        } else if (arg == "--headless") {
            r.options.headless = true;
        } else if (arg == "--frames") {
            std::string v;
            // Refusing negatives keeps -1 for "not given"; 0 is a valid count.
            if (!next(v) || !ParseNumber(v, r.options.frames) || r.options.frames < 0)
                return fail("--frames needs a count of frames (0 or more)");
        } else if (arg == "--seed") {
            std::string v;
            unsigned long long seed = 0;
            // Parsed as unsigned, so a minus sign is refused and doesn't wrap to a huge seed. The
            // seed is set only on success, which keeps "no seed given" apart from a seed of 0.
            if (!next(v) || !ParseNumber(v, seed)) return fail("--seed needs a whole number");
            r.options.seed = seed;
        } else if (arg == "--data-dir") {
            if (!next(r.options.dataDir) || r.options.dataDir.empty())
                return fail("--data-dir needs a folder");
        } else if (arg == "--log") {
            if (!next(r.options.logPath) || r.options.logPath.empty())
                return fail("--log needs a file path");
        } else if (arg == "--report") {
            if (!next(r.options.reportPath) || r.options.reportPath.empty())
                return fail("--report needs a file path, or - for standard output");
        } else if (arg == "--input") {
            if (!next(r.options.inputPath) || r.options.inputPath.empty())
                return fail("--input needs a script file");
        } else if (arg == "--sample") {
            if (!next(r.options.sample) || r.options.sample.empty())
                return fail("--sample needs a sample name");
        } else if (arg == "--screenshot") {
            std::string v;
            if (!next(v)) return fail("--screenshot needs FRAME=PATH");
            auto eq = v.find('=');
            int frame = 0;
            // Splits at the first '=', so the path may contain more of them: "3=a=b.png" is frame
            // 3 and path "a=b.png". The last test refuses an empty path.
            if (eq == std::string::npos || !ParseNumber(v.substr(0, eq), frame) || frame < 1 ||
                eq + 1 >= v.size())
                return fail("--screenshot needs FRAME=PATH with a frame of 1 or more, got '" + v +
                            "'");
            // Appended, so the option can be repeated, also for the same frame.
            r.options.screenshots.emplace_back(frame, v.substr(eq + 1));
        } else if (arg == "--screen") {
            std::string v;
            auto x = std::string::npos;
            int w = 0, h = 0;
            // With no value x stays npos, and the test below stops there before it takes any
            // substring. "540x960" splits at 3 into 540 and 960.
            if (next(v)) x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                return fail("--screen needs WIDTHxHEIGHT in pixels, each from 64 to 8192");
            r.options.screenWidth = w;
            r.options.screenHeight = h;
        } else if (arg == "--safe-area") {
            std::string v;
            int in[4] = {0, 0, 0, 0};
            bool good = next(v);
            size_t from = 0;
            for (int k = 0; good && k < 4; ++k) {
                // The first three numbers end at a comma and the fourth takes all the rest. So
                // "40,0,0" fails for want of a third comma, and "40,0,0,0,5" fails because "0,5"
                // is not a number.
                const size_t comma = k < 3 ? v.find(',', from) : v.size();
                good = comma != std::string::npos &&
                       ParseNumber(v.substr(from, comma - from), in[k]) && in[k] >= 0 &&
                       in[k] <= 4096;
                from = comma + 1;
            }
            if (!good)
                return fail("--safe-area needs TOP,BOTTOM,LEFT,RIGHT in pixels (0 to 4096), got '" +
                            v + "'");
            // Copied only once all four numbers are good, in the order TOP, BOTTOM, LEFT, RIGHT.
            r.options.safeTop = in[0];
            r.options.safeBottom = in[1];
            r.options.safeLeft = in[2];
            r.options.safeRight = in[3];
        } else if (arg.rfind("--", 0) == 0 && Added().count(arg.substr(2)) &&
                   Added().at(arg.substr(2)).valueName.empty()) {
            // A switch never calls next, so the argument after it is read as an option of its own.
            if (hasInlineValue) return fail(arg + " takes no value");
            r.options.extra[arg.substr(2)] = "1";
        } else if (arg == "--time-frames") {
            std::string v;
            auto dash = std::string::npos;
            int from = 0, to = 0;
            // The first '-' is the separator: "10-20" gives 10 and 20, and "-5-9" fails because
            // nothing stands before it. FROM may equal TO, which times a single frame.
            if (next(v)) dash = v.find('-');
            if (dash == std::string::npos || !ParseNumber(v.substr(0, dash), from) ||
                !ParseNumber(v.substr(dash + 1), to) || from < 1 || to < from)
                return fail("--time-frames needs FROM-TO, frames from 1 with FROM <= TO");
            r.options.timedFrames = std::make_pair(from, to);
        } else if (arg.rfind("--", 0) == 0 && Added().count(arg.substr(2))) {
            std::string v;
            if (!next(v)) return fail(arg + " needs a value");
            // Kept as text without checking; whoever reads it through Options::Value has to parse
            // it. If an option is given twice, the last value stays.
            r.options.extra[arg.substr(2)] = v;
        } else {
            // Quotes args[i] and not arg, so the message also shows an inline value. The index
            // still points at this argument, since next was not called.
            return fail("unknown argument '" + args[i] + "' (see --help)");
        }
    }
    return r;
}

std::string CommandLine::Help() {
    std::ostringstream o;
    o << "usage: hoseplay [options]\n"
         "\n"
         "  --headless              no window and no sound device; every frame lasts 1/60 s\n"
         "  --frames N              exit (status 0) after N frames\n"
         "  --seed S                seed of the random generators (headless default: 0)\n"
         "  --data-dir DIR          the persistent data folder (default: the system's app data "
         "folder)\n"
         "  --log PATH              also write the log to this file\n"
         "  --report PATH|-         write a JSON report of the game's state at exit (- for "
         "stdout)\n"
         "  --input FILE            play a script of input events, one per line:\n"
         "                            F down X Y | F move X Y | F up X Y   primary pointer\n"
         "                            F tap NAME                            press the UI node "
         "NAME\n"
         "                            F back                                the back key\n"
         "                            F key NAME                            a key: space, f12\n"
         "                            F leave | F return                   the window loses | "
         "regains "
         "focus\n"
         "                          F is the frame (the first frame is 1); X and Y are fractions\n"
         "                          of the screen from the top-left; # starts a comment\n"
         "  --screenshot FRAME=PATH write a PNG of that frame (repeatable)\n"
         "  --screen WxH            the screen (headless) or window size in pixels (default "
         "540x960)\n"
         "  --safe-area T,B,L,R     pixels of the screen's edges a notch or system bar "
         "covers\n"
         "  --sample NAME           run an engine sample scene instead of the game\n"
         "  --time-frames FROM-TO   time each of these frames (headless runs draw them too, as\n"
         "                          a window does); the report's frame_time has the figures\n";
    for (auto& [name, opt] : Added()) {
        std::string left = "--" + name + " " + opt.valueName;
        // Pads the short ones to 24 characters, which with the two leading spaces puts their help
        // text in the same column as the engine's own flags. The size test keeps resize from
        // cutting longer ones.
        if (left.size() < 24) left.resize(24, ' ');
        o << "  " << left << opt.help;
        if (!opt.defaultValue.empty()) o << " (default: " << opt.defaultValue << ")";
        o << "\n";
    }
    o << "  --help                  this text\n";
    return o.str();
}

}  // namespace engine
