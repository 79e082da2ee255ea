#include "content/scenes/MainSceneReport.h"

#include <nlohmann/json.hpp>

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
#include "game/frame/GlobalObject.h"
#include "game/ui/LayerTitle.h"

namespace content {

using nlohmann::json;

namespace {

engine::Node* AppNode() {
    game::GlobalObject* app = game::GlobalObject::GetInstance("App");
    return app ? app->GetNode() : nullptr;
}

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

json Layers() {
    json active = json::array();
    engine::Node* app = AppNode();
    if (!app) return active;
    for (const char* name : {"LayerStage", "LayerTitle", "LayerCharSelect", "LayerCharGet",
                             "LayerReview", "LayerDevelopMenu", "BlackScreen"})
        if (engine::Node* n = app->FindChild(name); n && n->ActiveSelf()) active.push_back(name);
    return active;
}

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

json Title() {
    engine::Node* app = AppNode();
    engine::Node* layer = app ? app->FindChild("LayerTitle") : nullptr;
    auto* title = layer ? layer->GetComponent<game::LayerTitle>() : nullptr;
    return {{"state", title ? game::LayerTitle::StateName(title->CurrentState()) : "NONE"}};
}

json Save() {
    json save{
        {"stage", 0}, {"points", 0}, {"reviewed", false}, {"worn", ""}, {"owned", json::array()}};
    if (auto* game = game::SystemCore<game::GameData>())
        save["stage"] = std::max(game->current_stage, 0);
    if (auto* points = game::SystemCore<game::PointData>()) save["points"] = points->current_point;
    if (auto* review = game::SystemCore<game::ReviewData>()) save["reviewed"] = review->is_reviewed;
    if (auto* chars = game::SystemCore<game::CharList>(); chars && !chars->user_data.empty()) {
        save["worn"] = chars->user_data.front();
        save["owned"] =
            json(std::vector<std::string>(chars->user_data.begin() + 1, chars->user_data.end()));
    }
    return save;
}

}  // namespace

void RegisterMainSceneReport(engine::Scene&) {
    engine::Report::Add("layers", Layers);
    engine::Report::Add("boot", Boot);
    engine::Report::Add("title", Title);
    engine::Report::Add("save", Save);
}

}  // namespace content
