#pragma once
// CommonSheetData: the stage workbook, a spreadsheet shipped as one JSON text
// resource, parsed into named tables of trimmed text cells.
//
// The text is {"data_list": [{"name": "HA001", "data": ["1,,1", "S,敵N1,1"]}, ...]}:
// sheets in workbook order, each a list of lines, top line first. There is no
// quoting inside a line; every "," separates two cells, so "a,,b" is three
// cells with an empty one in the middle. Cells are trimmed of white space.
//
// A sheet's name is unique within the workbook; a repeated name makes the
// workbook invalid (the sheets before it stay registered).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CommonSheetData {
  public:
    // The stored records, as the JSON reader fills them (keys are the field names).
    struct SHEETDATA {
        std::string name;
        std::vector<std::string> data;
    };
    struct SHEETDATA_LIST {
        std::vector<SHEETDATA> data_list;
    };

    // One parsed sheet. Cell (x, y): column x from the left, row y from the
    // sheet's first line, both from 0. Rows may differ in length.
    class TableData {
      public:
        std::string name;
        std::vector<std::vector<std::string>> table;

        // The cell, or "" outside the table (negative, past the last row, or
        // past the end of that row).
        const std::string& GetData(int x, int y) const;
        // Writes a cell, appending empty rows and padding the row with "" as
        // needed. Negative coordinates are ignored.
        void SetData(int x, int y, std::string s);
        int GetHeight() const { return int(table.size()); }
        // The longest row's length; 0 for an empty table.
        int GetWidth() const;
        // Every row in order; stops after the first call that returns false.
        void EachY(
            const std::function<bool(int y, const std::vector<std::string>& row)>& fnc) const;
        // Row by row, cell by cell from x = 0; the whole walk stops after the
        // first call that returns false.
        void Each(const std::function<bool(int x, int y, const std::string& cell)>& fnc) const;
    };

    // Replaces everything with the workbook read from `txt`. False, with an
    // error line, when the text is not a workbook; the workbook is then empty
    // (or, for a repeated sheet name, holds the sheets before the repeat).
    bool Create(std::string_view txt);

    // Null when no sheet has that name. Valid until the next Create.
    const TableData* GetTableData(const std::string& sheet_name) const;
    // The sheet names in workbook order (the live list).
    const std::vector<std::string>& GetSheetNameList() const { return seet_names; }

    // One line of a sheet split at every "," with each cell trimmed.
    static std::vector<std::string> SplitLine(std::string_view line);
    // `s` without leading and trailing white space (ASCII, no-break space and
    // the ideographic space that Japanese spreadsheets insert).
    static std::string_view Trim(std::string_view s);

    std::map<std::string, TableData> data_tables;
    std::vector<std::string> seet_names;
};

}  // namespace game
