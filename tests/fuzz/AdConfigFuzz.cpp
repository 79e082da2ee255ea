// Fuzz target: the ad network config file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/ads/AppAdConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::AppAdConfig config;
    (void)game::AppAdConfig::Parse(text, config);
    return 0;
}
