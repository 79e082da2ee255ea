// Fuzz target: the character list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/CharList.h"

// A new list for each input keeps runs independent, so a crash reproduces from its input alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::CharList list;
    (void)list.Create(text);
    return 0;
}
