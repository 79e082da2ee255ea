// What the shop offers for a number of points: the draw button, the shop
// buttons' pulse and the report all read it.
#include "game/ui/charselect/ShopOffers.h"

#include <gtest/gtest.h>

namespace {

using game::CharList;
using game::SettingOnlineData;
namespace offers = game::ShopOffers;

// A is both drawn and sold, B and C can only be drawn, and D can only be bought. C alone is in
// phase 1. The draw costs more than either skin on sale, which lets the cases tell the two kinds
// of offer apart.
SettingOnlineData::SETTING_DATA Settings() {
    SettingOnlineData::SETTING_DATA s;
    s.gacha = {{0, "A", 10, ""}, {0, "B", 5, ""}, {1, "C", 5, ""}};
    s.normal = {{"A", 500}, {"D", 800}};
    s.gacha_price = 1000;
    return s;
}

CharList Owning(std::vector<std::string> keys) {
    CharList chars;
    // The owned keys follow two default entries, so even "nothing owned" is not an empty list.
    chars.user_data = {CharList::default_char_key, CharList::default_char_key};
    chars.user_data.insert(chars.user_data.end(), keys.begin(), keys.end());
    return chars;
}

TEST(ShopOffersTest, TheDrawIsOfferedWhileADrawSkinIsMissingAndPhaseZeroCanPickOne) {
    struct Case {
        const char* name;
        std::vector<std::string> owned;
        int weightA, weightB;
        bool offered;
    };
    // With A and B owned, the draw is still offered because C is missing and phase 0 weighs 10 +
    // 5, owned skins included. With -5 and 0 the phase weighs nothing, so there is no offer
    // although every skin is missing.
    const Case cases[] = {
        {"nothing owned", {}, 10, 5, true},
        {"only the phase-1 skin missing", {"A", "B"}, 10, 5, true},
        {"every draw skin owned", {"A", "B", "C"}, 10, 5, false},
        {"phase 0 weighs nothing", {}, 0, 0, false},
        {"negative weights count as none", {}, -5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Settings();
        // Only the phase 0 rows change. C keeps its weight of 5, which must not rescue a draw
        // whose phase 0 has no weight.
        s.gacha[0].weight = c.weightA;
        s.gacha[1].weight = c.weightB;
        EXPECT_EQ(offers::DrawOffered(s, Owning(c.owned)), c.offered);
    }
}

TEST(ShopOffersTest, SomethingCanBeBoughtFromExactlyItsPrice) {
    struct Case {
        const char* name;
        std::vector<std::string> owned;
        int points;
        std::vector<std::string> affordable;
        bool canBuy;
    };
    const Case cases[] = {
        {"below every price", {}, 499, {}, false},
        {"exactly the cheapest price", {}, 500, {"A"}, true},
        {"owned skins are not offered", {"A"}, 900, {"D"}, true},
        {"all on sale owned, below the draw", {"A", "D"}, 999, {}, false},
        {"all on sale owned, exactly the draw", {"A", "D"}, 1000, {}, true},
        {"all on sale and all drawn owned", {"A", "B", "C", "D"}, 5000, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CharList chars = Owning(c.owned);
        // AffordableKeys lists skins on sale only, while CanBuySomething counts the draw as well.
        // So with A and D owned, 1000 points give an empty list and still true, because B and C
        // are left to draw.
        EXPECT_EQ(offers::AffordableKeys(Settings(), chars, c.points), c.affordable);
        EXPECT_EQ(offers::CanBuySomething(Settings(), chars, c.points), c.canBuy);
    }
}

}  // namespace
