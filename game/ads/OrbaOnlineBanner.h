#pragma once
// OrbaOnlineBanner: downloads the cross-promotion banner document, downloads
// each banner picture once into the data folder's banner cache (a file per
// picture name, "banner_cache/<img_name>.png"), and builds one picture node
// per banner by cloning `src_img` under `copy_root`. It shares the
// "OrbaBanner" node with OrbaBanner, which shows the pictures.
//
// Pictures are fetched one after another in document order, each only when
// its cache file is missing (a cached picture is never fetched again, even
// when its img_url changes); then all pictures are built one after another.
// A relative img_url is resolved against the document's URL, so a bundled
// host works through file://. Once a document has parsed, the cache keeps
// only the pictures it names: the files of banners that left it are removed.
//
// The document comes from outside, and its picture names become file names:
// an entry whose img_name is not a plain file name (empty, a path separator,
// "..", a leading dot, a control character) is refused with a log line and
// left out, so nothing is written outside the data folder. So is an entry
// whose width or height is not a whole number from 0 to the banner slot's
// (BannerPicture::kSlotWidth x kSlotHeight). Only the first
// BannerPicture::kMaxBanners entries are read; a picture is fetched only up
// to BannerPicture::kMaxBytes, and one that states a size beyond
// BannerPicture's limits is not decoded (see BannerPicture).
//
// An empty or failed document, a document that does not parse and a failed
// picture download (a picture above kMaxBytes among them) end in ERROR
// (start-up then opens the error scene), each with one warning naming the URL
// and the cause; nothing is retried. A cached picture that does not decode, or
// is refused, shows as a blank texture of the size its entry states. FINISH
// and ERROR are final.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class OrbaOnlineBanner : public engine::Component {
  public:
    struct BANNER_INFO {
        std::string img_name;
        std::string img_url;
        std::string link_url_ios;
        std::string link_url_android;
        int width = 0;
        int height = 0;
    };
    struct SETTING_DATA {
        std::vector<BANNER_INFO> banner_list;
    };
    enum class STATE {
        NONE = 0,
        START_SETTING = 1,
        DL_FILE = 2,
        DL_FILE_WAIT = 3,
        DL_FILE_END = 4,
        DL_IMG = 5,
        DL_IMG_WAIT = 6,
        SETUP_IMG_START = 7,
        SETUP_IMG = 8,
        SETUP_IMG_WAIT = 9,
        FINISH = 10,
        ERROR = 11
    };

    // Set with the scene: the picture template and where the copies go.
    engine::Handle<engine::Node> src_img;
    engine::Handle<engine::Node> copy_root;

    std::string setting_url;
    SETTING_DATA setting_data;
    int dl_index = -1;
    int img_index = -1;
    STATE state = STATE::NONE;
    std::string setting_json;

    void StartSetting(const std::string& _setting_url);
    bool IsReady() const { return state == STATE::FINISH; }
    bool IsError() const { return state == STATE::ERROR; }
    // The state's name ("DL_IMG", "FINISH"), for the state report.
    std::string StateName() const;

    // Body text to the callback, or "" when the request failed.
    engine::Coroutine DownloadSetting(std::string url,
                                      std::function<void(const std::string&)> callback);
    // Writes the body to file_path (atomically, replacing any file) and
    // reports true; false, writing nothing, when the request or the write failed.
    engine::Coroutine DownloadImage(std::string url, std::string file_path,
                                    std::function<void(bool)> callback);
    engine::Coroutine InitImage(std::string img_name, std::string file_path, int w, int h,
                                std::function<void(bool)> callback);

    // Parses a banner document; false on any error (not JSON, wrong types).
    // Refused entries are left out (with a log line), not an error.
    static bool ParseSetting(const std::string& json, SETTING_DATA& out);
    static bool IsPlainFileName(const std::string& name);
    // The banner cache: a folder of the data folder that holds nothing else.
    static std::string CacheFolder();
    // The cache file of a picture name: CacheFolder(), "/", the name, ".png".
    static std::string CacheFilePath(const std::string& img_name);
    // Removes every file of the cache that no banner of `data` uses.
    static void PruneCache(const SETTING_DATA& data);

    void Update() override;

  private:
    void Tick();
    // The entry's picture URL, resolved against the document's URL.
    std::string PictureUrl(const BANNER_INFO& info) const;
};

}  // namespace game
