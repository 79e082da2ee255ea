/*
 * Each getter builds its text once, in a function-local static, and returns a reference that stays
 * valid for the rest of the run.
 */
#include "engine/platform/AppInfo.h"

#include <sys/utsname.h>

namespace engine {

const std::string& AppInfo::Identifier() {
    static const std::string id = "com.hoseplay.game";
    return id;
}

const std::string& AppInfo::Version() {
    static const std::string version = HOSEPLAY_VERSION;
    return version;
}

const std::string& AppInfo::OperatingSystem() {
    static const std::string os = [] {
        struct utsname u;
        // The fields of u are read only after success.
        if (::uname(&u) != 0) return std::string("unknown");
        return std::string(u.sysname) + " " + u.release + " " + u.machine;
    }();
    return os;
}

}  // namespace engine
