#pragma once
// Who the application is: what the store, the error reports and the review
// link name it by. The identifier and version are set here and nowhere else
// (the version is the CMake project's).
#include <string>

namespace engine {

class AppInfo {
  public:
    // The package identifier, "com.hoseplay.game".
    static const std::string& Identifier();
    // The version text, "1.0.5".
    static const std::string& Version();
    // The operating system as one line ("Linux 6.1.0-18-amd64 x86_64"), for error reports.
    static const std::string& OperatingSystem();
};

}  // namespace engine
