/*
 * Works out from its arguments alone what the player could still obtain, and keeps no state.
 * CanBuySomething joins the draw rule and the direct sales rule, so a change to either reaches it
 * too.
 */
#include "game/ui/charselect/ShopOffers.h"

#include <algorithm>

namespace game::ShopOffers {

bool HavingAllDrawSkins(const SettingOnlineData::SETTING_DATA& settings, const CharList& chars) {
    // An empty draw list counts as all owned, so DrawOffered then returns false.
    return std::all_of(settings.gacha.begin(), settings.gacha.end(),
                       [&](const auto& g) { return chars.CheckUserChar(g.uniq_key); });
}

bool DrawOffered(const SettingOnlineData::SETTING_DATA& settings, const CharList& chars) {
    return !HavingAllDrawSkins(settings, chars) &&
           SettingOnlineData::GachaTotalWeight(settings.gacha, 0) > 0;
}

std::vector<std::string> AffordableKeys(const SettingOnlineData::SETTING_DATA& settings,
                                        const CharList& chars, int points) {
    std::vector<std::string> keys;
    // A price equal to `points` qualifies: with 50 points a skin at 50 is listed and one at 51 is
    // not.
    for (const auto& n : settings.normal)
        if (n.price <= points && !chars.CheckUserChar(n.uniq_key)) keys.push_back(n.uniq_key);
    return keys;
}

bool CanBuySomething(const SettingOnlineData::SETTING_DATA& settings, const CharList& chars,
                     int points) {
    return (points >= settings.gacha_price && DrawOffered(settings, chars)) ||
           !AffordableKeys(settings, chars, points).empty();
}

}  // namespace game::ShopOffers
