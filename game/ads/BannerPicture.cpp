/*
 * Decides whether a cached picture may be decoded, with the cheapest checks first: size on disk,
 * then the PNG header, then the stated dimensions. Only a file that passes them all reaches the
 * texture loader. Each refusal logs its reason and returns null, so the caller chooses what to
 * show instead.
 */
#include "game/ads/BannerPicture.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Texture.h"

namespace game {
namespace {

// The caller must make sure that four bytes exist from `at`. Bytes 00 00 00 0D give 13; the cast
// to unsigned char keeps a byte such as 0x89 from being sign-extended.
uint32_t BigEndian32(std::string_view bytes, size_t at) {
    const auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

void Refuse(std::string_view name, const std::string& why) {
    engine::Log::Warning("OrbaOnlineBanner: the banner picture '" + engine::PrintableForLog(name) +
                         "' " + why + "; it is left blank");
}

}  // namespace

std::optional<BannerPicture::Size> BannerPicture::PngSize(std::string_view bytes) {
    // The signature, then the first chunk, which must be IHDR: its length (13),
    // its type, then the width and height as 31-bit big-endian numbers.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes are the signature (8), chunk length (4), type (4), width (4) and height (4). The
    // size test comes first because the reads after it rely on it.
    if (bytes.size() < 24 || bytes.substr(0, 8) != std::string_view(kSignature, 8) ||
        BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
    // The upper limit also guarantees that both values fit the int fields of Size.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return std::nullopt;
    return Size{int(width), int(height)};
}

std::shared_ptr<engine::Texture> BannerPicture::Load(const std::string& file_path,
                                                     std::string_view name) {
    // Checked before reading: the cache may hold a file from an older game or
    // put there by hand.
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing. Asking for
    // the size first keeps an oversized file out of memory.
    const auto bytes_on_disk = std::filesystem::file_size(file_path, ec);
    if (ec) {
        Refuse(name, "is not in the cache");
        return nullptr;
    }
    if (bytes_on_disk > kMaxBytes) {
        Refuse(name, "has " + std::to_string(bytes_on_disk) + " bytes, more than " +
                         std::to_string(kMaxBytes));
        return nullptr;
    }
    std::string bytes, error;
    if (!engine::DataFolder::ReadAll(file_path, bytes, &error)) {
        Refuse(name, "can't be read (" + error + ")");
        return nullptr;
    }
    std::optional<Size> size = PngSize(bytes);
    if (!size) {
        Refuse(name, "is not a PNG");
        return nullptr;
    }
    // Each side is checked alone: 2000 x 400 passes, but 100 x 401 is refused although it has far
    // fewer pixels.
    if (size->width > kMaxWidth || size->height > kMaxHeight) {
        Refuse(name, "is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                         ", larger than " + std::to_string(kMaxWidth) + " x " +
                         std::to_string(kMaxHeight));
        return nullptr;
    }
    return engine::Texture::Load(file_path);
}

}  // namespace game
