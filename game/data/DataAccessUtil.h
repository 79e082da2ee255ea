#pragma once
// DataAccessUtil: the save files' whole-file operations in the persistent
// data folder. Writes replace the file atomically through
// engine::DataFolder (temporary file in the same folder, flush, rename), so a
// write that fails leaves the old file exactly as it was. Nothing here throws.
#include <optional>
#include <string>

namespace game {

class DataAccessUtil {
  public:
    // The persistent data folder, "/" unless `path` begins with one, then `path`.
    static std::string ToAppPath(const std::string& path);
    static bool IsFileExists(const std::string& full_path);
    // Creates or replaces the file. On failure logs
    // "SaveLoad/WriteReceiptSaveFile/Exception=[<why>]" and returns false.
    static bool WriteTextFile(const std::string& full_path, const std::string& write_data);
    // The whole text. On failure, a missing file included, logs
    // "SaveLoad/ReadReceiptFile/Exception=[<why>]" and returns nothing.
    static std::optional<std::string> ReadTextFile(const std::string& full_path);
};

}  // namespace game
