#pragma once
// PointData: the player's points, on "SystemCore", kept in the file "ihtmlgw"
// of the persistent data folder (format: DecoyArray, JSON key "p"), read and
// written through DecoyFile. A missing or unreadable file reads as 0 points;
// what the next save does with a damaged or unreadable file is
// DataAccessUtil's rule (set aside, or left alone).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/data/DecoyArray.h"

namespace game {

class PointData : public engine::Component {
  public:
    struct DATA {
        static constexpr int length = DecoyArray::length;
        static constexpr int randomSize = 2147483647;
        DecoyArray::Values p{};

        void SetData(int value) { p = DecoyArray::Make(value, randomSize); }
        int GetData() const { return DecoyArray::GetValue(p).value_or(0); }
    };

    static constexpr const char* stageddata_filename = "ihtmlgw";

    // current_point = the stored value, or 0.
    void LoadCurrent();
    // Adds |point| (a negative total is first reset to 0), stopping at
    // 2147483647, then saves.
    void AddPoint(int point);
    // Subtracts |point| (a negative total is first reset to 0), never below 0,
    // then saves.
    void SubPoint(int point);
    // Writes current_point; a failed write is logged and the old file stays.
    void SavePoint();
    // current_point = 0, without writing.
    void ClearPoint() { current_point = 0; }

    static std::optional<DATA> ReadData(const std::string& filename);
    static bool WriteData(const std::string& filename, const DATA& data);

    int current_point = 0;
};

}  // namespace game
