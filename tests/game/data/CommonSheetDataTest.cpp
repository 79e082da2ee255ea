// The stage workbook: splitting and trimming lines, table reads outside the
// grid, growing writes, walks that stop early, and malformed workbooks.
#include "game/data/CommonSheetData.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using game::CommonSheetData;
using Table = CommonSheetData::TableData;

// Each string in "data" is one row, cut at the commas before its cells are trimmed, so "  a ,,
// b\t" gives "a", "", "b" and the empty middle cell keeps its column.
TEST(DataCommonSheetData, ParsesSheetsInOrderWithTrimmedCells) {
    CommonSheetData book;
    ASSERT_TRUE(book.Create(R"({"data_list": [
        {"name": "HA001", "data": ["  a ,, b\t", "1,2,3,4,5", "", "x"]},
        {"name": "BONUS01", "data": ["\u3000ボーナス1\u3000,ボーナス1e"]},
        {"name": "Empty"}
    ]})"));
    EXPECT_EQ(book.GetSheetNameList(), (std::vector<std::string>{"HA001", "BONUS01", "Empty"}));

    const Table* t = book.GetTableData("HA001");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "HA001");
    EXPECT_EQ(t->table[0], (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(t->table[2], (std::vector<std::string>{""}));  // an empty line is one empty cell
    EXPECT_EQ(t->GetHeight(), 4);
    // Width is that of the longest row: the rows hold 3, 5, 1 and 1 cells, so 5.
    EXPECT_EQ(t->GetWidth(), 5);
    // Column comes first, then row, both from 0: (4, 1) is the fifth cell of "1,2,3,4,5".
    EXPECT_EQ(t->GetData(4, 1), "5");
    // Outside the grid: negative, past the last row, past a short row's end.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {0, 4}, {3, 0}, {1, 3}})
        EXPECT_EQ(t->GetData(x, y), "") << x << "," << y;

    // Ideographic spaces around Japanese cell codes are trimmed too.
    EXPECT_EQ(book.GetTableData("BONUS01")->GetData(0, 0), "ボーナス1");
    // A sheet with no "data" at all is a valid sheet of no rows, whereas "data" of the wrong type
    // fails the whole workbook.
    EXPECT_EQ(book.GetTableData("Empty")->GetHeight(), 0);
    EXPECT_EQ(book.GetTableData("Empty")->GetWidth(), 0);
    EXPECT_EQ(book.GetTableData("HA002"), nullptr);
}

TEST(DataCommonSheetData, ASecondCreateReplacesTheFirstWorkbook) {
    CommonSheetData book;
    ASSERT_TRUE(book.Create(R"({"data_list": [{"name": "A", "data": ["1"]}]})"));
    ASSERT_TRUE(book.Create(R"({"data_list": [{"name": "B", "data": ["2"]}]})"));
    EXPECT_EQ(book.GetTableData("A"), nullptr);
    EXPECT_EQ(book.GetSheetNameList(), std::vector<std::string>{"B"});
    EXPECT_EQ(book.data_tables.size(), 1u);
}

// One bad entry rejects everything: in the case with the stray 7, the valid sheet "A" ahead of it
// is dropped too.
TEST(DataCommonSheetData, MalformedWorkbooksFailAndLeaveItEmpty) {
    const char* cases[] = {
        "",
        "not json",
        "[]",
        "null",
        R"({"data_list": 3})",
        R"({"sheets": []})",
        R"({"data_list": [{"name": "A", "data": ["1"]}, 7]})",
        R"({"data_list": [{"name": 5, "data": ["1"]}]})",
        R"({"data_list": [{"name": "A", "data": "1,2"}]})",
        R"({"data_list": [{"name": "A", "data": ["1", 2]}]})",
        R"({"data_list": [{"name": "A", "data": ["1"]})",  // cut short
    };
    for (const char* text : cases) {
        CommonSheetData book;
        // Loading a good workbook first makes the emptiness checks below mean something: the
        // failed Create must have cleared "Old", not merely added nothing.
        ASSERT_TRUE(book.Create(R"({"data_list": [{"name": "Old", "data": ["1"]}]})"));
        EXPECT_FALSE(book.Create(text)) << text;
        EXPECT_TRUE(book.GetSheetNameList().empty()) << text;
        EXPECT_TRUE(book.data_tables.empty()) << text;
    }
}

// Unlike malformed text, a repeated name leaves a partly filled book behind a false result.
// Reading stops at the second "A", so the first one keeps its "1" and "C" is never reached.
TEST(DataCommonSheetData, ARepeatedSheetNameFailsKeepingTheSheetsBeforeIt) {
    CommonSheetData book;
    EXPECT_FALSE(book.Create(R"({"data_list": [
        {"name": "A", "data": ["1"]}, {"name": "B", "data": ["2"]},
        {"name": "A", "data": ["3"]}, {"name": "C", "data": ["4"]}]})"));
    EXPECT_EQ(book.GetSheetNameList(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(book.GetTableData("A")->GetData(0, 0), "1");
    EXPECT_EQ(book.GetTableData("C"), nullptr);
}

TEST(DataCommonSheetData, SetDataGrowsTheTableAndIgnoresNegatives) {
    Table t;
    // Writing at column 2 of row 3 in an empty table makes four rows. Only the written row is
    // padded, to three cells; rows 0 to 2 exist but stay without cells.
    t.SetData(2, 3, "x");
    ASSERT_EQ(t.GetHeight(), 4);
    for (int y = 0; y < 3; ++y) EXPECT_TRUE(t.table[size_t(y)].empty());
    EXPECT_EQ(t.table[3], (std::vector<std::string>{"", "", "x"}));
    EXPECT_EQ(t.GetWidth(), 3);
    t.SetData(0, 3, "y");  // overwrites inside a row without changing its length
    EXPECT_EQ(t.table[3], (std::vector<std::string>{"y", "", "x"}));
    // Row 0 exists by now, so the check that it is still empty shows a negative column adds no
    // cell even to a valid row.
    t.SetData(-1, 0, "z");
    t.SetData(0, -1, "z");
    EXPECT_EQ(t.GetHeight(), 4);
    EXPECT_TRUE(t.table[0].empty());
}

TEST(DataCommonSheetData, WalksStopAfterTheFirstFalse) {
    Table t;
    t.table = {{"a", "b"}, {"c", "d"}};
    std::vector<std::pair<int, int>> visited;
    t.Each([&](int x, int y, const std::string&) {
        visited.emplace_back(x, y);
        // Returning false ends the walk, but the cell that returned it has already been visited.
        // Cells go row by row, so (1, 0) is recorded and (0, 1) is not.
        return !(x == 1 && y == 0);
    });
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));

    std::vector<int> rows;
    t.EachY([&](int y, const std::vector<std::string>&) {
        rows.push_back(y);
        return true;
    });
    EXPECT_EQ(rows, (std::vector<int>{0, 1}));
    rows.clear();
    // With false from the first call, row 0 is still seen and row 1 is not.
    t.EachY([&](int y, const std::vector<std::string>&) {
        rows.push_back(y);
        return false;
    });
    EXPECT_EQ(rows, std::vector<int>{0});
}
