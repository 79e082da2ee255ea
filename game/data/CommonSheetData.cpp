/*
 * Turns the JSON text of a workbook into tables of cells and serves reads and edits on them.
 * Create is the way in: it empties the object, has ReadList turn the JSON into plain records, then
 * passes each line through SplitLine, which trims each cell. The tables sit in a map by name while
 * a separate list keeps the workbook's order, and Create fills the two together. Lookups hand out
 * pointers and references into that storage rather than copies.
 */
#include "game/data/CommonSheetData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace game {
namespace {

// GetData returns a reference, so its answer for a cell outside the table must be a string that
// outlives the call.
const std::string kEmpty;

// Length of a white-space character at the front of `s`, 0 if none.
size_t LeadingSpace(std::string_view s) {
    if (s.empty()) return 0;
    unsigned char c = s[0];
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // The whole sequence has to match, because its first byte also opens other characters: E3
    // starts kana such as あ (E3 81 82), which must stay.
    if (s.substr(0, 2) == "\xC2\xA0") return 2;      // U+00A0
    if (s.substr(0, 3) == "\xE3\x80\x80") return 3;  // U+3000
    return 0;
}

size_t TrailingSpace(std::string_view s) {
    if (s.empty()) return 0;
    unsigned char c = s.back();
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // The size test comes first: on a one-byte view, size() - 2 would wrap round and substr would
    // throw.
    if (s.size() >= 2 && s.substr(s.size() - 2) == "\xC2\xA0") return 2;
    if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80") return 3;
    return 0;
}

// Reads the stored records; a missing key keeps its default, a key of the
// wrong type is an error (thrown as nlohmann's type_error).
CommonSheetData::SHEETDATA_LIST ReadList(const nlohmann::json& doc) {
    if (!doc.is_object()) throw std::runtime_error("the workbook is not a JSON object");
    CommonSheetData::SHEETDATA_LIST list;
    auto sheets = doc.find("data_list");
    if (sheets == doc.end() || sheets->is_null()) throw std::runtime_error("no data_list");
    if (!sheets->is_array()) throw std::runtime_error("data_list is not an array");
    for (const auto& sheet : *sheets) {
        if (!sheet.is_object()) throw std::runtime_error("a sheet is not an object");
        CommonSheetData::SHEETDATA s;
        if (auto n = sheet.find("name"); n != sheet.end()) s.name = n->get<std::string>();
        if (auto d = sheet.find("data"); d != sheet.end())
            s.data = d->get<std::vector<std::string>>();
        list.data_list.push_back(std::move(s));
    }
    return list;
}

}  // namespace

const std::string& CommonSheetData::TableData::GetData(int x, int y) const {
    if (x < 0 || y < 0 || y >= int(table.size())) return kEmpty;
    const auto& row = table[size_t(y)];
    // Rows differ in length, so x is checked against this row and not against GetWidth.
    if (x >= int(row.size())) return kEmpty;
    return row[size_t(x)];
}

// Only ever grows the table. On an empty one, SetData(2, 1, "a") leaves row 0 empty and makes row
// 1 "", "", "a".
void CommonSheetData::TableData::SetData(int x, int y, std::string s) {
    if (x < 0 || y < 0) return;
    if (int(table.size()) <= y) table.resize(size_t(y) + 1);
    auto& row = table[size_t(y)];
    if (int(row.size()) <= x) row.resize(size_t(x) + 1);
    row[size_t(x)] = std::move(s);
}

int CommonSheetData::TableData::GetWidth() const {
    size_t w = 0;
    for (const auto& row : table) w = std::max(w, row.size());
    return int(w);
}

void CommonSheetData::TableData::EachY(
    const std::function<bool(int, const std::vector<std::string>&)>& fnc) const {
    for (size_t y = 0; y < table.size(); ++y) {
        if (!fnc(int(y), table[y])) return;
    }
}

void CommonSheetData::TableData::Each(
    const std::function<bool(int, int, const std::string&)>& fnc) const {
    for (size_t y = 0; y < table.size(); ++y) {
        for (size_t x = 0; x < table[y].size(); ++x) {
            if (!fnc(int(x), int(y), table[y][x])) return;
        }
    }
}

// Each pass strips one character and the loop ends when the helper reports 0 bytes, so mixed runs
// go too: U+3000, a space and "a" lose 3 bytes, then 1. The result points into the caller's buffer
// and must not outlive it.
std::string_view CommonSheetData::Trim(std::string_view s) {
    while (size_t n = LeadingSpace(s)) s.remove_prefix(n);
    while (size_t n = TrailingSpace(s)) s.remove_suffix(n);
    return s;
}

std::vector<std::string> CommonSheetData::SplitLine(std::string_view line) {
    std::vector<std::string> cells;
    while (true) {
        size_t comma = line.find(',');
        // With no comma left, substr(0, npos) takes the rest, so the last cell is added here too.
        // An empty line therefore gives one empty cell, and "a," gives two cells.
        cells.emplace_back(Trim(line.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        line.remove_prefix(comma + 1);
    }
    return cells;
}

bool CommonSheetData::Create(std::string_view txt) {
    data_tables.clear();
    seet_names.clear();

    SHEETDATA_LIST list;
    try {
        list = ReadList(nlohmann::json::parse(txt));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("CommonSheetData/Create: not a workbook [") +
                           engine::PrintableForLog(e.what()) + "]");
        return false;
    }

    for (auto& sheet : list.data_list) {
        if (data_tables.count(sheet.name)) {
            engine::Log::Error("CommonSheetData/Create: the sheet name \"" +
                               engine::PrintableForLog(sheet.name) +
                               "\" is repeated; the workbook is invalid");
            return false;
        }
        TableData table;
        table.table.reserve(sheet.data.size());
        for (const auto& line : sheet.data) table.table.push_back(SplitLine(line));
        table.name = sheet.name;
        data_tables.emplace(sheet.name, std::move(table));
        // The move comes last because it leaves sheet.name unspecified, and the lines above still
        // need the name for the table and the map key.
        seet_names.push_back(std::move(sheet.name));
    }
    return true;
}

const CommonSheetData::TableData* CommonSheetData::GetTableData(
    const std::string& sheet_name) const {
    auto it = data_tables.find(sheet_name);
    return it == data_tables.end() ? nullptr : &it->second;
}

}  // namespace game
