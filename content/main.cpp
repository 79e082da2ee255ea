// hoseplay: the game's executable. Everything happens in the layers; this only
// tells the engine which scenes exist, adds the flags of the layers that don't
// read the command line themselves, and starts it.
#include "content/samples/BlocksSample.h"
#include "content/samples/EnemiesSample.h"
#include "content/samples/GunSample.h"
#include "content/samples/UiGallery.h"
#include "content/scenes/MainScene.h"
#include "engine/app/App.h"
#include "engine/platform/ads/MobileAds.h"
#include "game/data/SettingHost.h"
#include "game/dev/AutoPlayer.h"
#include "game/dev/DevelopMode.h"
#include "game/net/ErrorReporterEndpoint.h"
#include "samples/AdsSample.h"
#include "samples/AnimSample.h"
#include "samples/AudioSample.h"
#include "samples/PhysicsSample.h"
#include "samples/RenderSample.h"

namespace {

// The ad network's stand-in knows nothing of the command line: its test
// switch is handed over from here.
const char* const kAdsOption = "ads";

bool HandOverAdsMode(const engine::Options& options, std::string& error) {
    if (!options.extra.count(kAdsOption)) return true;
    const std::string value = options.Value(kAdsOption);
    engine::ads::AdFillMode mode;
    if (!engine::ads::MobileAds::ParseFillMode(value, mode)) {
        error = "--ads needs fill, fail or no-reward, got '" + value + "'";
        return false;
    }
    engine::ads::MobileAds::SetFillMode(mode);
    return true;
}

}  // namespace
#include "game/stage/LayerStage.h"

int main(int argc, char** argv) {
    content::RegisterScenes();
    engine::samples::RegisterPhysicsSample();
    engine::RegisterAnimSample();
    engine::RegisterRenderSample();
    engine::RegisterAudioSample();
    engine::RegisterAdsSample();
    content::RegisterUiGallerySample();
    content::RegisterGunSamples();
    content::RegisterBlocksSample();
    content::RegisterEnemiesSample();
    game::SettingHost::AddCommandLineOptions();
    game::LayerStage::AddCommandLineOptions();
    game::ErrorReporterEndpoint::AddCommandLineOptions();
    game::DevelopMode::AddCommandLineOptions();
    game::AutoPlayer::AddCommandLineOptions();
    engine::CommandLine::AddOption(kAdsOption, "MODE",
                                   "the stand-in ad network: fill, fail (every load fails) or "
                                   "no-reward (rewarded ads close unrewarded)",
                                   "fill");
    return engine::RunMain(argc, argv, content::kMainScene, HandOverAdsMode);
}
