/*
 * Converts two on/off switches to and from a small JSON object. Read falls back to the default
 * state at whichever step fails, so its caller needs no error path.
 */
#include "game/data/SoundSwitchFile.h"

#include <nlohmann/json.hpp>

#include "game/data/DataAccessUtil.h"

namespace game {

std::optional<SoundSwitchState> SoundSwitchFile::Parse(const std::string& text, std::string& why) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    SoundSwitchState state;
    // Each key is paired with the address of its member. One bad value rejects the whole text,
    // even a switch already read: music_on false with effects_on 1 gives nothing.
    for (auto [key, field] :
         {std::pair{"music_on", &state.music_on}, std::pair{"effects_on", &state.effects_on}}) {
        auto it = doc.find(key);
        if (it == doc.end()) continue;
        if (!it->is_boolean()) {
            why = std::string("\"") + key + "\" is not true or false";
            return std::nullopt;
        }
        *field = it->get<bool>();
    }
    return state;
}

SoundSwitchState SoundSwitchFile::Read() {
    const std::string path = DataAccessUtil::ToAppPath(filename);
    std::optional<std::string> text = DataAccessUtil::ReadTextFile(path);
    // No text gives the defaults without a damage report from here; only text that Parse rejects
    // is reported.
    if (!text) return {};
    std::string why;
    if (std::optional<SoundSwitchState> state = Parse(*text, why)) return *state;
    DataAccessUtil::ReportDamaged(path, why + "; music and effects read as on");
    return {};
}

bool SoundSwitchFile::Write(const SoundSwitchState& state) {
    const nlohmann::json doc{{"music_on", state.music_on}, {"effects_on", state.effects_on}};
    return DataAccessUtil::WriteTextFile(DataAccessUtil::ToAppPath(filename), doc.dump() + "\n");
}

}  // namespace game
