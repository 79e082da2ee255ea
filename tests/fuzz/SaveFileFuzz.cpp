// Fuzz target: a save file read back from the data folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/DecoyArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto values = game::DecoyArray::FromFileText(text, "n"))
        (void)game::DecoyArray::GetValue(*values);
    return 0;
}
