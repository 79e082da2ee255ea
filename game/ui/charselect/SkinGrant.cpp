#include "game/ui/charselect/SkinGrant.h"

#include "engine/core/Log.h"

namespace game {

bool GrantSkin(CharList& chars, const std::string& uniq_key) {
    chars.GetCurrent();  // loads the file first, so the copy below is what is on disk
    const std::vector<std::string> before = chars.user_data;
    chars.AddNewUserChar(uniq_key);
    if (chars.WriteUserCharList()) return true;
    chars.user_data = before;
    engine::Log::Error("Shop: the skin '" + uniq_key +
                       "' could not be saved as owned; nothing was charged");
    return false;
}

}  // namespace game
