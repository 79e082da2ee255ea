#pragma once
// Giving the player a skin, for a purchase or a draw: the key is appended to
// the owned skins and the list is written at once. Points are spent only
// after this succeeds, so a skin is never paid for without being saved.
#include <string>

#include "game/data/CharList.h"

namespace game {

// True once the owned list holding the key is on disk (a key already owned
// is appended again, as duplicate draws do). When the write fails the list
// in memory is put back as it was, an error line says so, and false returns.
bool GrantSkin(CharList& chars, const std::string& uniq_key);

}  // namespace game
