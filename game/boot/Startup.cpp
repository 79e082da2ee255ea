/*
 * Drives the main scene from launch to the first screen, then switches between its layers. Update
 * runs the action of the current boot state; the action returns early while its downloads, ads or
 * resources are still pending, and moves to the next state once they are there. A failed download,
 * a malformed version or an outdated app leaves for another scene through LeaveBoot. Once boot is
 * done, StartTitle, EnterStage and StartDev each show one layer through ShowOnly and set the ads
 * to match. Layers and services are looked up on every use and skipped when absent, except where
 * boot depends on them.
 */
#include "game/boot/Startup.h"

#include "engine/app/Report.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "game/ads/AppAdManager.h"
#include "game/ads/AppReviewConfig.h"
#include "game/ads/AppReviewRequester.h"
#include "game/ads/LayerReview.h"
#include "game/ads/OrbaBanner.h"
#include "game/ads/OrbaOnlineBanner.h"
#include "game/data/CharList.h"
#include "game/data/SettingHost.h"
#include "game/data/SettingOnlineData.h"
#include "game/data/VersionNumber.h"
#include "game/dev/DevelopMode.h"
#include "game/dev/LayerDevelopMenu.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/ReleaseVersion.h"
#include "game/frame/ResourceLoader.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/UpdateUI.h"
#include "game/net/AnalyticsHelper.h"
#include "game/net/SocialSdkHelper.h"
#include "game/sound/SoundBGM.h"
#include "game/sound/SoundManager.h"
#include "game/stage/LayerStage.h"
#include "game/ui/LayerTitle.h"
#include "game/ui/charselect/LayerCharGet.h"
#include "game/ui/charselect/LayerCharSelect.h"

namespace game {

// Takes a plain int, so values outside the enum are possible: -1 reads as "NONE", 7 as "?".
const char* Startup::StateName(int state) {
    switch (STATE(state)) {
        case STATE::NONE:
            return "NONE";
        case STATE::INIT:
            return "INIT";
        case STATE::DWONLOAD:
            return "DWONLOAD";
        case STATE::AD_INIT:
            return "AD_INIT";
        case STATE::SETTING:
            return "SETTING";
        case STATE::READY:
            return "READY";
        case STATE::MAX:
            return "MAX";
    }
    return state < 0 ? "NONE" : "?";
}

void Startup::OnAttached() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    engine::Application::SetTargetFrameRate(60);
    SocialSdkHelper::Init();
    AnalyticsHelper::Init();
}

void Startup::OnEnable() {
    // A node can be enabled more than once; without this guard a later enable would put the state
    // machine back to INIT and boot again in the middle of a game.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    // The overlay covers the scene during boot; the first ShowOnly call takes it away.
    SetLayer("BlackScreen", true);
    stateMachine.SetAction(int(STATE::INIT), [this] { UpdateInit(); });
    stateMachine.SetAction(int(STATE::DWONLOAD), [this] { UpdateDownload(); });
    stateMachine.SetAction(int(STATE::AD_INIT), [this] { UpdateAdInit(); });
    stateMachine.SetAction(int(STATE::SETTING), [this] { UpdateSetting(); });
    // Set after the actions are registered, so that INIT has one when Update first runs. READY
    // gets no action: from there on the layers drive the game.
    stateMachine.SetState(int(STATE::INIT));
    if (engine::Node* stage = Layer("LayerStage"))
        if (auto* layer = stage->GetComponent<LayerStage>()) layer->Startup = this;
}

void Startup::Update() {
    // The menu key counts only in READY, since before that the stage layer is not initialised and
    // the character list is not created.
    stateMachine.Run();
    // Developer runs only (see DevelopMode): F12 opens the developer menu.
    if (stateMachine.CurrentState() == int(STATE::READY) && DevelopMode::MenuKeyDown()) StartDev();
}

// Starts the work without waiting for it. The name and group given here, "char_list" and "char",
// are the ones UpdateSetting looks the text up by, so they must change together.
void Startup::UpdateInit() {
    if (auto* loader = SystemCore<ResourceLoader>()) {
        loader->AddResource("mapdata/mapdata", "mapdata", "config");
        loader->AddResource("char/char_list2", "char_list", "char");
    }
    // A missing settings or banner component is passed over here; UpdateDownload finds it missing
    // too and ends boot in the error scene.
    if (auto* settings = SystemCore<SettingOnlineData>())
        settings->StartDownload(SettingHost::SettingUrl());
    if (auto* banner = GlobalObject::Find<OrbaOnlineBanner>("OrbaBanner"))
        banner->StartSetting(SettingHost::BannerUrl());
    stateMachine.SetState(int(STATE::DWONLOAD));
}

// Settings are checked before the banner, so a settings failure ends boot even while pictures are
// still loading, whereas a banner failure shows only after the settings have finished. The version
// is compared last: an outdated app also waits for the banner.
void Startup::UpdateDownload() {
    auto* settings = SystemCore<SettingOnlineData>();
    if (!settings || settings->state == SettingOnlineData::STATE::ERROR) {
        OnError();
        return;
    }
    if (settings->state != SettingOnlineData::STATE::FINISH) return;
    auto* banner = GlobalObject::Find<OrbaOnlineBanner>("OrbaBanner");
    if (!banner || banner->IsError()) {
        OnError();
        return;
    }
    if (!banner->IsReady()) return;

    const auto& data = settings->Current();
    // Compared part by part: the packed number of ConvVersion can't tell
    // "1.0.100" from "1.1.0", so it only says whether a version is well formed.
    auto app = VersionNumber::Parse(ReleaseVersion::VERSION);
    // Both results are optional and are dereferenced below, so a version that does not parse has
    // to leave here.
    auto required = VersionNumber::Parse(data.version_android);
    if (!app || !required) {
        engine::Log::Error("Startup: the settings' version '" + data.version_android +
                           "' is not major.minor.patch");
        OnError();
        return;
    }
    AppReviewConfig::iOSAppleStoreId() = data.iosAppleId;
    // An equal version passes. With 1.2.9 installed and 1.10.0 required, the middle parts decide,
    // 2 against 10, and the app goes to the update screen.
    if (*app < *required) {
        // Stored outside this component, which goes away with the scene, so that the address
        // outlasts the change to the update screen.
        UpdateUI::store_url = data.store_url_android;
        LeaveBoot("UpdateScene");
        return;
    }
    if (auto* ads = SystemCore<AppAdManager>()) ads->Init(data.mode);
    stateMachine.SetState(int(STATE::AD_INIT));
}

// Boot stays in this state until the ad manager reports that it has finished. The position is set
// here, ahead of the first ShowBannerAd call in StartTitle or EnterStage.
void Startup::UpdateAdInit() {
    auto* ads = SystemCore<AppAdManager>();
    if (!ads || !ads->IsInitCompleted()) return;
    ads->SetBannerAdPosBottom();
    stateMachine.SetState(int(STATE::SETTING));
}

// The order matters: the stage layer, the banner and the character list are set up first and the
// opening screen comes last, because EnterStage reads the player's skins and checks them against
// the list created here.
void Startup::UpdateSetting() {
    if (auto* loader = SystemCore<ResourceLoader>(); loader && loader->IsLoading()) return;
    // Leaving SETTING at once keeps this hand-out to a single run.
    stateMachine.SetState(int(STATE::READY));
    if (engine::Node* stage = Layer("LayerStage"))
        if (auto* layer = stage->GetComponent<LayerStage>()) layer->Init();
    // The node carries both banner components; UpdateDownload let boot pass only after the online
    // one was ready, so its pictures exist by now.
    if (auto* banner = GlobalObject::Find<OrbaBanner>("OrbaBanner"))
        banner->CreateFromOnlineData(true);
    auto* resources = SystemCore<ResourceManager>();
    auto* record = resources ? resources->GetResource("char_list", "char") : nullptr;
    // A missing record or asset becomes an empty text, which Create refuses with a log line; boot
    // goes on without a character list.
    if (auto* chars = SystemCore<CharList>())
        chars->Create(record && record->asset ? record->asset->text : std::string());
    if (engine::Node* review = Layer("LayerReview"))
        AppReviewRequester::Insntace()->SetAdapter(review->GetComponent<LayerReview>());
    // The harness's --stage N plays that stage at once, the title never shown;
    // --develop opens the developer menu instead of the title.
    if (int stage = LayerStage::CommandLineStage(); stage >= 0)
        StartGameAt(stage);
    else if (DevelopMode::FlagGiven())
        StartDev();
    else
        StartTitle();
}

engine::Node* Startup::Layer(const char* name) const {
    return GetNode()->FindChild(name);
}

// A name the scene does not have is ignored, so ShowOnly also works in a scene with fewer layers.
void Startup::SetLayer(const char* name, bool active) const {
    if (engine::Node* n = Layer(name)) n->SetActive(active);
}

// One of the layers shows; the others and the black overlay go, always in this order.
void Startup::ShowOnly(const char* shownLayer) const {
    // The names are compared as text through string_view; comparing the two char pointers would
    // compare addresses. A name that is not in this list would hide all six nodes.
    for (const char* name : {"LayerDevelopMenu", "LayerStage", "LayerTitle", "LayerCharSelect",
                             "LayerCharGet", "BlackScreen"})
        SetLayer(name, std::string_view(name) == shownLayer);
}

void Startup::StartTitle() {
    if (engine::Node* title = Layer("LayerTitle"))
        if (auto* layer = title->GetComponent<LayerTitle>()) {
            // The title gets its back pointer and is cleared before ShowOnly makes it visible.
            layer->startup = this;
            layer->ClearData();
        }
    ShowOnly("LayerTitle");
    // Two separate banners: the ad network's is shown on the title, the cross-promotion one is
    // hidden.
    if (auto* ads = SystemCore<AppAdManager>()) ads->ShowBannerAd();
    if (auto* banner = GlobalObject::Find<OrbaBanner>("OrbaBanner"))
        banner->SetVisibleBanner(false);
}

// The three starts differ only in what they pass to EnterStage, where -1 means "not given", as 0
// is a valid index. StartGame4Dev(0) gives (0, -1) and plays sheet 0; StartGame gives (-1, -1) and
// resumes the save.
void Startup::StartGame() {
    EnterStage(-1, -1);
}
void Startup::StartGame4Dev(int map_index) {
    EnterStage(map_index, -1);
}
void Startup::StartGameAt(int stageIdx) {
    EnterStage(-1, stageIdx);
}

// From the saved stage or a given stage index (saving as it goes), or, for
// the developer menu, on a given map sheet without saving.
void Startup::EnterStage(int devSheetIndex, int stageIndex) {
    // Reads the skin file again on every entry, so skins added in memory but not yet written are
    // dropped here.
    if (auto* chars = SystemCore<CharList>()) chars->ReadUserCharList();
    ShowOnly("LayerStage");
    if (engine::Node* stage = Layer("LayerStage"))
        if (auto* layer = stage->GetComponent<LayerStage>()) {
            // Set on every entry because the layer is reused: after a developer run has turned
            // saving off, the next normal game must turn it on again.
            layer->SetAutoSave(devSheetIndex < 0);
            if (devSheetIndex >= 0)
                layer->StartGameSheetIdx(devSheetIndex);
            else if (stageIndex >= 0)
                layer->StartGame(stageIndex);
            else
                layer->StartGameFromSave();
        }
    if (auto* ads = SystemCore<AppAdManager>()) ads->ShowBannerAd();
}

void Startup::StartDev() {
    if (auto* sound = SystemCore<SoundManager>(); sound && sound->soundBGM) {
        sound->soundBGM->bgm_vol_timer = 0;
        sound->soundBGM->fade_out_duration = 0;
        sound->soundBGM->bgm_state = BgmState::FadeOut;
        sound->ResetBGM();
    }
    // The developer menu shows neither banner; StartTitle and EnterStage bring the ad network's
    // back.
    if (auto* ads = SystemCore<AppAdManager>()) ads->HideBannerAd();
    if (auto* banner = GlobalObject::Find<OrbaBanner>("OrbaBanner"))
        banner->SetVisibleBanner(false);
    ShowOnly("LayerDevelopMenu");
    if (engine::Node* menuNode = Layer("LayerDevelopMenu"))
        if (auto* menu = menuNode->GetComponent<LayerDevelopMenu>()) {
            menu->startup = this;
            if (engine::Node* stage = Layer("LayerStage"))
                menu->layerStage = stage->GetComponent<LayerStage>();
        }
}

LayerCharSelect* Startup::GetLayerCharSelect() const {
    engine::Node* layer = Layer("LayerCharSelect");
    return layer ? layer->GetComponent<LayerCharSelect>() : nullptr;
}
LayerCharGet* Startup::GetLayerCharGet() const {
    engine::Node* layer = Layer("LayerCharGet");
    return layer ? layer->GetComponent<LayerCharGet>() : nullptr;
}

void Startup::OnError() {
    LeaveBoot("ErrorScene");
}

void Startup::LeaveBoot(const char* scene) {
    // The report is written after this scene is gone: its boot key keeps the
    // state boot stopped in, not the blank of a scene without a Startup.
    engine::Report::Freeze("boot");
    engine::SceneManager::LoadScene(scene);
}

// "1.2.3" gives 10203. Both "1.0.100" and "1.1.0" give 10100, so use the number for display or a
// validity check, not to order versions.
int Startup::ConvVersion(const std::string& version_str) {
    return VersionNumber::ConvVersion(version_str);
}

}  // namespace game
