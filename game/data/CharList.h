#pragma once
// CharList: the catalogue of playable skins and the player's skin state, on
// "SystemCore".
//
// The catalogue is the bundled text resource "char/char_list2" (access key
// "char_list", group "char"): {"info_list": [{"uniq_key", "cos_name",
// "body_index", "char_name", "comment"}, ...]}, parsed once at boot.
//
// The skin state user_data: element 0 is the worn skin, elements 1 onward the
// owned skins in the order they were obtained. It lives in the plain-text file
// "vxcpuz" of the persistent data folder as the keys joined with ",". The
// starting state is the starting skin worn and owned: "i9FsKAyQ,i9FsKAyQ".
//
// Reading the file keeps every owned skin it can. A key that is empty or has
// characters no skin key has is dropped; a worn skin that is not owned falls
// back to the starting skin; fewer than one owned skin gives the starting
// state. Each of these warns, and marks the file damaged, so the first write
// over it sets it aside as "vxcpuz.bad" (DataAccessUtil) - nothing that was
// in it is lost. A well-formed key that the catalogue does not know (a newer
// version's skin, or a catalogue that failed to load) is neither worn nor
// owned here, but it is carried along and written back after the owned
// skins, so a later version still finds it; without a catalogue no key is
// judged unknown at all. Reads never write: only the player's actions (a
// purchase, a change of skin, the reset) do, and a write before any read
// first reads the file, so it never replaces skins it has not seen.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class CharList : public engine::Component {
  public:
    struct CHAR_INFO {
        std::string uniq_key;
        std::string cos_name;
        int body_index = 0;
        std::string char_name;
        std::string comment;
    };
    struct CHAR_INFO_LIST {
        std::vector<CHAR_INFO> info_list;
    };

    static constexpr const char* default_char_key = "i9FsKAyQ";
    static constexpr const char* filename = "vxcpuz";

    // Parses the catalogue; on failure (an error line) the catalogue is none.
    bool Create(std::string_view json);
    // Position in info_list of the first entry with the key; -1 if none.
    int FindCharInfoIndex(const std::string& uniq_key) const;
    // Null if none. Valid until the next Create.
    const CHAR_INFO* FindCharInfo(const std::string& uniq_key) const;

    // Loads user_data from the file (the starting state when unreadable).
    void ReadUserCharList();
    // Writes user_data to the file; false (and a log line) when it failed.
    bool WriteUserCharList();
    // The starting state, without writing; the carried-along keys go too.
    void ClearUserData();
    // The key is among the owned ones (element 0 is not consulted).
    bool CheckUserChar(const std::string& uniq_key) const;
    // Appends the key to the owned ones, without writing: the caller writes.
    void AddNewUserChar(const std::string& uniq_key);
    // The worn skin's key.
    std::string GetCurrent();
    // Wears the skin and writes the file.
    void ChangeCurrent(const std::string& uniq_key);

    // The file's text split at every ","; none when missing, empty or unreadable.
    std::optional<std::vector<std::string>> ReadData() const;
    // user_data joined with ",", then the carried-along unknown keys.
    std::string ToCSV() const;

    static std::vector<std::string> StartingState() { return {default_char_key, default_char_key}; }

    std::optional<CHAR_INFO_LIST> char_info_list;
    std::vector<std::string> user_data = StartingState();

  private:
    void EnsureUserData();
    // Reads the file unless it has been read (or cleared) already.
    void EnsureLoaded();
    bool IsKnownSkin(const std::string& key) const;

    bool loaded_ = false;
    std::vector<std::string> unknown_keys_;  // well-formed, not in the catalogue: written back
};

}  // namespace game
