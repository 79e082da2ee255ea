// hoseplay: the game's executable. Everything happens in the layers; this only
// tells the engine which scenes exist and starts it.
#include "content/samples/BlocksSample.h"
#include "content/samples/UiGallery.h"
#include "content/scenes/MainScene.h"
#include "engine/app/App.h"
#include "engine/app/Samples.h"
#include "engine/platform/ads/MobileAds.h"
#include "game/data/SettingHost.h"
#include "game/stage/LayerStage.h"

int main(int argc, char** argv) {
    content::RegisterScenes();
    engine::Samples::RegisterEngineSamples();
    engine::ads::MobileAds::AddCommandLineOption();
    content::RegisterUiGallerySample();
    content::RegisterBlocksSample();
    game::SettingHost::AddCommandLineOptions();
    game::LayerStage::AddCommandLineOptions();
    return engine::RunMain(argc, argv, content::kMainScene);
}
