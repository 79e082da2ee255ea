#pragma once
// GameData: the stage index the player has reached (0-based), on "SystemCore",
// kept in the file "hgiaosh" of the persistent data folder (format: DecoyArray,
// JSON key "n"), read and written through DecoyFile. A missing or unreadable
// file reads as stage 0; what the next save does with a damaged or unreadable
// file is DataAccessUtil's rule (set aside, or left alone).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/data/DecoyArray.h"

namespace game {

class GameData : public engine::Component {
  public:
    struct DATA {
        static constexpr int length = DecoyArray::length;
        static constexpr int randomSize = 2147483647;
        DecoyArray::Values n{};

        void SetData(int value) { n = DecoyArray::Make(value, randomSize); }
        // The stored value (the array is valid once read or set).
        int GetData() const { return DecoyArray::GetValue(n).value_or(0); }
    };

    static constexpr const char* stageddata_filename = "hgiaosh";

    // current_stage = the stored index; 0 when the file is missing or
    // unreadable, or holds a negative index.
    void LoadCurrentStage();
    // current_stage + 1, then SaveStage.
    void NextStage();
    // Writes current_stage; a failed write is logged and the old file stays.
    void SaveStage();
    // current_stage = 0, without writing.
    void ClearStage() { current_stage = 0; }

    static std::optional<DATA> ReadData(const std::string& filename);
    // False (and a log line) when the file could not be replaced.
    static bool WriteData(const std::string& filename, const DATA& data);

    int current_stage = -1;  // -1 until the first load
};

}  // namespace game
