/*
 * Assembles the main scene in code and registers the game's scenes by name. BuildMainScene makes
 * the root "App" asleep, sets up the managers, banner and skin templates on roots of their own,
 * fills the layers, switches these off and only then wakes "App" with Startup on it. The order
 * matters, because later builders take nodes and components that earlier ones made.
 */
#include "content/scenes/MainScene.h"

#include <functional>
#include <memory>

#include "content/scenes/EndScenes.h"
#include "content/scenes/MainSceneReport.h"
#include "content/scenes/StageDevelopPanel.h"
#include "content/scenes/StageScene.h"
#include "content/screens/DevelopMenuScreen.h"
#include "content/screens/Overlays.h"
#include "content/screens/RevealScreen.h"
#include "content/screens/ReviewScreen.h"
#include "content/screens/ShopScreen.h"
#include "content/screens/TitleScreen.h"
#include "engine/core/SceneManager.h"
#include "game/ads/AppAdManager.h"
#include "game/ads/LayerReview.h"
#include "game/ads/OrbaBanner.h"
#include "game/ads/OrbaOnlineBanner.h"
#include "game/boot/Startup.h"
#include "game/data/CharList.h"
#include "game/data/GameData.h"
#include "game/data/PointData.h"
#include "game/data/ReviewData.h"
#include "game/data/SettingOnlineData.h"
#include "game/data/StageData.h"
#include "game/dev/AutoPlayer.h"
#include "game/frame/GameBlackScreen.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/ResourceLoader.h"
#include "game/frame/ResourceManager.h"
#include "game/net/ErrorReporterAutoStarter.h"
#include "game/net/ErrorReporterEndpoint.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundSwitches.h"
#include "game/stage/LayerStage.h"
#include "game/ui/charselect/LayerCharSelectPipeline.h"

namespace content {

using engine::Node;

namespace {

// Unlike the layers, this root does not hang below the sleeping "App" and is not switched off
// here, so the order in which its components are added counts.
Node* BuildSystemCore(engine::Scene& scene) {
    Node* core = scene.CreateRoot("SystemCore");
    core->AddComponent<game::GlobalObject>();
    // First, so the errors of everything built after it are reported too.
    auto* reporter = core->AddComponent<game::ErrorReporter>();
    // The endpoint is set before the reporter is handed out through Instance, so whoever picks it
    // up there finds it complete.
    reporter->endpoint = game::ErrorReporterEndpoint::Current();
    game::ErrorReporterAutoStarter::Instance = reporter;
    core->AddComponent<game::ResourceManager>();
    core->AddComponent<game::ResourceLoader>();
    core->AddComponent<game::SettingOnlineData>();
    core->AddComponent<game::GameData>();
    core->AddComponent<game::PointData>();
    core->AddComponent<game::ReviewData>();
    core->AddComponent<game::CharList>();
    core->AddComponent<game::AppAdManager>();
    game::SoundBank::Install(*core);
    core->AddComponent<game::SoundSwitches>();
    return core;
}

Node* BuildBanner(engine::Scene& scene) {
    Node* banner = scene.CreateRoot("OrbaBanner");
    banner->AddComponent<game::GlobalObject>();
    game::OrbaBanner::Build(*banner);
    return banner;
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
    // Built asleep and woken at the end, as a loaded scene wakes: every
    // component finds its neighbours in place when it first runs.
    Node* app = scene.CreateRoot("App");
    app->SetActive(false);

    Node* core = BuildSystemCore(scene);
    Node* banner = BuildBanner(scene);
    Node* charSrc = scene.CreateRoot("CharSrc");
    charSrc->AddComponent<game::GlobalObject>();
    BuildInputBlocker(scene);
    BuildGameEndConfirm(scene);

    Node* stage = app->CreateChild("LayerStage");
    stage->AddComponent<game::StageData>();
    stage->AddComponent<game::LayerStage>();
    BuildTitleLayer(app);
    // The shop and the reveal get empty nodes now, which fixes their place among the siblings.
    // Their content follows after the stage layer.
    Node* shop = app->CreateChild("LayerCharSelect");
    Node* reveal = app->CreateChild("LayerCharGet");
    BuildReviewLayer(app);
    BuildDevelopMenuLayer(app);
    // Built ahead of the stage's content, because BuildStageLayer needs its GameBlackScreen
    // component.
    Node* black = BuildBlackScreen(app);
    // The skin models are templates: asleep, they never show or tick.
    charSrc->SetActive(false);
    BuildStageLayer(stage, charSrc, black->GetComponent<game::GameBlackScreen>());
    BuildStageDevelopPanel(stage);
    // The skin screens picture the models, so they come once the models are there.
    BuildShopLayer(shop, charSrc);
    BuildRevealLayer(reveal, charSrc);
    // The stage's own skin flow, opened before the first shot.
    auto pipeline = std::make_shared<game::LayerCharSelectPipeline>();
    // The lambda holds the pipeline by shared pointer, which keeps it alive after this function
    // returns, and every opening uses the same one. OnClose is replaced before Show, so a close
    // during Show already reaches the new callback.
    stage->GetComponent<game::LayerStage>()->charSelectPipeline =
        [pipeline](std::function<void()> onClose) {
            pipeline->OnClose = std::move(onClose);
            pipeline->Show(true);
        };
    // Each name must match a child made above, since the result of FindChild is used unchecked.
    // "BlackScreen" is left out on purpose of this list and keeps the state its builder gave it.
    // Doing this while "App" sleeps means that waking it does not wake these layers too.
    for (const char* layer : {"LayerStage", "LayerTitle", "LayerCharSelect", "LayerCharGet",
                              "LayerReview", "LayerDevelopMenu"})
        app->FindChild(layer)->SetActive(false);

    app->AddComponent<game::GlobalObject>();
    app->AddComponent<game::Startup>();
    // The report looks for AutoPlayer on "App" too, and shows zeros when the flag was not given.
    if (game::AutoPlayer::FlagGiven()) app->AddComponent<game::AutoPlayer>();
    (void)core;
    (void)banner;
    app->SetActive(true);
    RegisterMainSceneReport(scene);
}

// Hands over the builder functions, not finished scenes, so this must run before a scene is asked
// for by name.
void RegisterScenes() {
    engine::SceneManager::Register(kMainScene, BuildMainScene);
    engine::SceneManager::Register("UpdateScene", BuildUpdateScene);
    engine::SceneManager::Register("ErrorScene", BuildErrorScene);
}

}  // namespace content
