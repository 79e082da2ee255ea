#pragma once
// StageData: the stage workbook and the cells of the map being played. It sits
// on the stage layer's node. Setup parses the workbook once (from the loaded
// resource "mapdata" in group "config"); CreateBlockFromnCSV then makes one
// sheet the current map as a flat list of cells, which the map builder and
// the enemy factory walk.
//
// Cell coordinates: x is the column from the left, y the row counted from the
// bottom (the sheet's last line is y = 0). Cells come in reading order: the
// sheet's first line first, each line left to right. An empty cell is a block
// with an empty code; a cell past the end of a short row is simply absent.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/data/CommonSheetData.h"

namespace game {

class StageData : public engine::Component {
  public:
    struct BLOCK {
        int x = 0;
        int y = 0;
        std::string c;                     // the trimmed cell text, possibly empty
        engine::Handle<engine::Node> obj;  // what the map builder made of it
    };

    // Parses the workbook resource from the ResourceManager of "SystemCore".
    // False, with an error line, when the resource is missing or not a
    // workbook; the workbook is then empty.
    bool Setup();
    // The same from a text in hand (tools, tests, the developer menu).
    bool Setup(std::string_view workbook_text);

    void ClearData();
    // Makes the named sheet the current map. A name that is not a sheet is an
    // installation fault: an error line, and the previous map stays current.
    bool CreateBlockFromnCSV(const std::string& map_name);
    // The sheet at `idx` modulo the sheet count, in workbook order (a negative
    // index counts from the end). False with an error line for an empty workbook.
    bool CreateBlockFromIndex(int idx);
    // The current map's name matches "^B.+$".
    bool IsBossMap() const;

    CommonSheetData commonSheetData;
    std::vector<BLOCK> blocks;
    std::string current_mapname;
};

}  // namespace game
