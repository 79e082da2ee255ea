#include "game/data/CharList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/CommonSheetData.h"
#include "game/data/DataAccessUtil.h"
#include "game/data/JsonFields.h"

namespace game {
namespace {

// Skin keys are short identifiers; anything else in the file means it was damaged.
bool IsKey(std::string_view key) {
    if (key.empty() || key.size() > 64) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace

bool CharList::Create(std::string_view json) {
    char_info_list.reset();
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    auto list = doc.is_object() ? doc.find("info_list") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        engine::Log::Error(
            "CharList/Create: the character list is not a JSON object with info_list");
        return false;
    }
    CHAR_INFO_LIST parsed;
    json_fields::ReadArray(doc, "CharList.CHAR_INFO_LIST", "info_list", parsed.info_list,
                           [](const nlohmann::json& e, CHAR_INFO& info) {
                               constexpr const char* r = "CharList.CHAR_INFO";
                               json_fields::Read(e, r, "uniq_key", info.uniq_key);
                               json_fields::Read(e, r, "cos_name", info.cos_name);
                               json_fields::Read(e, r, "body_index", info.body_index);
                               json_fields::Read(e, r, "char_name", info.char_name);
                               json_fields::Read(e, r, "comment", info.comment);
                           });
    char_info_list = std::move(parsed);
    return true;
}

int CharList::FindCharInfoIndex(const std::string& uniq_key) const {
    if (!char_info_list) return -1;
    const auto& list = char_info_list->info_list;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].uniq_key == uniq_key) return int(i);
    }
    return -1;
}

const CharList::CHAR_INFO* CharList::FindCharInfo(const std::string& uniq_key) const {
    int index = FindCharInfoIndex(uniq_key);
    return index < 0 ? nullptr : &char_info_list->info_list[size_t(index)];
}

std::optional<std::vector<std::string>> CharList::ReadData() const {
    auto text = DataAccessUtil::ReadTextFile(DataAccessUtil::ToAppPath(filename));
    if (!text) return std::nullopt;
    std::string_view body = CommonSheetData::Trim(*text);  // an editor's final newline
    if (body.empty()) return std::nullopt;
    std::vector<std::string> keys;
    while (true) {
        size_t comma = body.find(',');
        keys.emplace_back(body.substr(0, comma));
        if (comma == std::string_view::npos) break;
        body.remove_prefix(comma + 1);
    }
    if (!std::all_of(keys.begin(), keys.end(), [](const std::string& k) { return IsKey(k); })) {
        engine::Log::Warning(
            "CharList/ReadData: the skin file is damaged; the starting skin is used");
        return std::nullopt;
    }
    return keys;
}

void CharList::ReadUserCharList() {
    auto keys = ReadData();
    if (!keys || keys->size() < 2)
        user_data = StartingState();
    else
        user_data = std::move(*keys);
}

bool CharList::WriteUserCharList() {
    return DataAccessUtil::WriteTextFile(DataAccessUtil::ToAppPath(filename), ToCSV());
}

void CharList::ClearUserData() {
    user_data = StartingState();
}

bool CharList::CheckUserChar(const std::string& uniq_key) const {
    return user_data.size() > 1 &&
           std::find(user_data.begin() + 1, user_data.end(), uniq_key) != user_data.end();
}

void CharList::AddNewUserChar(const std::string& uniq_key) {
    user_data.push_back(uniq_key);
}

void CharList::EnsureUserData() {
    if (user_data.size() < 2) user_data = StartingState();
}

std::string CharList::GetCurrent() {
    EnsureUserData();
    return user_data[0];
}

void CharList::ChangeCurrent(const std::string& uniq_key) {
    EnsureUserData();
    user_data[0] = uniq_key;
    WriteUserCharList();
}

std::string CharList::ToCSV() const {
    std::string text;
    for (const auto& key : user_data) {
        if (!text.empty()) text += ',';
        text += key;
    }
    return text;
}

}  // namespace game
