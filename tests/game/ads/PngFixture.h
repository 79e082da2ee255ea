#pragma once
// The start of a PNG that states any size: the signature and an IHDR chunk,
// then bytes that don't decode. A picture that claims 8192 x 8192 in a few
// dozen bytes, as a hostile host would send.
#include <cstdint>
#include <string>

namespace adstest {

inline std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xff);
    png += std::string("\x08\x06\0\0\0", 5);  // 8-bit RGBA
    png += "crc!not a picture";
    return png;
}

}  // namespace adstest
