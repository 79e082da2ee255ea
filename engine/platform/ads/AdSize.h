#pragma once
// Banner sizes and placements. Sizes and x/y placements are in the network's
// screen units: pixels of the screen (Screen::Width() wide), origin top-left.
namespace engine::ads {

// Where a banner view sits when it is not placed by x/y.
enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 320;
    int height = 50;

    // The adaptive banner for a portrait screen `width` units wide: the full
    // width, with the 320 x 50 banner's proportions (at least 50 units high).
    static AdSize PortraitAnchoredAdaptive(int width) {
        if (width < 1) width = 1;
        int h = width * 50 / 320;
        return {width, h < 50 ? 50 : h};
    }
};

}  // namespace engine::ads
