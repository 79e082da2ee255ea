/*
 * Holds one yes/no flag and stores it as 1 or 0, read by LoadCurrent and written by Save.
 */
#include "game/data/ReviewData.h"

#include "game/data/DecoyFile.h"

namespace game {

void ReviewData::LoadCurrent() {
    auto data = ReadData(stageddata_filename);
    is_reviewed = data && data->GetData() == 1;
}

// The flag changes in memory first, so it holds for this run even when the write fails.
void ReviewData::Reviewed() {
    is_reviewed = true;
    Save();
}

void ReviewData::Save() {
    DATA data;
    data.SetData(is_reviewed ? 1 : 0);
    WriteData(stageddata_filename, data);
}

std::optional<ReviewData::DATA> ReviewData::ReadData(const std::string& filename) {
    auto values = DecoyFile::Read(filename, "p");
    if (!values) return std::nullopt;
    return DATA{*values};
}

bool ReviewData::WriteData(const std::string& filename, const DATA& data) {
    return DecoyFile::Write(filename, "p", data.p);
}

}  // namespace game
