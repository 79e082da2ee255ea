/*
 * Joins the file access of DataAccessUtil to the text format of DecoyArray, so that callers deal
 * in file names and values rather than paths and encoded text.
 */
#include "game/data/DecoyFile.h"

#include "game/data/DataAccessUtil.h"

namespace game {

std::optional<DecoyArray::Values> DecoyFile::Read(const std::string& filename,
                                                  std::string_view key) {
    const std::string path = DataAccessUtil::ToAppPath(filename);
    auto text = DataAccessUtil::ReadTextFile(path);
    if (!text || text->empty()) return std::nullopt;
    auto values = DecoyArray::FromFileText(*text, key);
    // The read itself succeeded, so only this call makes the next write keep the old file.
    if (!values) DataAccessUtil::ReportDamaged(path, "not a saved value");
    return values;
}

bool DecoyFile::Write(const std::string& filename, std::string_view key,
                      const DecoyArray::Values& values) {
    return DataAccessUtil::WriteTextFile(DataAccessUtil::ToAppPath(filename),
                                         DecoyArray::ToFileText(key, values));
}

}  // namespace game
