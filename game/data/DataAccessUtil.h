#pragma once
// DataAccessUtil: the save files' whole-file operations in the persistent
// data folder. Writes replace the file atomically through
// engine::DataFolder (temporary file in the same folder, flush, rename), so a
// write that fails leaves the old file exactly as it was. Nothing here throws.
//
// Nothing a player saved is lost to a read fault. For each file, this run
// remembers how its last read went:
//   - missing, or read:   writes go ahead as usual;
//   - could not be read   (permission, I/O, a folder in its place): never
//                         replaced in this run, because it may hold progress
//                         we could not see;
//   - damaged             (larger than any save, or, as the caller reports,
//                         text that does not parse): the first write over it
//                         first renames it to "<name>.bad", replacing an older
//                         one, so it stays for a look or a manual restore.
// A later successful read of the file clears what was remembered.
#include <cstddef>
#include <optional>
#include <string>

namespace game {

class DataAccessUtil {
  public:
    // Every save is a few hundred bytes; a file past this is not one of ours
    // and is refused unread rather than decoded whole.
    static constexpr size_t max_save_bytes = 64 * 1024;

    // The persistent data folder, "/" unless `path` begins with one, then `path`.
    static std::string ToAppPath(const std::string& path);
    static bool IsFileExists(const std::string& full_path);
    // Creates or replaces the file. On failure - a file this run could not
    // read included - logs "SaveLoad/WriteReceiptSaveFile/Exception=[<why>]"
    // and returns false.
    static bool WriteTextFile(const std::string& full_path, const std::string& write_data);
    // The whole text. On failure, a missing file included, logs
    // "SaveLoad/ReadReceiptFile/Exception=[<why>]" (a warning unless the file
    // is simply missing) and returns nothing.
    static std::optional<std::string> ReadTextFile(const std::string& full_path);
    // The text just read from `full_path` holds nothing this game can use:
    // warns, and has the next write set the file aside first (see above).
    static void ReportDamaged(const std::string& full_path, const std::string& why);
};

}  // namespace game
