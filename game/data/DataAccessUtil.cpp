#include "game/data/DataAccessUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/DataFolder.h"

namespace game {

std::string DataAccessUtil::ToAppPath(const std::string& path) {
    const std::string& root = engine::Application::PersistentDataPath();
    if (!path.empty() && path.front() == '/') return root + path;
    return root + "/" + path;
}

bool DataAccessUtil::IsFileExists(const std::string& full_path) {
    return engine::DataFolder::Exists(full_path);
}

bool DataAccessUtil::WriteTextFile(const std::string& full_path, const std::string& write_data) {
    std::string error;
    if (engine::DataFolder::WriteAll(full_path, write_data, &error)) return true;
    engine::Log::Error("SaveLoad/WriteReceiptSaveFile/Exception=[" + error + "]");
    return false;
}

std::optional<std::string> DataAccessUtil::ReadTextFile(const std::string& full_path) {
    std::string text, error;
    if (engine::DataFolder::ReadAll(full_path, text, &error)) return text;
    // A missing file is the normal first start; anything else is worth a warning.
    const bool missing = !engine::DataFolder::Exists(full_path);
    engine::Log::Write(missing ? engine::LogLevel::Log : engine::LogLevel::Warning,
                       "SaveLoad/ReadReceiptFile/Exception=[" + error + "]");
    return std::nullopt;
}

}  // namespace game
