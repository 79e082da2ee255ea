#pragma once
// Files in the persistent data folder (Application::PersistentDataPath: SDL's
// pref path, or --data-dir). Saves and the picture cache live here.
//
// Every operation takes a name inside the folder: relative to it ("hgiaosh",
// "cache/a.png"), or an absolute path under it (PersistentDataPath() + "/x").
// A name that leads outside the folder - "..", an absolute path elsewhere, a
// symbolic link pointing out - or that names the folder itself is refused with
// a message, whatever the caller was given: names often come from downloaded
// documents.
//
// Failures are returned as false with a readable message in *error (when
// given); nothing here throws.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
  public:
    // The absolute path of `name` in the folder, or empty when it is refused.
    static std::optional<std::string> Resolve(std::string_view name, std::string* error = nullptr);

    static bool Exists(std::string_view name);

    enum class ReadResult {
        Ok,
        Missing,   // no file of that name
        TooLarge,  // more than max_bytes; nothing was read
        Failed,    // there is something, but it could not be read (permission, I/O, a folder)
    };
    // The whole file, when it holds at most max_bytes. `out` changes only on Ok.
    static ReadResult Read(std::string_view name, std::string& out,
                           size_t max_bytes = std::numeric_limits<size_t>::max(),
                           std::string* error = nullptr);
    // The whole file. A missing file is an error (Exists tells them apart).
    static bool ReadAll(std::string_view name, std::string& out, std::string* error = nullptr);

    // Replaces the whole file atomically: the bytes go to a temporary file in
    // the same folder, which is flushed to the disk and then renamed over the
    // old file. On any failure the old file is left exactly as it was and the
    // temporary file is removed. Missing parent folders (inside the data
    // folder) are made.
    static bool WriteAll(std::string_view name, std::string_view data,
                         std::string* error = nullptr);

    // Removes the file; a missing file is not an error.
    static bool Remove(std::string_view name, std::string* error = nullptr);

    // Renames a file atomically, replacing whatever `to` held.
    static bool Rename(std::string_view from, std::string_view to, std::string* error = nullptr);

    // Removes the temporary files that writes killed part-way left behind
    // (".NAME.tmp-PID-N", anywhere in the folder; nothing else is touched).
    // One is stale when the process that made it is gone, when it is ours
    // and no write of ours is running, or when it is over an hour old (its
    // process number now belongs to someone else). A file of another live
    // instance of the game sharing the folder is left alone, so its write in
    // progress still lands. Returns how many were removed.
    static int SweepStaleTemporaries();
};

}  // namespace engine
