/*
 * Builds the skin shop's node tree in code: header, tabs, tile grid, draw button and popups, and
 * then attaches the components that run it. Nodes are created from back to front, so the popups
 * come last and lie over the window. The tile template and the rendered skin pictures are parked
 * under inactive nodes as sources, and no tile is put in the grid here. Node names tie the tree to
 * the components, so renaming a node here means checking the code that looks it up.
 */
#include "content/screens/ShopScreen.h"

// Index
//   - pieces: two-language labels, pills, the popups
//   - the tile template
//   - the pictures
//   - the screen

#include <string>

#include "content/screens/Look.h"
#include "content/screens/ShopTilePictures.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/frame/UILang.h"
#include "game/ui/charselect/CharSelectItem.h"
#include "game/ui/charselect/LayerCharSelect.h"

namespace content {

using namespace look;
using engine::Node;
using engine::TextAnchor;
using engine::UiFactory;

namespace {

// The grid: four columns of tiles in the 1080-unit column.
constexpr glm::vec2 kNormalCell{232, 300};
constexpr glm::vec2 kSpecialCell{232, 232};
// Four columns and three gaps take 4 * 232 + 3 * 18 = 982 units, which fits the column; a wider
// cell or gap has only 98 units to spare.
constexpr float kGridSpacing = 18;
// Slightly more than the 220 units a tile gives its picture, at the cost of a 256 by 256 software
// render for each skin during the build.
constexpr int kPicturePixels = 256;

const Color kTileCard = engine::ColorFromHex(0xffffff);
const Color kTileShade = engine::ColorFromHex(0xdfeef8);
const Color kLockInk = engine::ColorFromHex(0x37474f);

// ---- pieces --------------------------------------------------------------------------

// "<name>-EN" and "<name>-JP": UILang shows the one of the system language.
void LangLabel(Node* parent, const std::string& name, const std::string& en, const std::string& jp,
               float size, glm::vec2 anchor, glm::vec2 position, glm::vec2 box, Color color = kInk,
               TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
    // Both labels share one box and lie on top of each other, so exactly one of the pair should be
    // active at a time.
    Label(parent, name + "-EN", en, size, anchor, position, box, color, align, bold);
    Label(parent, name + "-JP", jp, size, anchor, position, box, color, align, bold);
}

// A button whose label is a pair of languages.
engine::Button* LangButton(Node* parent, const std::string& name, const std::string& en,
                           const std::string& jp, Color color, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, float fontSize = 48) {
    engine::Button* b = PlacedButton(parent, name, "", color, anchor, position, size, fontSize);
    // The button's own single label is switched off, since the pair of language labels takes its
    // place.
    b->GetNode()->FindChild("Text")->SetActive(false);
    // The node names chain up: "ButtonNormal" gets "ButtonNormalLabel-EN" and
    // "ButtonNormalLabel-JP". The box is 20 units narrower than the button, to keep the text off
    // its rounded ends.
    LangLabel(b->GetNode(), name + "Label", en, jp, fontSize, {0.5f, 0.5f}, {0, 0},
              {size.x - 20, size.y}, kWhite, TextAnchor::MiddleCenter, true);
    return b;
}

// A confirmation popup: a question in both languages and two buttons.
Node* ConfirmPopup(Node* parent, const std::string& name, const std::string& question,
                   const std::string& yesButton, const std::string& yesEn, const std::string& yesJp,
                   const std::string& noButton, Color yesColor) {
    // The window's name is derived from the popup's, as in "BuyConfirm" and "BuyConfirmWindow",
    // and the lookup on the next line must use the same pair.
    Node* popup = Popup(parent, name, name + "Window", {900, 600});
    Node* window = popup->FindChild(name + "Window");
    engine::Image* ribbon = UiFactory::CreateImage(window, name + "Ribbon", yesColor, 48);
    // Anchored to both top corners, the ribbon follows the window's width and covers its top 150
    // units.
    ribbon->GetRectTransform()->StretchBetween({0, 1}, {1, 1}, {0, -150}, {0, 0});
    ribbon->raycastTarget = false;
    LangLabel(ribbon->GetNode(), name + "Title", "Skin shop", "スキンショップ", 54, {0.5f, 0.5f},
              {0, -10}, {820, 100}, kWhite, TextAnchor::MiddleCenter, true);
    // The caller names the question's node, so the two confirmations can be told apart; the pair
    // becomes "BuyConfirmText-EN" and "BuyConfirmText-JP", for example.
    LangLabel(window, question, "", "", 50, {0.5f, 0.5f}, {0, 40}, {820, 200}, kInk,
              TextAnchor::MiddleCenter, true);
    // At 200 and -200 with a width of 340, the buttons span 30 to 370 on either side of the
    // centre, well inside the window's half width of 450.
    LangButton(window, yesButton, yesEn, yesJp, yesColor, {0.5f, 0.0f}, {200, 70}, {340, 130});
    LangButton(window, noButton, "Cancel", "やめる", kMuted, {0.5f, 0.0f}, {-200, 70}, {340, 130});
    // Popups are built closed; one left active would cover the shop as soon as it opens.
    popup->SetActive(false);
    return popup;
}

// The same layout as a confirmation, but there is nothing to decide, so a single centred button
// closes it.
Node* NotEnoughPopup(Node* parent) {
    Node* popup = Popup(parent, "NotEnoughPT", "NotEnoughWindow", {900, 600});
    Node* window = popup->FindChild("NotEnoughWindow");
    engine::Image* ribbon = UiFactory::CreateImage(window, "NotEnoughRibbon", kCoral, 48);
    ribbon->GetRectTransform()->StretchBetween({0, 1}, {1, 1}, {0, -150}, {0, 0});
    ribbon->raycastTarget = false;
    LangLabel(ribbon->GetNode(), "NotEnoughTitle", "Not enough points", "ポイントが足りません", 54,
              {0.5f, 0.5f}, {0, -10}, {820, 100}, kWhite, TextAnchor::MiddleCenter, true);
    LangLabel(window, "NotEnoughText",
              "Clear more stages to earn points,\nthen come back for this one!",
              "ステージをクリアして\nポイントをためよう！", 44, {0.5f, 0.5f}, {0, 40}, {820, 200},
              kMuted);
    LangButton(window, "ButtonCloseNotEnough", "OK", "OK", kWater, {0.5f, 0.0f}, {0, 70},
               {400, 130});
    popup->SetActive(false);
    return popup;
}

// ---- the tile template -------------------------------------------------------------------

// A padlock of two rounded rectangles: the shackle (a ring faked by a hole of
// the veil's colour) over the body.
void Padlock(Node* parent, glm::vec2 anchor, glm::vec2 position, Color hole) {
    // The shackle comes first, so that the body, created after it, covers its lower end. The gap
    // is 28 wide in a shackle of 52, which leaves a bar of (52 - 28) / 2 = 12 units on each side.
    engine::Image* shackle = UiFactory::CreateImage(parent, "LockShackle", kLockInk, 26);
    shackle->GetRectTransform()->Place(anchor, position + glm::vec2(0, 26), {52, 60});
    shackle->raycastTarget = false;
    engine::Image* gap = UiFactory::CreateImage(shackle->GetNode(), "LockGap", hole, 14);
    gap->GetRectTransform()->Place({0.5f, 0.5f}, {0, 2}, {28, 40});
    gap->raycastTarget = false;
    engine::Image* body = UiFactory::CreateImage(parent, "LockBody", kLockInk, 10);
    body->GetRectTransform()->Place(anchor, position, {72, 52});
    body->raycastTarget = false;
    engine::Image* keyhole = UiFactory::CreateImage(body->GetNode(), "LockKeyhole", kSun, 6);
    keyhole->GetRectTransform()->Place({0.5f, 0.5f}, {0, 0}, {12, 22});
    keyhole->raycastTarget = false;
}

// Builds one tile with the pieces for all its states at once: picture, silhouette, veil with
// padlock, price, and worn marker. The images inside "Size" take no raycasts, so a tap anywhere on
// the tile reaches the card button beneath them.
Node* BuildTileTemplate(Node* parent) {
    Node* tile = UiFactory::CreateRect(parent, "CharSelectItem")->GetNode();
    engine::Button* card =
        UiFactory::CreateButton(tile, "CharSelectButton", "", kTileCard, 30.0f, 10.0f);
    card->GetNode()->FindChild("Text")->SetActive(false);
    Node* size = UiFactory::CreateRect(card->GetNode(), "Size")->GetNode();

    // A soft disc the figure stands on.
    engine::Image* floor = UiFactory::CreateImage(size, "Floor", kTileShade, 90);
    floor->GetRectTransform()->Place({0.5f, 1.0f}, {0, -56}, {196, 176});
    floor->raycastTarget = false;

    // The picture and the silhouette get the same box, so the figure does not shift when one
    // replaces the other. Neither has a texture yet in the template.
    for (const char* name : {"Image_char", "Image_nochar"}) {
        engine::Image* picture = UiFactory::CreateImage(size, name, kWhite);
        picture->GetRectTransform()->Place({0.5f, 1.0f}, {0, -6}, {220, 220});
        picture->preserveAspect = true;
        picture->raycastTarget = false;
    }
    // The silhouette is the white figure tinted.
    size->FindChild("Image_nochar")->GetComponent<engine::Image>()->color =
        engine::ColorFromHex(0x546e7a);
    // A child of the silhouette, so the question mark appears and disappears together with it.
    Label(size->FindChild("Image_nochar"), "Unknown", "?", 90, {0.5f, 0.5f}, {0, -6}, {200, 200},
          kWhite, TextAnchor::MiddleCenter, true);

    // On sale: the figure behind a veil, with a padlock.
    engine::Image* veil =
        UiFactory::CreateImage(size, "Image_half_nochar", Color(0.92f, 0.96f, 1.0f, 0.55f), 30);
    // The padlock hangs below the veil for the same reason: hiding the veil hides the lock too.
    veil->GetRectTransform()->Stretch();
    veil->raycastTarget = false;
    // The hole's colour is fully opaque, unlike the veil's 0.55 alpha; a see-through gap would let
    // the dark shackle behind it show and the ring would look solid.
    Padlock(veil->GetNode(), {1.0f, 1.0f}, {-22, -58}, Color(0.95f, 0.97f, 1.0f, 1.0f));

    engine::Image* price = UiFactory::CreateImage(size, "Price", kSun, 30);
    price->GetRectTransform()->Place({0.5f, 0.0f}, {0, 12}, {200, 58});
    price->raycastTarget = false;
    // Number and unit are separate labels. The right-aligned number's box ends at -34 + 70 = 36
    // and the unit's begins at 70 - 25 = 45, so longer prices grow to the left and "pt" stays put.
    Label(price->GetNode(), "PriceText", "0", 40, {0.5f, 0.5f}, {-34, 0}, {140, 58}, kInk,
          TextAnchor::MiddleRight, true);
    Label(price->GetNode(), "PriceUnit", "pt", 32, {0.5f, 0.5f}, {70, -2}, {50, 58}, kInk,
          TextAnchor::MiddleLeft, true);

    // The worn skin: a green check in the corner and a ribbon along the bottom.
    Node* marker = UiFactory::CreateRect(size, "select_marker")->GetNode();
    // Ribbon and check share the "select_marker" parent, so one switch shows or hides both. The
    // ribbon sits where the price plate does, so the two should not show together.
    engine::Image* ribbon = UiFactory::CreateImage(marker, "WornRibbon", kGrass, 30);
    ribbon->GetRectTransform()->Place({0.5f, 0.0f}, {0, 12}, {200, 54});
    ribbon->raycastTarget = false;
    LangLabel(ribbon->GetNode(), "WornText", "Wearing", "着用中", 34, {0.5f, 0.5f}, {0, 0},
              {190, 54}, kWhite, TextAnchor::MiddleCenter, true);
    engine::Image* check = UiFactory::CreateImage(marker, "WornCheck", kGrass, 30);
    check->GetRectTransform()->Place({1.0f, 1.0f}, {-10, -10}, {60, 60});
    check->raycastTarget = false;
    Label(check->GetNode(), "WornCheckText", "✔", 40, {0.5f, 0.5f}, {0, 0}, {60, 60}, kWhite,
          TextAnchor::MiddleCenter, true);

    // Goes on the tile's root once the whole tree below it is in place, so it travels with each
    // copy of the template.
    tile->AddComponent<game::CharSelectItem>();
    return tile;
}

// ---- the pictures ------------------------------------------------------------------------

// One node per character name under SpriteSrc, its Image holding the picture
// and its child "Silhouette" the figure's shape.
void BuildSpriteSrc(Node* parent, Node* charSrc) {
    // The node is created even without models, so "SpriteSrc" can be found in any case; it is then
    // just empty.
    Node* sprites = UiFactory::CreateRect(parent, "SpriteSrc")->GetNode();
    // Inactive, because these images only store textures for the tiles and must not be drawn
    // themselves.
    sprites->SetActive(false);
    if (!charSrc) return;
    for (int i = 0; i < charSrc->ChildCount(); ++i) {
        const Node* model = charSrc->GetChild(i);
        // Rendering happens here, during the build, so the models must already be under charSrc.
        // If it fails, both textures are null, but the nodes are still made.
        SkinTilePicture rendered = RenderSkinTilePicture(*model, kPicturePixels);
        // The model's node name is the key to its picture, so the names under charSrc should be
        // unique; two alike would give two entries that a lookup by name cannot tell apart.
        engine::Image* picture = UiFactory::CreateImage(sprites, model->Name(), kWhite);
        picture->sprite.texture = rendered.picture;
        engine::Image* shape = UiFactory::CreateImage(picture->GetNode(), "Silhouette", kWhite);
        shape->sprite.texture = rendered.silhouette;
    }
}

}  // namespace

// ---- the screen -------------------------------------------------------------------------

void BuildShopLayer(Node* layer, Node* charSrc) {
    // The canvas's children are added from back to front: background, sky band, then the column
    // with the window and the popups.
    Node* canvas = UiFactory::CreateCanvas(layer, "Canvas", 20);
    UiFactory::CreateImage(canvas, "Background", kBackground)->raycastTarget = false;
    engine::Image* sky = UiFactory::CreateImage(canvas, "Sky", kSkyTop);
    sky->GetRectTransform()->StretchBetween({0, 1}, {1, 1}, {0, -330}, {0, 0});
    sky->raycastTarget = false;

    Node* size = Column(canvas, "Size");
    Node* window = UiFactory::CreateRect(size, "Window")->GetNode();

    // Header: the title, the points held, the close button.
    LangLabel(window, "ShopTitle", "Skins", "スキン", 84, {0.0f, 1.0f}, {60, -60}, {420, 120},
              kWhite, TextAnchor::MiddleLeft, true);
    engine::Button* close =
        PlacedButton(window, "ButtonClose", "✕", kCoral, {1.0f, 1.0f}, {-40, -56}, {128, 128}, 64);
    (void)close;

    // The tabs, on the edge of the sky band.
    engine::Button* normal = LangButton(window, "ButtonNormal", "Shop", "ショップ", kWater,
                                        {0.5f, 1.0f}, {-250, -240}, {470, 130}, 50);
    engine::Button* special = LangButton(window, "ButtonSpecial", "Lucky draw", "ガチャ", kGrape,
                                         {0.5f, 1.0f}, {250, -240}, {470, 130}, 50);
    // The open tab cannot be pressed: it shows solid, the other one faded.
    for (engine::Button* tab : {normal, special}) {
        // This reverses the usual look of a disabled button, because disabled here means "already
        // open" and not "unavailable".
        tab->disabledColor = Color(1, 1, 1, 1);
        tab->normalColor = Color(1, 1, 1, 0.55f);
    }

    Node* body = UiFactory::CreateRect(window, "Body")->GetNode();
    engine::Image* point = UiFactory::CreateImage(body, "Point", kSun, 50);
    point->GetRectTransform()->Place({1.0f, 1.0f}, {-190, -56}, {330, 110});
    point->raycastTarget = false;
    // Split like a tile's price: the number's box ends at -40 + 110 = 70, just where the unit's
    // begins at 110 - 40 = 70.
    Label(point->GetNode(), "PointPtText", "0", 56, {0.5f, 0.5f}, {-40, 0}, {220, 100}, kInk,
          TextAnchor::MiddleRight, true);
    Label(point->GetNode(), "PointUnitText", "pt", 42, {0.5f, 0.5f}, {110, -4}, {80, 100}, kInk,
          TextAnchor::MiddleLeft, true);

    engine::RectTransform* grid = UiFactory::CreateRect(body, "Characters");
    grid->StretchBetween({0, 1}, {1, 1}, {40, -1420}, {40, 400});
    auto* layout = grid->GetNode()->AddComponent<engine::GridLayoutGroup>();
    // Only the spacing and the column count are set on the layout. The cell size differs between
    // the tabs and is handed to LayerCharSelect below.
    layout->spacing = {kGridSpacing, kGridSpacing};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 4;
    layout->childAlignment = TextAnchor::UpperCenter;

    Node* templates = UiFactory::CreateRect(body, "Characters_Src")->GetNode();
    BuildTileTemplate(templates);
    // Only the parent is switched off. The template's own active flag stays on, so a copy placed
    // under an active node is visible without another step.
    templates->SetActive(false);
    BuildSpriteSrc(body, charSrc);

    // Below the grid: the draw button on the special tab, a hint on the normal one.
    engine::Button* gacha =
        PlacedButton(body, "ButtonGacha", "", kGrape, {0.5f, 0.0f}, {0, 255}, {700, 180}, 56);
    gacha->GetNode()->FindChild("Text")->SetActive(false);
    LangLabel(gacha->GetNode(), "GachaLabel", "Draw a skin!", "ガチャを回す！", 58, {0.5f, 0.5f},
              {0, 26}, {660, 90}, kWhite, TextAnchor::MiddleCenter, true);
    // The plate reaches from -74 to -18 around the button's centre and the label above it from -19
    // to 71, so the two stack almost edge to edge within the 180-unit button.
    engine::Image* gachaPrice = UiFactory::CreateImage(gacha->GetNode(), "GachaPrice", kSun, 28);
    gachaPrice->GetRectTransform()->Place({0.5f, 0.5f}, {0, -46}, {240, 56});
    gachaPrice->raycastTarget = false;
    Label(gachaPrice->GetNode(), "GachaPriceText", "1000pt", 40, {0.5f, 0.5f}, {0, 0}, {230, 56},
          kInk, TextAnchor::MiddleCenter, true);
    LangLabel(body, "ShopHint", "Tap a skin you own to wear it", "持っているスキンをタップで着替え",
              40, {0.5f, 0.0f}, {0, 460}, {1000, 70}, kMuted);

    // The popups, over everything.
    Node* popups = UiFactory::CreateRect(size, "PopupWindow")->GetNode();
    // Each popup has its own button names, so a press can be traced to its popup by name alone.
    ConfirmPopup(popups, "BuyConfirm", "BuyConfirmText", "ButtonBuyChar", "Unlock", "交換する",
                 "ButtonCloseBuyChar", kWater);
    ConfirmPopup(popups, "GachaConfirm", "GachaConfirmText", "ButtonExecGacha", "Draw", "回す",
                 "ButtonCloseGacha", kGrape);
    NotEnoughPopup(popups);

    auto* shop = layer->AddComponent<game::LayerCharSelect>();
    // Both cells are 232 wide, so the four columns fit on either tab. Only the height changes,
    // from 300 to 232; a new width must be checked against the column again.
    shop->normalGridSize = kNormalCell;
    shop->specialGridSize = kSpecialCell;
    // On the layer itself, so every "-EN" and "-JP" pair lies below it, including those in the
    // closed popups and the inactive template.
    layer->AddComponent<game::UILang>();
}

}  // namespace content
