#pragma once
// SoundSwitchFile: the player's music and effects switches, kept in the file
// "sound_switches.json" of the persistent data folder:
//
//   {"music_on": true, "effects_on": false}
//
// Both switches are on until the player turns one off. A missing file reads as
// both on. A file that is there but is not such an object (text that does not
// parse, a value that is not true or false) also reads as both on, with a
// warning; it is reported damaged to DataAccessUtil, so the next save sets it
// aside as "sound_switches.json.bad" instead of writing over it unseen. A key
// the file lacks reads as on.
#include <optional>
#include <string>

namespace game {

struct SoundSwitchState {
    bool music_on = true;
    bool effects_on = true;

    bool operator==(const SoundSwitchState&) const = default;
};

class SoundSwitchFile {
  public:
    static constexpr const char* filename = "sound_switches.json";

    static SoundSwitchState Read();
    // Replaces the file atomically. False (and a log line) when it could not
    // be written; the old file is then left as it was.
    static bool Write(const SoundSwitchState& state);

    // The state a text holds, or nothing (with the reason) when it holds none.
    static std::optional<SoundSwitchState> Parse(const std::string& text, std::string& why);
};

}  // namespace game
