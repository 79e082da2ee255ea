#pragma once
// VersionNumber: a "major.minor.patch" version text as one comparable number,
// major * 10000 + minor * 100 + patch ("1.0.5" is 10005). Start-up compares
// the app's version with the settings' version_android this way.
//
// Each part is trimmed of white space and must then be a decimal integer
// (digits only). Anything else - not exactly three parts, an empty part, a
// sign, a letter, a number too large - is a failed conversion: -1. Minor and
// patch parts of 100 or more run into the next field (1.100.0 equals 2.0.0);
// the numbers are compared as they are.
#include <string_view>

namespace game {

class VersionNumber {
  public:
    static int ConvVersion(std::string_view version_str);
};

}  // namespace game
