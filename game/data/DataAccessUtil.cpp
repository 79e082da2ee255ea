/*
 * Reads and writes whole save files, and decides from how the last read of a file went whether a
 * write may replace it. ReadTextFile and ReportDamaged record faults in one table shared by the
 * whole process; WriteTextFile consults it, then refuses, sets the old file aside first, or simply
 * writes. The table lives in memory alone, so a new run starts with no faults, and a caller who
 * wants this protection has to read a file before writing it.
 */
#include "game/data/DataAccessUtil.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/DataFolder.h"

namespace game {
namespace {

// Damaged lets a write go ahead once the old file has been renamed; Unreadable blocks it. A path
// with no entry has no known fault.
enum class ReadFault { Damaged, Unreadable };

// What this run knows about files it could not use, by resolved path. Saves
// run on the main thread; the lock only keeps a stray caller from corrupting it.
class ReadFaults {
  public:
    void Set(const std::string& full_path, ReadFault fault) {
        std::lock_guard lock(mutex_);
        faults_[Key(full_path)] = fault;
    }
    void Clear(const std::string& full_path) {
        std::lock_guard lock(mutex_);
        faults_.erase(Key(full_path));
    }
    std::optional<ReadFault> Get(const std::string& full_path) {
        std::lock_guard lock(mutex_);
        auto it = faults_.find(Key(full_path));
        if (it == faults_.end()) return std::nullopt;
        return it->second;
    }

  private:
    // One file however it is named ("x", folder + "/x").
    static std::string Key(const std::string& full_path) {
        // A path that does not resolve serves as its own key, so its fault is still remembered.
        return engine::DataFolder::Resolve(full_path).value_or(full_path);
    }
    std::mutex mutex_;
    std::map<std::string, ReadFault> faults_;
};

ReadFaults& Faults() {
    static ReadFaults faults;
    return faults;
}

void WriteFailed(const std::string& why) {
    engine::Log::Error("SaveLoad/WriteReceiptSaveFile/Exception=[" + why + "]");
}

}  // namespace

std::string DataAccessUtil::ToAppPath(const std::string& path) {
    const std::string& root = engine::Application::PersistentDataPath();
    if (!path.empty() && path.front() == '/') return root + path;
    return root + "/" + path;
}

bool DataAccessUtil::IsFileExists(const std::string& full_path) {
    return engine::DataFolder::Exists(full_path);
}

bool DataAccessUtil::WriteTextFile(const std::string& full_path, const std::string& write_data) {
    // This is a copy, so the lock is not held during the file work below. An empty optional equals
    // neither fault, and the write then goes straight ahead.
    const auto fault = Faults().Get(full_path);
    if (fault == ReadFault::Unreadable) {
        WriteFailed("'" + full_path + "' could not be read in this run, so it is not replaced");
        return false;
    }
    std::string error;
    // If the damaged file has gone since it was read, there is nothing to set aside and the save
    // goes on.
    if (fault == ReadFault::Damaged && engine::DataFolder::Exists(full_path)) {
        const std::string aside = full_path + ".bad";
        if (!engine::DataFolder::Rename(full_path, aside, &error)) {
            WriteFailed("the damaged file could not be set aside, so it is not replaced: " + error);
            return false;
        }
        engine::Log::Warning("SaveLoad/SetAside=[" + aside + "]");
    }
    // By now the damaged file is out of the way. Were the fault kept, the next save would move the
    // good file written below over the one set aside.
    Faults().Clear(full_path);
    if (engine::DataFolder::WriteAll(full_path, write_data, &error)) return true;
    WriteFailed(error);
    return false;
}

std::optional<std::string> DataAccessUtil::ReadTextFile(const std::string& full_path) {
    using Result = engine::DataFolder::ReadResult;
    std::string text, error;
    const Result result = engine::DataFolder::Read(full_path, text, max_save_bytes, &error);
    switch (result) {
        case Result::Ok:
            Faults().Clear(full_path);
            return text;
        case Result::Missing:  // the normal first start
            Faults().Clear(full_path);
            engine::Log::Info("SaveLoad/ReadReceiptFile/Exception=[" + error + "]");
            return std::nullopt;
        case Result::TooLarge:
            Faults().Set(full_path, ReadFault::Damaged);
            engine::Log::Warning("SaveLoad/ReadReceiptFile/Exception=[" + error +
                                 "; it is set aside at the next save]");
            return std::nullopt;
        case Result::Failed:
            Faults().Set(full_path, ReadFault::Unreadable);
            engine::Log::Warning("SaveLoad/ReadReceiptFile/Exception=[" + error +
                                 "; it is left as it is in this run]");
            return std::nullopt;
    }
    return std::nullopt;
}

// Call this after ReadTextFile, not before: a successful read clears the fault that is set here.
void DataAccessUtil::ReportDamaged(const std::string& full_path, const std::string& why) {
    Faults().Set(full_path, ReadFault::Damaged);
    engine::Log::Warning("SaveLoad/ReadReceiptFile/Damaged=['" + full_path + "': " + why +
                         "; it is set aside at the next save]");
}

}  // namespace game
