/*
 * Turns one sheet of a parsed workbook into a flat list of cells. Setup has to fill the workbook
 * first; CreateBlockFromIndex then picks a sheet name and passes it to CreateBlockFromnCSV, which
 * rebuilds blocks and current_mapname together.
 */
#include "game/data/StageData.h"

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "game/data/StageDefList.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/ResourceManager.h"

namespace game {

bool StageData::Setup() {
    auto* resources = GlobalObject::Find<ResourceManager>("SystemCore");
    auto* resource = resources ? resources->GetResource("mapdata", "config") : nullptr;
    if (!resource || !resource->asset) {
        commonSheetData.Create("");  // leaves the workbook empty, as a failed parse does
        engine::Log::Error("StageData/Setup: the stage workbook (mapdata, config) is not loaded");
        return false;
    }
    return Setup(resource->asset->text);
}

bool StageData::Setup(std::string_view workbook_text) {
    return commonSheetData.Create(workbook_text);
}

// Forgets the current map only; the parsed workbook stays, so another sheet can be loaded without
// Setup.
void StageData::ClearData() {
    blocks.clear();
    current_mapname.clear();
}

bool StageData::CreateBlockFromnCSV(const std::string& map_name) {
    const auto* table = commonSheetData.GetTableData(map_name);
    if (!table) {
        engine::Log::Error("StageData/CreateBlockFromnCSV: no map sheet \"" +
                           engine::PrintableForLog(map_name) + "\" in the workbook");
        return false;
    }
    // Clearing waits until the sheet is found, since a failed lookup has to leave the old cells
    // and name in place.
    ClearData();
    current_mapname = map_name;
    const int height = table->GetHeight();
    table->Each([&](int x, int y, const std::string& cell) {
        blocks.push_back(BLOCK{x, height - 1 - y, cell, {}});
        return true;
    });
    return true;
}

bool StageData::CreateBlockFromIndex(int idx) {
    const auto& names = commonSheetData.GetSheetNameList();
    if (names.empty()) {
        engine::Log::Error("StageData/CreateBlockFromIndex: the workbook has no sheets");
        return false;
    }
    const int n = int(names.size());
    // In C++ the remainder of a negative number is not positive, hence the added n: with 5 sheets,
    // index -1 gives -1, then 4, the last sheet.
    return CreateBlockFromnCSV(names[size_t(((idx % n) + n) % n)]);
}

bool StageData::IsBossMap() const {
    return StageDefList::IsBossMapName(current_mapname);
}

}  // namespace game
