/*
 * Switches the parts of one shop tile on and off by path, and passes a touch on the tile's button
 * to the callback together with the tile's skin.
 */
#include "game/ui/charselect/CharSelectItem.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr const char* kParts = "CharSelectButton/Size/";

}  // namespace

void CharSelectItem::Init() {
    AddButtonCallback("CharSelectButton", [this] { Press(); });
}

void CharSelectItem::Press() {
    // Calling an empty std::function would throw, so a cleared callback makes the touch do
    // nothing.
    if (callback) callback(info);
}

void CharSelectItem::SetShown(const char* part, bool show) {
    if (engine::Node* n = GetNode()->Find(std::string(kParts) + part)) n->SetActive(show);
}

// Every view sets all three parts, so a tile can change from any face to any other.
void CharSelectItem::SetViewFace(FaceView view) {
    SetShown("Image_char", view != FaceView::Hide);
    SetShown("Image_nochar", view == FaceView::Hide);
    SetShown("Image_half_nochar", view == FaceView::HalfHide);
}

void CharSelectItem::SetEnablePrice(bool enable, int price) {
    SetShown("Price", enable);
    if (engine::Node* n = GetNode()->Find(std::string(kParts) + "Price/PriceText"))
        if (auto* text = n->GetComponent<engine::Text>()) text->text = std::to_string(price);
}

void CharSelectItem::SetViewSelect(bool select) {
    SetShown("select_marker", select);
}

}  // namespace game
