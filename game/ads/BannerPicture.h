#pragma once
// The limits a cross-promotion banner keeps, whatever its document says, and
// the checked load of a cached banner picture.
//
// The document and its pictures come from a host we don't control, so every
// amount they decide is capped: how many banners the game keeps, the size an
// entry states (the blank texture made when its picture does not decode), a
// picture's bytes, and the size it decodes to. With all of them capped the
// banners cost at most a few tens of megabytes, however the host misbehaves.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

namespace game {

class BannerPicture {
  public:
    // The banner slot on the 1080 x 1920 canvas; a stated size is at most this.
    static constexpr int kSlotWidth = 1000;
    static constexpr int kSlotHeight = 200;
    // A picture may be sharper than the slot, for big screens, but never more
    // than twice its size each way: 3.2 MB decoded.
    static constexpr int kMaxWidth = 2 * kSlotWidth;
    static constexpr int kMaxHeight = 2 * kSlotHeight;
    // The banner pictures are about 50 KB; this leaves room for an incompressible one.
    static constexpr size_t kMaxBytes = 2u << 20;
    // Banners beyond these many entries of the document are ignored.
    static constexpr size_t kMaxBanners = 32;

    struct Size {
        int width = 0;
        int height = 0;
    };
    // The size a PNG's header states, or nothing when the bytes don't start
    // with a PNG signature and its IHDR chunk. Decoders allocate what the
    // header states, so this is what decoding would cost, known before it.
    static std::optional<Size> PngSize(std::string_view bytes);

    // The picture of a cache file, or null with a warning when the file is
    // missing, larger than kMaxBytes, not a PNG, states a size beyond
    // kMaxWidth x kMaxHeight, or does not decode. `name` is the picture name
    // the log lines mention.
    static std::shared_ptr<engine::Texture> Load(const std::string& file_path,
                                                 std::string_view name);
};

}  // namespace game
