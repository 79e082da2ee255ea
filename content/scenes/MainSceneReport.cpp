/*
 * Turns the running game's state into the JSON sections of the engine's report.
 * RegisterMainSceneReport hands over one function per section, and each looks up its objects
 * afresh when called, by global name or below "App", so no pointer is kept that a scene change
 * could leave dangling. The sections that are objects start from default values and overwrite what
 * they find, so their keys stay the same when a component is missing. They read the game through
 * its components and set nothing on them.
 */
#include "content/scenes/MainSceneReport.h"

#include <nlohmann/json.hpp>

#include "engine/app/FocusPause.h"
#include "engine/app/Report.h"
#include "engine/core/SceneManager.h"
#include "game/ads/AppAdManager.h"
#include "game/ads/OrbaOnlineBanner.h"
#include "game/boot/Startup.h"
#include "game/data/CharList.h"
#include "game/data/GameData.h"
#include "game/data/PointData.h"
#include "game/data/ReviewData.h"
#include "game/data/SettingOnlineData.h"
#include "game/data/StageData.h"
#include "game/dev/AutoPlayer.h"
#include "game/enemy/EnemyData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/frame/GlobalObject.h"
#include "game/gun/BulletShooter.h"
#include "game/sound/SoundSwitches.h"
#include "game/stage/LayerStage.h"
#include "game/ui/LayerTitle.h"
#include "game/ui/UIController.h"
#include "game/ui/charselect/LayerCharGet.h"
#include "game/ui/charselect/LayerCharSelect.h"
#include "game/ui/charselect/ShopOffers.h"

namespace content {

using nlohmann::json;

namespace {

// Null when no "App" is registered, so callers test the result before searching below it.
engine::Node* AppNode() {
    game::GlobalObject* app = game::GlobalObject::GetInstance("App");
    return app ? app->GetNode() : nullptr;
}

// There is no default case, so a compiler can warn when a state is added without a name here. The
// last return covers a value outside the listed ones.
const char* SettingStateName(game::SettingOnlineData::STATE s) {
    using S = game::SettingOnlineData::STATE;
    switch (s) {
        case S::NONE:
            return "NONE";
        case S::DL_FILE:
            return "DL_FILE";
        case S::DL_FILE_WAIT:
            return "DL_FILE_WAIT";
        case S::DL_FILE_END:
            return "DL_FILE_END";
        case S::FINISH:
            return "FINISH";
        case S::ERROR:
            return "ERROR";
    }
    return "NONE";
}

// Tests each layer's own switch, not that of its parents, so a layer can be listed while "App"
// itself is off. The order is that of the list below, whichever layer was opened first: title and
// review together give ["LayerTitle", "LayerReview"].
json Layers() {
    json active = json::array();
    engine::Node* app = AppNode();
    if (!app) return active;
    for (const char* name : {"LayerStage", "LayerTitle", "LayerCharSelect", "LayerCharGet",
                             "LayerReview", "LayerDevelopMenu", "BlackScreen"})
        if (engine::Node* n = app->FindChild(name); n && n->ActiveSelf()) active.push_back(name);
    return active;
}

// The four lookups are independent: if only the banner is missing, "banner" stays "NONE" and the
// other three are still filled in.
json Boot() {
    json boot{{"state", "NONE"}, {"settings", "NONE"}, {"banner", "NONE"}, {"ads_ready", false}};
    if (auto* startup = game::GlobalObject::Find<game::Startup>("App"))
        boot["state"] = game::Startup::StateName(startup->CurrentState());
    if (auto* settings = game::SystemCore<game::SettingOnlineData>())
        boot["settings"] = SettingStateName(settings->state);
    if (auto* banner = game::GlobalObject::Find<game::OrbaOnlineBanner>("OrbaBanner"))
        boot["banner"] = banner->StateName();
    if (auto* ads = game::SystemCore<game::AppAdManager>())
        boot["ads_ready"] = ads->IsInitCompleted();
    return boot;
}

// Gives the title's state without asking whether its layer is switched on; the "layers" section
// tells that.
json Title() {
    engine::Node* app = AppNode();
    engine::Node* layer = app ? app->FindChild("LayerTitle") : nullptr;
    auto* title = layer ? layer->GetComponent<game::LayerTitle>() : nullptr;
    return {{"state", title ? game::LayerTitle::StateName(title->CurrentState()) : "NONE"}};
}

json Save() {
    json save{
        {"stage", 0}, {"points", 0}, {"reviewed", false}, {"worn", ""}, {"owned", json::array()}};
    // A negative current_stage is reported as 0, so a reader of the report never sees an index
    // below the first.
    if (auto* game = game::SystemCore<game::GameData>())
        save["stage"] = std::max(game->current_stage, 0);
    if (auto* points = game::SystemCore<game::PointData>()) save["points"] = points->current_point;
    if (auto* review = game::SystemCore<game::ReviewData>()) save["reviewed"] = review->is_reviewed;
    // The first entry of user_data is the worn skin and the rest are listed as owned: {"a", "b",
    // "c"} gives worn "a" and owned ["b", "c"]. The worn skin is therefore not in "owned" unless
    // it appears again further on. The test for an empty list must stay, as front() and begin() +
    // 1 both need at least one entry.
    if (auto* chars = game::SystemCore<game::CharList>(); chars && !chars->user_data.empty()) {
        save["worn"] = chars->user_data.front();
        save["owned"] =
            json(std::vector<std::string>(chars->user_data.begin() + 1, chars->user_data.end()));
    }
    return save;
}

const char* EnemyStateName(game::EnemyAI::eState s) {
    using S = game::EnemyAI::eState;
    switch (s) {
        case S::Normal:
            return "Normal";
        case S::Ragdoll:
            return "Ragdoll";
        case S::GetUp:
            return "GetUp";
        case S::Dead:
            return "Dead";
    }
    return "Normal";
}

// Names rather than numbers go into the report, so reordering the enum does not change its output.
const char* DamageTypeName(game::EnemyDamageType t) {
    using T = game::EnemyDamageType;
    switch (t) {
        case T::Normal:
            return "Normal";
        case T::Poison:
            return "Poison";
        case T::Explosion:
            return "Explosion";
        case T::Piercing:
            return "Piercing";
    }
    return "Normal";
}

// One entry per record of the enemy factory, in its order; null for an empty slot.
json Enemies(const game::EnemyFactory* factory) {
    json list = json::array();
    if (!factory) return list;
    for (const auto& record : factory->Enemies()) {
        if (!record || !record->ai) {
            // The null holds the slot's place, so entry 2 of the list still belongs to record 2 of
            // the factory when record 1 is empty.
            list.push_back(nullptr);
            continue;
        }
        const game::EnemyAI& ai = *record->ai;
        // The AI's own body comes first and the record's Body is the fallback. With neither, the
        // enemy is still listed, at position 0, 0, so those coordinates do not always mean a real
        // place.
        const engine::Node* body = ai.body ? ai.body.Get() : record->Body.Get();
        const glm::vec3 p = body ? body->Position() : glm::vec3(0.0f);
        list.push_back({{"kind", ai.Kind()},
                        {"state", EnemyStateName(ai.state())},
                        {"dead_type", DamageTypeName(ai.deadType())},
                        {"x", p.x},
                        {"y", p.y}});
    }
    return list;
}

json Stage() {
    engine::Node* app = AppNode();
    engine::Node* layer = app ? app->FindChild("LayerStage") : nullptr;
    auto* stage = layer ? layer->GetComponent<game::LayerStage>() : nullptr;
    // These defaults are the whole answer when there is no stage component. A key added further
    // down needs a default here as well, or it would be missing in that case.
    json out{{"state", "None"},    {"index", 0},     {"map", ""},
             {"boss", false},      {"max_water", 0}, {"remain_water", 0},
             {"current_water", 0}, {"drops", 0},     {"enemies", json::array()},
             {"dead", 0},          {"win", false},   {"lose", false},
             {"time", 0.0},        {"lose_count", 0}};
    if (!stage) return out;
    // From here on the values are read whether or not the layer is switched on, so they can
    // describe a stage that is not on screen.
    out["state"] = game::LayerStage::StateName(stage->CurrentState());
    out["index"] = stage->CurrentStageIndex();
    // The stage may have no data, no shooter or no enemy factory yet. Each is tested on its own,
    // so a missing one leaves just its own keys at their defaults.
    if (auto data = stage->stageData()) out["map"] = data->current_mapname;
    out["boss"] = stage->IsBossStage();
    out["max_water"] = stage->MAXWater();
    out["remain_water"] = stage->RemainWater();
    out["current_water"] = stage->CurrentWater();
    if (stage->shooter) out["drops"] = stage->shooter->ValidBullets().size();
    // Enemies accepts a null factory and returns an empty list, so only the dead count below needs
    // a test.
    out["enemies"] = Enemies(stage->enemyFactory.Get());
    if (stage->enemyFactory) out["dead"] = stage->enemyFactory->DeadCount();
    out["win"] = stage->IsWin;
    out["lose"] = stage->IsLose;
    out["time"] = stage->StageTimeSec();
    out["lose_count"] = stage->LoseCount;
    return out;
}

// The player's sound switches, and whether the game stands paused because the
// player left it (window unfocused or minimised, tab hidden, script `leave`).
json Comfort() {
    // "paused" comes from the engine and is right even without "SystemCore". The two switches
    // count as on until SoundSwitches is found.
    json comfort{
        {"music_on", true}, {"effects_on", true}, {"paused", engine::FocusPause::IsLeft()}};
    if (auto* switches = game::SystemCore<game::SoundSwitches>()) {
        comfort["music_on"] = switches->MusicOn();
        comfort["effects_on"] = switches->EffectsOn();
    }
    return comfort;
}

// The skin shop: shown, its tab, the worn skin (the one with the selection
// marker) and the skins on sale the points held would buy now.
json Shop() {
    json out{{"open", false}, {"tab", "normal"}, {"selected", ""}, {"can_buy", json::array()}};
    engine::Node* app = AppNode();
    engine::Node* layer = app ? app->FindChild("LayerCharSelect") : nullptr;
    auto* shop = layer ? layer->GetComponent<game::LayerCharSelect>() : nullptr;
    if (!shop) return out;
    // Only "open" depends on the layer being shown; the tab, the worn skin and the offers are
    // filled in for a closed shop too.
    out["open"] = layer->ActiveSelf();
    out["tab"] = shop->IsNormalMode() ? "normal" : "special";
    auto* chars = game::SystemCore<game::CharList>();
    // The same first entry that the "save" section reports as "worn", so the two agree.
    if (chars && !chars->user_data.empty()) out["selected"] = chars->user_data.front();
    auto* settings = game::SystemCore<game::SettingOnlineData>();
    auto* points = game::SystemCore<game::PointData>();
    // The offers need the settings, the owned skins and the points together. If one of them is
    // missing, the list stays empty, which looks the same as having too few points.
    if (chars && settings && points)
        out["can_buy"] =
            game::ShopOffers::AffordableKeys(settings->Current(), *chars, points->current_point);
    return out;
}

// The skin reveal: shown, the skin it shows, and whether a draw gave one already owned.
json Reveal() {
    json out{{"open", false}, {"key", ""}, {"duplicate", false}};
    engine::Node* app = AppNode();
    engine::Node* layer = app ? app->FindChild("LayerCharGet") : nullptr;
    auto* reveal = layer ? layer->GetComponent<game::LayerCharGet>() : nullptr;
    if (!reveal) return out;
    // The key and the duplicate flag are copied even when the layer is off, so read them together
    // with "open".
    out["open"] = layer->ActiveSelf();
    out["key"] = reveal->uniq_key;
    out["duplicate"] = reveal->b_duplicate;
    return out;
}

// The stage interface: the panel in front, its button patterns, the buttons
// a press would reach now, whether an ad is under way, and the points the win
// panel shows.
json Ui() {
    json out{{"panel", "none"},          {"win_pattern", "None"},   {"lose_pattern", "Default"},
             {"buttons", json::array()}, {"ad_in_progress", false}, {"points_shown", 0}};
    engine::Node* app = AppNode();
    // The controller sits one level below the stage layer, hence Find with a path here where the
    // other sections use FindChild with a plain name.
    engine::Node* node = app ? app->Find("LayerStage/UIController") : nullptr;
    auto* ui = node ? node->GetComponent<game::UIController>() : nullptr;
    if (!ui) return out;
    out["panel"] = ui->ShownPanelName();
    out["win_pattern"] = game::UIController::PatternName(ui->WinPattern());
    out["lose_pattern"] = game::UIController::PatternName(ui->LosePattern());
    out["buttons"] = ui->ClickableButtons();
    out["ad_in_progress"] = ui->IsAnyAdWaiting();
    out["points_shown"] = ui->PointsShown();
    return out;
}

// What `--autoplay` has done; all zero in a run without it.
json AutoPlay() {
    json out{{"stages_won", 0}, {"stages_lost", 0}, {"shots", 0}};
    // BuildMainScene adds this component only when the flag is given, so a null here is the normal
    // case.
    auto* player = game::GlobalObject::Find<game::AutoPlayer>("App");
    if (!player) return out;
    out["stages_won"] = player->tally().stagesWon;
    out["stages_lost"] = player->tally().stagesLost;
    out["shots"] = player->tally().shots;
    return out;
}

}  // namespace

// The scene parameter goes unused, because the sections find their objects through the global
// names. Functions are registered, not values, so each report shows the state at the moment it is
// made.
void RegisterMainSceneReport(engine::Scene&) {
    engine::Report::Add("layers", Layers);
    engine::Report::Add("boot", Boot);
    engine::Report::Add("title", Title);
    engine::Report::Add("save", Save);
    engine::Report::Add("stage", Stage);
    engine::Report::Add("comfort", Comfort);
    engine::Report::Add("shop", Shop);
    engine::Report::Add("reveal", Reveal);
    engine::Report::Add("ui", Ui);
    engine::Report::Add("autoplay", AutoPlay);
}

}  // namespace content
