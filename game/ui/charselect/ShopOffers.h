#pragma once
// What the skin shop has on offer for the player right now, from the
// settings, the owned skins and a number of points. The shop's draw button,
// the shop buttons' "CanBuy" pulse and the state report all ask here, so they
// never disagree.
#include <string>
#include <vector>

#include "game/data/CharList.h"
#include "game/data/SettingOnlineData.h"

namespace game::ShopOffers {

// The draw is offered while some skin of the draw list (any phase) is not
// owned and the draw the shop makes (phase 0) has an entry of positive weight:
// a draw that could pick nothing is never offered, so it never charges.
bool DrawOffered(const SettingOnlineData::SETTING_DATA& settings, const CharList& chars);
// Every skin of the draw list (all phases) is owned.
bool HavingAllDrawSkins(const SettingOnlineData::SETTING_DATA& settings, const CharList& chars);
// Keys of the skins sold directly that are not owned and cost at most `points`,
// in the settings' order.
std::vector<std::string> AffordableKeys(const SettingOnlineData::SETTING_DATA& settings,
                                        const CharList& chars, int points);
// Something new can be had for `points`: an affordable skin, or a draw.
bool CanBuySomething(const SettingOnlineData::SETTING_DATA& settings, const CharList& chars,
                     int points);

}  // namespace game::ShopOffers
