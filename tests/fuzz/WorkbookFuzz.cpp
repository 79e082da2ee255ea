// Fuzz target: the stage workbook (sheets of comma-separated lines).
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/CommonSheetData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::CommonSheetData sheets;
    (void)sheets.Create(text);
    return 0;
}
