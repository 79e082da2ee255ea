#pragma once
// SettingOnlineData: the settings document downloaded at start-up, on
// "SystemCore". It steers the ad mode and schedule, the minimum app version,
// the skin prices and the random draw, the stage points and the bonus stages.
//
// Download pattern: StartDownload(url) sets DL_FILE; the next frame tick
// starts DownloadSetting as a coroutine (DL_FILE_WAIT); the body arrives in
// the handler (a failed download or an empty body: ERROR, else DL_FILE_END);
// the tick after that parses it (FINISH, or ERROR when the text is not a JSON
// object). FINISH and ERROR are final. `data` is present from FINISH on. Each
// way into ERROR logs one warning naming the URL and the cause.
//
// The document is a JSON object keyed by SETTING_DATA's field names; its
// nested records are arrays of objects keyed by their field names. A key the
// document lacks keeps the default given below; a value of the wrong type
// keeps it too, with a warning. Unknown keys are ignored.
//
// Stage numbers passed to IsStageCoinUp and GetStageAdType are 1-based
// (stage index + 1).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "game/data/AdType.h"

namespace game {

class SettingOnlineData : public engine::Component {
  public:
    enum class STATE {
        NONE = 0,
        DL_FILE = 1,
        DL_FILE_WAIT = 2,
        DL_FILE_END = 3,
        FINISH = 4,
        ERROR = 5
    };

    // One skin of the random draw: it takes part in a draw of phase p when phase <= p.
    struct GACHA {
        int phase = 0;
        std::string uniq_key;
        int weight = 0;
        std::string type;  // carried, not consulted
    };
    // One skin sold directly.
    struct NORMAL {
        std::string uniq_key;
        int price = 0;
    };
    // The bonus spawner's timing on one bonus stage.
    struct BONUS_STAGE_INFO {
        std::string stage_name;
        float first_cool_time = 2.5f;
        float cool_time = 5.0f;
        int spawn_count = 1;
    };

    struct SETTING_DATA {
        std::string mode;  // "release" selects the release ad units; anything else the test ones
        std::string version_android;  // the minimum app version, "major.minor.patch"
        std::string version_ios;
        std::string store_url_android;
        std::string store_url_ios;
        std::string iosAppleId;
        int first_ad_stage = 0;
        int first_coinup_stage = 0;
        std::vector<GACHA> gacha;
        std::vector<NORMAL> normal;
        int stage_point = 50;
        int one_guage_point = 50;
        int one_bonus_point = 50;
        float ad_bonus_mag = 10.0f;
        int perfect_point = 1000;
        int gacha_price = 1000;
        int next_ad_reword = 0;
        int next_ad_interstitial = 0;  // interstitial slots come first in each cycle
        int ad_delay = 1;              // ad-free stages between two ad stages
        int review_stage = 29;
        std::vector<BONUS_STAGE_INFO> bonus_stage_info;
        int game_timeout_ad_sec = 30;  // 0 or less: no automatic interstitial
    };

    // The record read from a settings document; none when the text is not a
    // JSON object.
    static std::optional<SETTING_DATA> Parse(std::string_view json);

    void StartDownload(const std::string& _setting_url);
    bool IsReady() const { return state == STATE::FINISH; }
    bool IsError() const { return state == STATE::ERROR; }

    // One weighted draw among the entries of phase <= `phase`, with the global
    // generator; null when their weights add up to 0 (or before FINISH).
    const GACHA* RandomGacha(int phase) const;
    // The draw itself, with the number drawn in [0, total weight) given: the
    // first eligible entry (document order) whose weight covers it. Negative
    // weights count as 0.
    static const GACHA* PickGacha(const std::vector<GACHA>& gacha, int phase, int draw);
    static int64_t GachaTotalWeight(const std::vector<GACHA>& gacha, int phase);

    // _stage_index >= first_coinup_stage.
    bool IsStageCoinUp(int _stage_index) const;
    // The full-screen ad that follows a win on stage number `_stage_index`:
    // None, Interstitial or Reword, never Banner.
    AD_TYPE GetStageAdType(int _stage_index) const;
    static AD_TYPE StageAdType(const SETTING_DATA& data, int _stage_index);

    // The first bonus entry named `stage_name`, or null.
    const BONUS_STAGE_INFO* FindBonusStageInfo(const std::string& stage_name) const;

    // Fetches `url` and hands the body to `callback`, or nothing when the
    // download failed (told in a warning with the URL and the cause).
    engine::Coroutine DownloadSetting(std::string url,
                                      std::function<void(std::optional<std::string>)> callback);

    void Update() override;

    // The record in use: `data` from FINISH on, every default before.
    const SETTING_DATA& Current() const;

    std::optional<SETTING_DATA> data;
    STATE state = STATE::NONE;
    std::string setting_url;
    std::string setting_json;

  private:
    void OnDownloaded(std::optional<std::string> text);
};

}  // namespace game
