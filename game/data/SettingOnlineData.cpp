/*
 * Fetches a JSON document over several frames, parses it into one record and answers game
 * questions from that record. StartDownload only sets the state; Update starts the coroutine,
 * OnDownloaded stores the body and picks the next state, and Update then parses it. The queries
 * read through Current, so they work at any time and answer from the defaults until a document is
 * parsed. The static functions take their data as arguments and hold the arithmetic.
 */
#include "game/data/SettingOnlineData.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/web/WebRequest.h"
#include "game/data/JsonFields.h"
#include "game/net/Download.h"

namespace game {
namespace {

using json_fields::Read;
using json_fields::ReadArray;

constexpr const char* kRecord = "SETTING_DATA";
constexpr const char* kWhat = "settings document";

}  // namespace

std::optional<SettingOnlineData::SETTING_DATA> SettingOnlineData::Parse(std::string_view json) {
    // With exceptions turned off, text that does not parse yields a discarded value, which is not
    // an object either, so the one check below covers both cases.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return std::nullopt;

    // A field added to SETTING_DATA stays at its default until a Read for it is added here.
    SETTING_DATA d;
    Read(doc, kRecord, "mode", d.mode);
    Read(doc, kRecord, "version_android", d.version_android);
    Read(doc, kRecord, "version_ios", d.version_ios);
    Read(doc, kRecord, "store_url_android", d.store_url_android);
    Read(doc, kRecord, "store_url_ios", d.store_url_ios);
    Read(doc, kRecord, "iosAppleId", d.iosAppleId);
    Read(doc, kRecord, "first_ad_stage", d.first_ad_stage);
    Read(doc, kRecord, "first_coinup_stage", d.first_coinup_stage);
    ReadArray(doc, kRecord, "gacha", d.gacha, [](const nlohmann::json& e, GACHA& g) {
        Read(e, "GACHA", "phase", g.phase);
        Read(e, "GACHA", "uniq_key", g.uniq_key);
        Read(e, "GACHA", "weight", g.weight);
        Read(e, "GACHA", "type", g.type);
    });
    ReadArray(doc, kRecord, "normal", d.normal, [](const nlohmann::json& e, NORMAL& n) {
        Read(e, "NORMAL", "uniq_key", n.uniq_key);
        Read(e, "NORMAL", "price", n.price);
    });
    Read(doc, kRecord, "stage_point", d.stage_point);
    Read(doc, kRecord, "one_guage_point", d.one_guage_point);
    Read(doc, kRecord, "one_bonus_point", d.one_bonus_point);
    Read(doc, kRecord, "ad_bonus_mag", d.ad_bonus_mag);
    Read(doc, kRecord, "perfect_point", d.perfect_point);
    Read(doc, kRecord, "gacha_price", d.gacha_price);
    Read(doc, kRecord, "next_ad_reword", d.next_ad_reword);
    Read(doc, kRecord, "next_ad_interstitial", d.next_ad_interstitial);
    Read(doc, kRecord, "ad_delay", d.ad_delay);
    Read(doc, kRecord, "review_stage", d.review_stage);
    ReadArray(doc, kRecord, "bonus_stage_info", d.bonus_stage_info,
              [](const nlohmann::json& e, BONUS_STAGE_INFO& b) {
                  Read(e, "BONUS_STAGE_INFO", "stage_name", b.stage_name);
                  Read(e, "BONUS_STAGE_INFO", "first_cool_time", b.first_cool_time);
                  Read(e, "BONUS_STAGE_INFO", "cool_time", b.cool_time);
                  Read(e, "BONUS_STAGE_INFO", "spawn_count", b.spawn_count);
              });
    Read(doc, kRecord, "game_timeout_ad_sec", d.game_timeout_ad_sec);
    return d;
}

// RandomGacha and FindBonusStageInfo hand out pointers into this record, so those pointers last
// only until data is assigned again.
const SettingOnlineData::SETTING_DATA& SettingOnlineData::Current() const {
    static const SETTING_DATA defaults;
    return data ? *data : defaults;
}

void SettingOnlineData::StartDownload(const std::string& _setting_url) {
    setting_url = _setting_url;
    state = STATE::DL_FILE;
}

void SettingOnlineData::Update() {
    if (state == STATE::DL_FILE) {
        // The state moves on before the coroutine starts: the callback sets the state itself, and
        // an assignment after StartCoroutine could overwrite its result. It also keeps the next
        // tick from starting a second download.
        state = STATE::DL_FILE_WAIT;
        StartCoroutine(DownloadSetting(setting_url, [this](std::optional<std::string> text) {
            OnDownloaded(std::move(text));
        }));
    }
    if (state == STATE::DL_FILE_END) {
        // A text that is not an object also clears whatever data held before, so Current goes back
        // to the defaults.
        data = Parse(setting_json);
        if (data) {
            state = STATE::FINISH;
        } else {
            Download::Warn(kWhat, setting_url, "not a JSON object");
            state = STATE::ERROR;
        }
    }
}

void SettingOnlineData::OnDownloaded(std::optional<std::string> text) {
    // A missing body and an empty one both become an empty setting_json, so one test below picks
    // the state.
    setting_json = text.value_or(std::string());
    // A failed download has been told already; an empty body is told here.
    if (text && text->empty()) Download::Warn(kWhat, setting_url, "empty body");
    state = setting_json.empty() ? STATE::ERROR : STATE::DL_FILE_END;
}

// Both parameters are taken by value because the coroutine frame keeps them across co_await; a
// reference could dangle once the caller has returned.
engine::Coroutine SettingOnlineData::DownloadSetting(
    std::string url, std::function<void(std::optional<std::string>)> callback) {
    // The web layer's time limits stay on: a stalled host ends in an error
    // (the error screen) instead of holding start-up for ever.
    auto request = engine::WebRequest::Get(std::move(url));
    request->Send();
    co_await request->Wait();
    callback(Download::Result(kWhat, *request));
}

// Sums in 64 bits, since several int weights together can exceed an int. The phase filter and the
// clamp at 0 must match PickGacha, or the draw range would no longer fit the entries.
int64_t SettingOnlineData::GachaTotalWeight(const std::vector<GACHA>& gacha, int phase) {
    int64_t total = 0;
    for (const auto& g : gacha) {
        if (g.phase <= phase) total += std::max(0, g.weight);
    }
    return total;
}

// Walks the eligible entries, taking each weight off the draw until the rest falls inside one.
// With eligible weights 5, 0 and 3, draws 0 to 4 give the first entry and 5 to 7 the third: a draw
// of 5 leaves 0, which is not below 0 but is below 3. An entry of weight 0 is thus never picked.
const SettingOnlineData::GACHA* SettingOnlineData::PickGacha(const std::vector<GACHA>& gacha,
                                                             int phase, int draw) {
    int64_t a = draw;
    for (const auto& g : gacha) {
        if (g.phase > phase) continue;
        const int weight = std::max(0, g.weight);
        if (a < weight) return &g;
        a -= weight;
    }
    return nullptr;
}

const SettingOnlineData::GACHA* SettingOnlineData::RandomGacha(int phase) const {
    const auto& gacha = Current().gacha;
    // The generator takes int bounds, so the total is capped there; the part of the weights beyond
    // the cap cannot be drawn.
    const int64_t total =
        std::min<int64_t>(GachaTotalWeight(gacha, phase), std::numeric_limits<int>::max());
    const int draw = engine::Random::Global().Range(0, int(total));
    return PickGacha(gacha, phase, draw);
}

bool SettingOnlineData::IsStageCoinUp(int _stage_index) const {
    return _stage_index >= Current().first_coinup_stage;
}

// Counts ad stages from first_ad_stage and maps each onto a cycle of interstitials followed by
// rewards. With first_ad_stage 3, ad_delay 1, two interstitials and one reward, the period is 2
// and the cycle 3: stages 3 and 5 give Interstitial, 7 gives Reword, 9 starts over with
// Interstitial, and 4, 6 and 8 give None.
AD_TYPE SettingOnlineData::StageAdType(const SETTING_DATA& data, int n) {
    if (n < data.first_ad_stage) return AD_TYPE::None;
    const int64_t cycle = int64_t(data.next_ad_interstitial) + data.next_ad_reword;
    // Both counts are 0 in the defaults, which means no ads; the check also keeps the modulo below
    // from dividing by zero.
    if (cycle < 1) return AD_TYPE::None;
    const int64_t d = int64_t(n) - data.first_ad_stage;
    int64_t k = d;
    // An ad_delay of 0 or less leaves k equal to d, so every stage from first_ad_stage on has an
    // ad.
    if (data.ad_delay >= 1) {
        const int64_t period = int64_t(data.ad_delay) + 1;
        if (d % period != 0) return AD_TYPE::None;
        k = d / period;
    }
    const int64_t r = k % cycle;
    return r < data.next_ad_interstitial ? AD_TYPE::Interstitial : AD_TYPE::Reword;
}

AD_TYPE SettingOnlineData::GetStageAdType(int _stage_index) const {
    return StageAdType(Current(), _stage_index);
}

const SettingOnlineData::BONUS_STAGE_INFO* SettingOnlineData::FindBonusStageInfo(
    const std::string& stage_name) const {
    for (const auto& b : Current().bonus_stage_info) {
        if (b.stage_name == stage_name) return &b;
    }
    return nullptr;
}

}  // namespace game
