// The map sheets as the build packs them: every sheet is a real level, and no
// level is another one moved sideways or seen in a mirror.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Assets.h"
#include "game/data/StageDefList.h"

using nlohmann::json;

namespace {

using Grid = std::vector<std::vector<std::string>>;

// Reads the packed workbook into grids of cell text and checks them as a catalogue: what each
// sheet must hold, that no two are the same level, and that every stage's map has a sheet.
// PackedSheets splits the comma-separated lines and keeps the frame as it stands. For comparing,
// Core cuts the frame away and Mirrored flips a grid, and a mirrored grid goes through Core as
// well before it is compared. One test tries this comparison on small hand-made levels before the
// next relies on it for the real sheets.
struct Sheet {
    std::string name;
    Grid cells;
};

std::vector<Sheet> PackedSheets() {
    std::ifstream in(engine::AssetPath("mapdata/mapdata.json"));
    // With exceptions off, a missing or broken file parses to a discarded value, which is not an
    // object, so the caller gets an empty list instead of a throw.
    json workbook = json::parse(in, nullptr, false);
    std::vector<Sheet> sheets;
    if (!workbook.is_object()) return sheets;
    for (const json& entry : workbook["data_list"]) {
        Sheet sheet{entry.value("name", ""), {}};
        for (const json& line : entry["data"]) {
            std::vector<std::string> row;
            std::stringstream cells(line.get<std::string>());
            // Empty cells between commas are kept, since their place gives the column, but getline
            // yields nothing after a final comma: "1,S," gives two cells. Rows can therefore
            // differ in length.
            for (std::string cell; std::getline(cells, cell, ',');) row.push_back(cell);
            sheet.cells.push_back(row);
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

// A sheet as a rectangle with its frame cut away: rows and columns that are
// only wall ("1") or empty at the edges say nothing about the level, so a
// level moved inside its frame comes out the same.
Grid Core(Grid grid) {
    size_t width = 0;
    for (auto& row : grid) width = std::max(width, row.size());
    // Short rows are filled up with empty cells, which count as plain, so that colPlain and the
    // cut below can index every row up to width.
    for (auto& row : grid) row.resize(width);
    auto plain = [](const std::string& c) { return c.empty() || c == "1"; };
    auto rowPlain = [&](size_t r) {
        for (auto& c : grid[r])
            if (!plain(c)) return false;
        return true;
    };
    auto colPlain = [&](size_t col) {
        for (auto& row : grid)
            if (!plain(row[col])) return false;
        return true;
    };
    // The kept part is the half-open range from top to bottom and left to right. A grid of nothing
    // but wall and empty cells closes both ranges and gives an empty core.
    size_t top = 0, bottom = grid.size(), left = 0, right = width;
    while (top < bottom && rowPlain(top)) ++top;
    while (bottom > top && rowPlain(bottom - 1)) --bottom;
    while (left < right && colPlain(left)) ++left;
    while (right > left && colPlain(right - 1)) --right;
    Grid core;
    for (size_t r = top; r < bottom; ++r)
        core.emplace_back(grid[r].begin() + long(left), grid[r].begin() + long(right));
    return core;
}

// The level seen in a mirror: columns reversed, and every cell that faces
// left faces right and the other way round.
Grid Mirrored(Grid grid) {
    // The cells are UTF-8, so each word is several bytes long and the loop below steps by the
    // word's size, not by one.
    const std::string leftWord = "左", rightWord = "右";
    for (auto& row : grid) {
        std::reverse(row.begin(), row.end());
        for (auto& cell : row) {
            std::string out;
            // One pass into a new string, so a word just swapped is not met again. Replacing all
            // of one word and then all of the other would turn both into the same one.
            for (size_t i = 0; i < cell.size();) {
                if (cell.compare(i, leftWord.size(), leftWord) == 0) {
                    out += rightWord;
                    i += leftWord.size();
                } else if (cell.compare(i, rightWord.size(), rightWord) == 0) {
                    out += leftWord;
                    i += rightWord.size();
                } else {
                    // Other text is copied byte by byte; in UTF-8 a match can't start in the
                    // middle of a character, so this never splits one wrongly.
                    out += cell[i++];
                }
            }
            cell = out;
        }
    }
    return grid;
}

// The match is a plain function pointer, so the lambdas passed in can't capture anything.
int Count(const Grid& grid, bool (*match)(const std::string&)) {
    int n = 0;
    for (auto& row : grid)
        for (auto& c : row) n += match(c) ? 1 : 0;
    return n;
}

// Whether b is a, moved in its frame or seen in a mirror.
bool SameLevel(const Grid& a, const Grid& b) {
    // The mirror is taken before the cut, so both sides have lost their frames when they are
    // compared.
    return Core(a) == Core(b) || Core(a) == Core(Mirrored(b));
}

bool IsBonus(const std::string& name) {
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    return name.rfind("BONUS", 0) == 0;
}

}  // namespace

TEST(MapCatalogueTest, EverySheetIsALevelWithOneGunAndSomethingToHit) {
    auto sheets = PackedSheets();
    ASSERT_FALSE(sheets.empty()) << "the packed workbook is missing or unreadable";
    for (const Sheet& sheet : sheets) {
        EXPECT_EQ(Count(sheet.cells, [](const std::string& c) { return c == "S"; }), 1)
            << sheet.name << ": one player cell";
        const int enemies = Count(sheet.cells, [](const std::string& c) {
            // The prefix test comes first, so back() is never called on an empty cell. A cell such
            // as "敵N1" counts, while the same text with a final 'e' does not.
            return c.rfind("敵", 0) == 0 && c.back() != 'e';
        });
        const int spawners = Count(sheet.cells, [](const std::string& c) {
            return c.rfind("ボーナス", 0) == 0 && c.back() != 'e';
        });
        if (IsBonus(sheet.name))
            EXPECT_GT(spawners, 0) << sheet.name << ": a bonus sheet sends bonus enemies";
        else
            EXPECT_GT(enemies, 0) << sheet.name << ": an ordinary sheet has enemies";
        // The limit is on the whole sheet, frame rows included, not on its core.
        EXPECT_LE(sheet.cells.size(), 16u) << sheet.name << ": too tall to read on a phone";
    }
}

TEST(MapCatalogueTest, ACopyIsFoundMovedOrMirroredButAChangedCellIsANewLevel) {
    // Core drops the first row and the outer columns here, leaving {S, empty, 敵N1} and {1, empty,
    // 針左}. The moved grid has one more plain row and column, and comes down to the same two rows.
    const Grid level = {
        {"1", "", "", "", "1"}, {"1", "S", "", "敵N1", "1"}, {"1", "1", "", "針左", "1"}};
    const Grid moved = {{"1", "", "", "", "", "1"},
                        {"1", "", "", "", "", "1"},
                        {"1", "", "S", "", "敵N1", "1"},
                        {"1", "1", "1", "", "針左", "1"}};
    const Grid mirrored = {
        {"1", "", "", "", "1"}, {"1", "敵N1", "", "S", "1"}, {"1", "針右", "", "1", "1"}};
    const Grid changed = {
        {"1", "", "", "", "1"}, {"1", "S", "", "敵N1", "1"}, {"1", "1", "", "炎", "1"}};
    // The columns are reversed but the spike still says left. Mirroring it back gives 針右 where the
    // level has 針左, so it counts as a different level.
    const Grid mirrorFacingWrong = {
        {"1", "", "", "", "1"}, {"1", "敵N1", "", "S", "1"}, {"1", "針左", "", "1", "1"}};
    EXPECT_TRUE(SameLevel(level, moved));
    EXPECT_TRUE(SameLevel(level, mirrored));
    EXPECT_FALSE(SameLevel(level, changed));
    EXPECT_FALSE(SameLevel(level, mirrorFacingWrong));
}

TEST(MapCatalogueTest, NoSheetIsAShiftedOrMirroredCopyOfAnother) {
    auto sheets = PackedSheets();
    // Both forms are worked out once per sheet, so the loop over pairs below only compares them.
    std::vector<Grid> cores, mirrors;
    for (const Sheet& sheet : sheets) {
        cores.push_back(Core(sheet.cells));
        mirrors.push_back(Core(Mirrored(sheet.cells)));
    }
    for (size_t a = 0; a < sheets.size(); ++a)
        for (size_t b = a + 1; b < sheets.size(); ++b) {
            EXPECT_NE(cores[a], cores[b])
                << sheets[b].name << " is " << sheets[a].name << " moved in its frame";
            EXPECT_NE(cores[a], mirrors[b])
                << sheets[b].name << " is " << sheets[a].name << " in a mirror";
        }
}

TEST(MapCatalogueTest, TheWorkbookHasASheetForEveryCatalogueStage) {
    std::set<std::string> names;
    for (const Sheet& sheet : PackedSheets()) names.insert(sheet.name);
    // A set, so a map that several stages use is named once in the message.
    std::set<std::string> missing;
    for (int i = 0; i < game::StageDefList::GetStageNum(); ++i) {
        // map_list is one flat array with OnceData entries for each stage; the map name sits at
        // MapNameIndex within a stage's entries.
        std::string map(game::StageDefList::map_list[size_t(i * game::StageDefList::OnceData +
                                                            game::StageDefList::MapNameIndex)]);
        if (!names.count(map)) missing.insert(map);
    }
    std::string list;
    for (auto& m : missing) list += " " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " catalogue maps have no sheet:" << list;
}
