/*
 * Downloads a banner document, fetches the pictures it names into a disk cache, and builds one
 * picture node per entry. StartSetting arms a state machine that Tick advances by one step per
 * update. Downloads and node building run as coroutines, whose callbacks move the state out of the
 * WAIT steps. Pictures are handled one at a time, and building begins only once each entry has its
 * file. A failed document or picture download ends in ERROR, where Tick does nothing more.
 */
#include "game/ads/OrbaOnlineBanner.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Screen.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/web/Url.h"
#include "engine/web/WebRequest.h"
#include "game/ads/BannerPicture.h"
#include "game/data/JsonFields.h"
#include "game/net/Download.h"

namespace game {

using engine::Log;
namespace fs = std::filesystem;

// ---- the document ------------------------------------------------------------------------

bool OrbaOnlineBanner::IsPlainFileName(const std::string& name) {
    // The name becomes part of a cache path, so nothing that could lead out of the folder passes:
    // "summer_01" is accepted, "../x" and "a/b" are not.
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    if (name.find("..") != std::string::npos) return false;
    // Read as unsigned char so that the bytes of a UTF-8 name, 0x80 and up, are not negative and
    // caught by the c < 0x20 test.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string OrbaOnlineBanner::CacheFolder() {
    return engine::Application::PersistentDataPath() + "/banner_cache";
}

// Expects a name that passed IsPlainFileName; ParseSetting keeps only such entries.
std::string OrbaOnlineBanner::CacheFilePath(const std::string& img_name) {
    return CacheFolder() + "/" + img_name + ".png";
}

void OrbaOnlineBanner::PruneCache(const SETTING_DATA& data) {
    std::set<std::string> used;
    // The suffix must match the one in CacheFilePath, or pictures still in use would be deleted.
    for (const BANNER_INFO& info : data.banner_list) used.insert(info.img_name + ".png");
    // Collected first: removing while iterating a folder is unspecified.
    std::vector<std::string> stale;
    std::error_code ec;
    // A missing folder sets ec and the loop does not run. Subfolders are left alone.
    for (fs::directory_iterator it(CacheFolder(), ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_directory(ec) && !used.contains(it->path().filename().string()))
            stale.push_back(it->path().string());
    for (const std::string& file : stale) {
        std::string error;
        if (!engine::DataFolder::Remove(file, &error))
            Log::Warning("OrbaOnlineBanner: can't remove a picture no banner uses: " +
                         engine::PrintableForLog(error));
    }
}

bool OrbaOnlineBanner::ParseSetting(const std::string& json, SETTING_DATA& out) {
    // A false return can leave entries read before the bad one in out, so the caller must use it
    // only after true.
    out = SETTING_DATA{};
    try {
        nlohmann::json doc = nlohmann::json::parse(json);
        if (!doc.is_object()) return false;
        auto list = doc.find("banner_list");
        // A document without the list is valid and has no banners, so the run goes on to FINISH.
        if (list == doc.end()) return true;
        if (!list->is_array()) return false;
        if (list->size() > BannerPicture::kMaxBanners)
            Log::Warning("OrbaOnlineBanner: the document lists " + std::to_string(list->size()) +
                         " banners; only the first " + std::to_string(BannerPicture::kMaxBanners) +
                         " are read");
        size_t read = 0;
        for (const auto& entry : *list) {
            // Counts entries looked at, not entries kept: if 5 of the first 32 are skipped, 27
            // remain and entry 33 is still not read.
            if (read++ == BannerPicture::kMaxBanners) break;
            if (!entry.is_object()) return false;
            BANNER_INFO info;
            auto str = [&](const char* key, std::string& to) {
                // A missing key leaves the field as it is. A value that is not a string throws,
                // and the catch below rejects the whole document.
                if (auto it = entry.find(key); it != entry.end()) to = it->get<std::string>();
            };
            // A size the slot holds, as a whole number; else the entry is skipped.
            auto size = [&](const char* key, int max, int& to) {
                auto it = entry.find(key);
                // A missing size is accepted and keeps the field's default; only a stated size is
                // checked. A width of 1000 passes, 1001 drops the entry.
                if (it == entry.end()) return true;
                std::optional<int> v = json_fields::AsInt(*it);
                if (v && *v >= 0 && *v <= max) {
                    to = *v;
                    return true;
                }
                const std::string shown =
                    it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                Log::Warning("OrbaOnlineBanner: the banner '" +
                             engine::PrintableForLog(info.img_name) + "' has the " + key + " " +
                             engine::PrintableForLog(shown) + ", not a whole number from 0 to " +
                             std::to_string(max) + "; the entry is skipped");
                return false;
            };
            // Read before the sizes because the size warning prints this name.
            str("img_name", info.img_name);
            str("img_url", info.img_url);
            str("link_url_ios", info.link_url_ios);
            str("link_url_android", info.link_url_android);
            // A bad name costs only its own entry, unlike a field of the wrong type, which fails
            // the document.
            if (!IsPlainFileName(info.img_name)) {
                Log::Warning("OrbaOnlineBanner: refused the banner picture name '" +
                             engine::PrintableForLog(info.img_name) +
                             "' (not a plain file name); the entry is skipped");
                continue;
            }
            if (!size("width", BannerPicture::kSlotWidth, info.width) ||
                !size("height", BannerPicture::kSlotHeight, info.height))
                continue;
            out.banner_list.push_back(std::move(info));
        }
        return true;
    } catch (const std::exception&) {
        out = SETTING_DATA{};
        return false;
    }
}

std::string OrbaOnlineBanner::PictureUrl(const BANNER_INFO& info) const {
    // A relative img_url is resolved against the document's own URL. An empty result means there
    // is no usable URL, and Tick turns that into ERROR.
    return engine::Url::Resolve(setting_url, info.img_url).value_or("");
}

// ---- the routines --------------------------------------------------------------------------

engine::Coroutine OrbaOnlineBanner::DownloadSetting(
    std::string url, std::function<void(const std::string&)> callback) {
    // The parameters are taken by value so that the coroutine frame owns them across the co_await;
    // references could dangle by then.
    auto request = engine::WebRequest::Get(url);
    request->Send();
    co_await request->Wait();
    std::optional<std::string> text = Download::Result("banner document", *request);
    if (text && text->empty()) Download::Warn("banner document", url, "empty body");
    // A failed download and an empty body both arrive as an empty string, which the callback in
    // Tick treats as an error.
    callback(text.value_or(std::string()));
}

engine::Coroutine OrbaOnlineBanner::DownloadImage(std::string url, std::string file_path,
                                                  std::function<void(bool)> callback) {
    // Every path through this routine calls the callback exactly once; a path that skipped it
    // would leave the state at DL_IMG_WAIT.
    if (url.empty()) {
        Log::Warning("OrbaOnlineBanner: a banner picture has no usable URL");
        callback(false);
        co_return;
    }
    auto request = engine::WebRequest::Get(url);
    // The same limit that BannerPicture::Load applies to the cached file.
    request->SetMaxBodyBytes(BannerPicture::kMaxBytes);
    request->Send();
    co_await request->Wait();
    std::optional<std::string> picture = Download::Result("banner picture", *request);
    if (!picture) {
        callback(false);
        co_return;
    }
    std::string error;
    // The bytes are stored without a look at their format; BannerPicture::Load checks them when
    // the node is built, as it does for files cached by earlier runs.
    if (!engine::DataFolder::WriteAll(file_path, *picture, &error)) {
        Download::Warn("banner picture", url, "can't cache it: " + error);
        callback(false);
        co_return;
    }
    callback(true);
}

engine::Coroutine OrbaOnlineBanner::InitImage(std::string img_name, std::string file_path, int w,
                                              int h, std::function<void(bool)> callback) {
    engine::Node* root = copy_root.Get();
    engine::Node* source = src_img.Get();
    if (root && source) {
        engine::Node* clone = engine::Instantiate(*source, root);
        // OrbaBanner::SetBannerLinkURL picks the picture by this node name, so it must stay equal
        // to img_name.
        clone->SetName(img_name);
        std::shared_ptr<engine::Texture> texture = BannerPicture::Load(file_path, img_name);
        // A picture that is refused or does not decode keeps a blank texture of
        // the entry's size (at most the slot's).
        if (!texture && w > 0 && h > 0) texture = engine::Texture::Create(w, h);
        if (texture) texture->filterMode = engine::FilterMode::Bilinear;
        if (auto* raw = clone->GetComponentInChildren<engine::RawImage>(true))
            raw->texture = texture;
    } else {
        Log::Warning("OrbaOnlineBanner: no picture template or root to build '" +
                     engine::PrintableForLog(img_name) + "'");
    }
    // Reports true even when nothing was built, so a missing template does not stop the sequence.
    callback(true);
    co_await engine::NextFrame();
}

// ---- the frame tick --------------------------------------------------------------------------

std::string OrbaOnlineBanner::StateName() const {
    // Indexed by the numeric state, so the order must follow STATE; a value outside 0 to 11 reads
    // as NONE.
    static const char* names[] = {"NONE",        "START_SETTING",  "DL_FILE",     "DL_FILE_WAIT",
                                  "DL_FILE_END", "DL_IMG",         "DL_IMG_WAIT", "SETUP_IMG_START",
                                  "SETUP_IMG",   "SETUP_IMG_WAIT", "FINISH",      "ERROR"};
    int i = int(state);
    return (i >= 0 && i < 12) ? names[i] : "NONE";
}

// Only records the URL and the state; the download starts two ticks later, after START_SETTING has
// passed to DL_FILE.
void OrbaOnlineBanner::StartSetting(const std::string& _setting_url) {
    setting_url = _setting_url;
    state = STATE::START_SETTING;
}

void OrbaOnlineBanner::Update() {
    Tick();
}

void OrbaOnlineBanner::Tick() {
    // Taken before the switch. The step that replaces the list ends its tick there, so the next
    // tick counts the new list.
    const int count = int(setting_data.banner_list.size());
    switch (state) {
        case STATE::START_SETTING:
            state = STATE::DL_FILE;
            break;
        case STATE::DL_FILE:
            // Set before StartCoroutine: if the callback ran inside that call, setting it
            // afterwards would overwrite the callback's state.
            state = STATE::DL_FILE_WAIT;
            StartCoroutine(DownloadSetting(setting_url, [this](const std::string& text) {
                setting_json = text;
                state = text.empty() ? STATE::ERROR : STATE::DL_FILE_END;
            }));
            break;
        case STATE::DL_FILE_END: {
            // Parsed into a local, so a rejected document leaves the earlier setting_data
            // untouched.
            SETTING_DATA parsed;
            if (!ParseSetting(setting_json, parsed)) {
                Download::Warn("banner document", setting_url,
                               "not a banner document (not JSON, or a field of the wrong type)");
                state = STATE::ERROR;
                break;
            }
            setting_data = std::move(parsed);
            // Runs before any picture is fetched. With an empty banner list it removes every file
            // in the cache folder.
            PruneCache(setting_data);
            dl_index = 0;
            state = STATE::DL_IMG;
            break;
        }
        case STATE::DL_IMG: {
            if (dl_index >= count) {
                state = STATE::SETUP_IMG_START;
                break;
            }
            const BANNER_INFO& info = setting_data.banner_list[size_t(dl_index)];
            state = STATE::DL_IMG_WAIT;
            std::string file = CacheFilePath(info.img_name);
            // The cache is keyed by name alone: a file already there is not fetched again, so a
            // changed picture needs a new img_name. Two entries with the same name share one
            // download.
            if (engine::DataFolder::Exists(file)) {
                state = STATE::DL_IMG;
                // One entry per tick: with 3 cached pictures, three ticks pass over them and a
                // fourth moves on to SETUP_IMG_START.
                dl_index++;
                break;
            }
            const std::string url = PictureUrl(info);
            if (url.empty()) {
                Download::Warn("banner picture", info.img_url,
                               "refused: not an http or https URL (file only from a local "
                               "document)");
                // One unusable URL ends the whole run before any node is built, even for pictures
                // already cached.
                state = STATE::ERROR;
                break;
            }
            StartCoroutine(DownloadImage(url, file, [this](bool ok) {
                if (ok) {
                    // The index moves only after the file is written, so the next DL_IMG tick
                    // starts on the following entry.
                    dl_index++;
                    state = STATE::DL_IMG;
                } else {
                    state = STATE::ERROR;
                }
            }));
            break;
        }
        case STATE::SETUP_IMG_START:
            img_index = 0;
            state = STATE::SETUP_IMG;
            break;
        case STATE::SETUP_IMG: {
            if (img_index >= count) {
                state = STATE::FINISH;
                break;
            }
            const BANNER_INFO& info = setting_data.banner_list[size_t(img_index)];
            state = STATE::SETUP_IMG_WAIT;
            StartCoroutine(InitImage(info.img_name, CacheFilePath(info.img_name), info.width,
                                     info.height, [this](bool) {
                                         // The result is ignored because InitImage reports true on
                                         // both of its paths; advancing the index here is what
                                         // ends the loop.
                                         img_index++;
                                         state = STATE::SETUP_IMG;
                                     }));
            break;
        }
        default:
            // NONE, FINISH and ERROR rest here, and so do the WAIT states until their coroutine's
            // callback changes the state.
            break;
    }
}

}  // namespace game
