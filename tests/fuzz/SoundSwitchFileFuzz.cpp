// Fuzz target: the sound switches file read back from the data folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/SoundSwitchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    (void)game::SoundSwitchFile::Parse(text, why);
    return 0;
}
