#pragma once
// VersionNumber: a "major.minor.patch" version text. Start-up compares the
// app's version with the settings' version_android to decide whether the
// player must update.
//
// Each part is trimmed of white space and must then be a decimal integer
// (digits only) no larger than an int. Anything else - not exactly three
// parts, an empty part, a sign, a letter, a number too large - fails.
//
// Versions compare part by part: major, then minor, then patch, each as a
// whole number, so 1.0.100 is older than 1.1.0 and 0.0.99999 older than 1.0.5.
#include <compare>
#include <optional>
#include <string_view>

namespace game {

struct Version {
    int major = 0;
    int minor = 0;
    int patch = 0;
    friend auto operator<=>(const Version&, const Version&) = default;
};

class VersionNumber {
  public:
    // The three parts, or nothing when the text is not a version.
    static std::optional<Version> Parse(std::string_view version_str);

    // The version as one number, major * 10000 + minor * 100 + patch ("1.0.5"
    // is 10005), for callers that compare ints. That number can hold minor and
    // patch parts only below 100 (1.0.100 would equal 1.1.0), so any larger
    // part, like a text that is not a version, gives -1; where it is not -1 it
    // orders exactly as Parse's parts do. Prefer Parse.
    static int ConvVersion(std::string_view version_str);
};

}  // namespace game
