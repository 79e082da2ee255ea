// pack_maps: packs the map sheets of content/maps/ into the stage workbook.
//
//   pack_maps <maps folder> <workbook.json>
//
// The folder holds sheets.txt, the sheet names in workbook order (one a line;
// the order is the sheet index the developer menu steps through), and one
// <name>.csv per sheet: the sheet's lines as they stand, comma-separated
// cells, UTF-8. Lines go into the workbook unchanged, ragged rows and all;
// only the file's own encoding marks are dropped (a UTF-8 byte order mark, a
// CR before each LF, the newline that ends the last line), so a sheet saved
// by a spreadsheet packs the same as one saved by a text editor.
//
// Anything the game could not read as its author meant fails the build with
// the file (and line) to fix, and leaves the last good workbook in place:
// text that is not UTF-8 (the workbook would not parse, and every stage
// would be lost with it), a listed sheet without its file, a sheet file the
// list forgets (it would never be played), and a name listed twice.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The length of the UTF-8 sequence at `s[i]`, or 0 if it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t Utf8SequenceLength(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return i + k < s.size() ? (unsigned char)s[i + k] : 0u; };
    const auto cont = [&](size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
    const unsigned c = byte(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return byte(1) >= lo && byte(1) <= hi && cont(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return byte(1) >= lo && byte(1) <= hi && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

// The file's lines without their line ends; an error names the first line
// that is not UTF-8.
bool SplitLines(const std::string& file, std::string text, std::vector<std::string>& lines) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    size_t start = 0;
    int number = 1;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (size_t i = 0; i < line.size();) {
            const size_t n = Utf8SequenceLength(line, i);
            if (n == 0) {
                std::cerr << file << ":" << number << ": not UTF-8 text (byte " << i + 1
                          << " of the line); save the sheet as UTF-8\n";
                return false;
            }
            i += n;
        }
        lines.push_back(std::move(line));
        start = end + 1;
        ++number;
    }
    return true;
}

// Writes beside the target and renames over it, so a build stopped halfway
// never leaves a torn workbook for the game to find.
bool WriteWhole(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    fs::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pack_maps <maps folder> <workbook.json>\n";
        return 2;
    }
    const fs::path folder = argv[1];
    const fs::path output = argv[2];

    const fs::path listPath = folder / "sheets.txt";
    const auto list = ReadWhole(listPath);
    if (!list) {
        std::cerr << listPath.string() << ": cannot read the list of sheets\n";
        return 1;
    }
    std::vector<std::string> names;
    if (!SplitLines(listPath.string(), *list, names)) return 1;
    std::erase(names, std::string());

    bool ok = true;
    std::set<std::string> listed;
    nlohmann::ordered_json sheets = nlohmann::ordered_json::array();
    for (const auto& name : names) {
        if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
            std::cerr << listPath.string() << ": \"" << name << "\" is not a sheet name\n";
            ok = false;
            continue;
        }
        if (!listed.insert(name).second) {
            std::cerr << listPath.string() << ": the sheet " << name << " is listed twice\n";
            ok = false;
            continue;
        }
        const fs::path csv = folder / (name + ".csv");
        const auto text = ReadWhole(csv);
        if (!text) {
            std::cerr << csv.string() << ": missing (listed in " << listPath.string() << ")\n";
            ok = false;
            continue;
        }
        std::vector<std::string> lines;
        if (!SplitLines(csv.string(), *text, lines)) {
            ok = false;
            continue;
        }
        sheets.push_back({{"name", name}, {"data", lines}});
    }

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".csv") continue;
        if (!listed.count(entry.path().stem().string())) {
            std::cerr << entry.path().string() << ": not listed in " << listPath.string()
                      << ", so it would never be played\n";
            ok = false;
        }
    }
    if (!ok) return 1;

    const nlohmann::ordered_json workbook = {{"data_list", sheets}};
    if (!WriteWhole(output, workbook.dump(1) + "\n")) {
        std::cerr << output.string() << ": cannot write the workbook\n";
        return 1;
    }
    return 0;
}
