/*
 * Keeps the list of skins the game offers and the player's own skins, saved as one comma-separated
 * line: the worn skin first, then the owned ones. Create should run before ReadUserCharList, which
 * sorts the saved keys by whether the list knows them. Keys it does not know are held apart and
 * written back by ToCSV, so a skin absent from this list survives a save. Methods that change or
 * write the player's data load the file first if nothing has been loaded yet.
 */
#include "game/data/CharList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "game/data/CommonSheetData.h"
#include "game/data/DataAccessUtil.h"
#include "game/data/JsonFields.h"

namespace game {
namespace {

// Skin keys are short identifiers; anything else in the file means it was damaged.
bool IsKey(std::string_view key) {
    // Letters, digits, "_" and "-" only, at most 64 characters. A comma can therefore never be
    // part of a key, which the saved line relies on.
    if (key.empty() || key.size() > 64) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace

// The old list is dropped first, so after a failure there is no list at all and IsKnownSkin
// accepts every key. Parsing is told not to throw; broken JSON yields a value that is not an
// object and ends in the same error.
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

// The pointer leads into the list itself and is invalid after the next Create.
const CharList::CHAR_INFO* CharList::FindCharInfo(const std::string& uniq_key) const {
    int index = FindCharInfoIndex(uniq_key);
    return index < 0 ? nullptr : &char_info_list->info_list[size_t(index)];
}

// Splits without judging: "a,,b" gives "a", "" and "b", and the empty key is left for
// ReadUserCharList to report. A missing or blank file gives nothing, which counts as a fresh start
// and not as damage.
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
    return keys;
}

// Without a list no key can be ruled out, so all pass; otherwise a list that failed to load would
// make every owned skin look unknown.
bool CharList::IsKnownSkin(const std::string& key) const {
    return !char_info_list || FindCharInfoIndex(key) >= 0;
}

// Replaces what is in memory with the file's content. The starting state is set first and stays
// when there is no file or no usable owned skin. With a, b known and x not, "a,a,x,b" gives worn
// a, owned a and b, and x set aside.
void CharList::ReadUserCharList() {
    loaded_ = true;
    user_data = StartingState();
    unknown_keys_.clear();
    auto keys = ReadData();
    if (!keys) return;

    std::vector<std::string> damage, owned;
    // Starts at 1 because entry 0 is the worn skin, which is judged below against the owned ones.
    for (size_t i = 1; i < keys->size(); ++i) {
        const std::string& key = (*keys)[i];
        if (!IsKey(key))
            damage.push_back("'" + engine::PrintableForLog(key, 64) + "' is no skin key");
        else if (!IsKnownSkin(key))
            unknown_keys_.push_back(key);
        else
            owned.push_back(key);
    }
    std::string worn = keys->front();
    if (owned.empty()) {
        damage.push_back("no skin is owned");
    } else if (std::find(owned.begin(), owned.end(), worn) == owned.end()) {
        // The tests run from the most basic fault to the mildest, so the log names the first
        // reason that applies.
        const char* why = !IsKey(worn)         ? "no skin key"
                          : !IsKnownSkin(worn) ? "not in the character list"
                                               : "not owned";
        damage.push_back("the worn skin '" + engine::PrintableForLog(worn, 64) + "' is " + why);
        worn = default_char_key;
    }
    if (!owned.empty()) {
        user_data = {std::move(worn)};
        user_data.insert(user_data.end(), owned.begin(), owned.end());
    }

    std::string report;
    for (const auto& d : damage) report += (report.empty() ? "" : "; ") + d;
    if (!unknown_keys_.empty()) {
        std::string unknown;
        for (const auto& k : unknown_keys_) unknown += (unknown.empty() ? "'" : ", '") + k + "'";
        report += (report.empty() ? "" : "; ") + unknown +
                  " not in the character list: kept in the file, not offered";
    }
    // Unknown keys alone are not damage and get a plain warning; only broken entries go through
    // ReportDamaged.
    if (!damage.empty())  // warns, with the reasons
        DataAccessUtil::ReportDamaged(DataAccessUtil::ToAppPath(filename),
                                      report + "; every other skin is kept");
    else if (!unknown_keys_.empty())
        engine::Log::Warning("CharList/ReadUserCharList: " + report);
}

void CharList::EnsureLoaded() {
    if (!loaded_) ReadUserCharList();
}

// Loading first matters: a write before any read would otherwise replace the player's file without
// having seen its skins or its unknown keys.
bool CharList::WriteUserCharList() {
    EnsureLoaded();
    return DataAccessUtil::WriteTextFile(DataAccessUtil::ToAppPath(filename), ToCSV());
}

void CharList::ClearUserData() {
    // Marks the data as loaded, or the next EnsureLoaded would bring the old file's skins back.
    // The file itself is unchanged until the next write.
    loaded_ = true;  // the player's choice: what the file held is not wanted back
    user_data = StartingState();
    unknown_keys_.clear();
}

// Skips entry 0, as wearing a skin does not prove owning it. The size test also keeps begin() + 1
// valid on an empty list.
bool CharList::CheckUserChar(const std::string& uniq_key) const {
    return user_data.size() > 1 &&
           std::find(user_data.begin() + 1, user_data.end(), uniq_key) != user_data.end();
}

// Changes memory only and does not look for duplicates; the skin reaches the file with the next
// WriteUserCharList or ChangeCurrent.
void CharList::AddNewUserChar(const std::string& uniq_key) {
    EnsureLoaded();
    user_data.push_back(uniq_key);
}

// Fewer than two entries means no worn skin or no owned one; the reset makes index 0 valid for the
// callers.
void CharList::EnsureUserData() {
    if (user_data.size() < 2) user_data = StartingState();
}

std::string CharList::GetCurrent() {
    EnsureLoaded();
    EnsureUserData();
    return user_data[0];
}

// Saves at once, along with any skins added since the last write. Ownership is not checked here: a
// key that is not owned is replaced by the default at the next read.
void CharList::ChangeCurrent(const std::string& uniq_key) {
    EnsureLoaded();
    EnsureUserData();
    user_data[0] = uniq_key;
    WriteUserCharList();
}

// Unknown keys go last, so the worn skin stays first. Worn a, owned a and b, unknown x gives
// "a,a,b,x".
std::string CharList::ToCSV() const {
    std::string text;
    for (const auto* keys : {&user_data, &unknown_keys_}) {
        for (const auto& key : *keys) {
            if (!text.empty()) text += ',';
            text += key;
        }
    }
    return text;
}

}  // namespace game
