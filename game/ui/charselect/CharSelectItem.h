#pragma once
// CharSelectItem: one skin tile of the shop, cloned from the tile template.
// Its parts, under "CharSelectButton/Size": "Image_char" (the skin's picture),
// "Image_nochar" (the locked silhouette), "Image_half_nochar" (the veil over a
// skin that can be bought), "Price" with "PriceText", and "select_marker" (the
// worn skin). Touching "CharSelectButton" runs `callback` with the tile's skin.
//
// The views work on a fresh clone before the tile's first frame: they find
// their parts by path, not through the filed widgets.
#include <functional>

#include "game/data/CharList.h"
#include "game/frame/SimpleUIBase.h"

namespace game {

class CharSelectItem : public SimpleUIBase {
  public:
    enum class FaceView { Show = 0, Hide = 1, HalfHide = 2 };

    void Init() override;

    // Show and HalfHide show the picture; Hide the silhouette; HalfHide adds the veil.
    void SetViewFace(FaceView view);
    void SetEnablePrice(bool enable, int price);
    void SetViewSelect(bool select);
    // What a touch would do (the button's click, for code and tests).
    void Press();

    CharList::CHAR_INFO info;
    std::function<void(const CharList::CHAR_INFO&)> callback = [](const CharList::CHAR_INFO&) {};

  private:
    void SetShown(const char* part, bool show);
};

}  // namespace game
