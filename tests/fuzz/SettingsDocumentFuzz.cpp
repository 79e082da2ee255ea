// Fuzz target: the downloaded settings document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/SettingOnlineData.h"

// Returning 0 accepts the input whatever Parse made of it; only a crash or sanitizer report
// counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)game::SettingOnlineData::Parse(text);
    return 0;
}
