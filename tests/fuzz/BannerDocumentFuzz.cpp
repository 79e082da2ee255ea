// Fuzz target: the downloaded cross-promotion banner document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/ads/OrbaOnlineBanner.h"

// Zero bytes in the input are kept, and the parse result is ignored: rejecting a malformed
// document is a valid outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::OrbaOnlineBanner::SETTING_DATA out;
    (void)game::OrbaOnlineBanner::ParseSetting(text, out);
    return 0;
}
