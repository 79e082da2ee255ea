/*
 * Keeps the reached stage in current_stage and moves it to and from its save file, wrapping it in
 * a fresh DATA for each save.
 */
#include "game/data/GameData.h"

#include <algorithm>

#include "game/data/DecoyFile.h"

namespace game {

void GameData::LoadCurrentStage() {
    auto data = ReadData(stageddata_filename);
    current_stage = data ? std::max(0, data->GetData()) : 0;
}

void GameData::NextStage() {
    // Before the first load the value is -1, and without this line the increment would give 0
    // instead of 1.
    if (current_stage < 0) current_stage = 0;
    ++current_stage;
    SaveStage();
}

void GameData::SaveStage() {
    DATA data;
    data.SetData(current_stage);
    WriteData(stageddata_filename, data);
}

std::optional<GameData::DATA> GameData::ReadData(const std::string& filename) {
    auto values = DecoyFile::Read(filename, "n");
    if (!values) return std::nullopt;
    return DATA{*values};
}

bool GameData::WriteData(const std::string& filename, const DATA& data) {
    return DecoyFile::Write(filename, "n", data.n);
}

}  // namespace game
