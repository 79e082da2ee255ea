#pragma once
// ReviewData: whether the review prompt has been shown, on "SystemCore", kept
// in the file "khtmbgy" of the persistent data folder (format: DecoyArray,
// JSON key "p", value 1 or 0; the decoys are all 0), read and written through
// DecoyFile. The component loads the flag itself when it wakes, so the
// prompt comes once per installation, not once per run.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/data/DecoyArray.h"

namespace game {

class ReviewData : public engine::Component {
  public:
    struct DATA {
        static constexpr int length = DecoyArray::length;
        static constexpr int randomSize = 1;
        DecoyArray::Values p{};

        void SetData(int value) { p = DecoyArray::Make(value, randomSize); }
        int GetData() const { return DecoyArray::GetValue(p).value_or(0); }
    };

    static constexpr const char* stageddata_filename = "khtmbgy";

    // is_reviewed = (stored value == 1); false when missing or unreadable.
    void LoadCurrent();
    void Awake() override { LoadCurrent(); }
    // is_reviewed = true, then Save.
    void Reviewed();
    // Writes 1 or 0; a failed write is logged and the old file stays.
    void Save();

    static std::optional<DATA> ReadData(const std::string& filename);
    static bool WriteData(const std::string& filename, const DATA& data);

    bool is_reviewed = false;
};

}  // namespace game
