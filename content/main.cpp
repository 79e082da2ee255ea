// hoseplay: the game's executable. Everything happens in the layers; this only
// tells the engine which scenes exist and starts it.
#include "content/samples/UiGallery.h"
#include "content/scenes/MainScene.h"
#include "engine/app/App.h"
#include "engine/platform/ads/MobileAds.h"
#include "game/data/SettingHost.h"
#include "samples/AdsSample.h"
#include "samples/AnimSample.h"
#include "samples/AudioSample.h"
#include "samples/PhysicsSample.h"
#include "samples/RenderSample.h"

int main(int argc, char** argv) {
    content::RegisterScenes();
    engine::samples::RegisterPhysicsSample();
    engine::RegisterAnimSample();
    engine::RegisterRenderSample();
    engine::RegisterAudioSample();
    engine::RegisterAdsSample();
    engine::ads::MobileAds::AddCommandLineOption();
    content::RegisterUiGallerySample();
    game::SettingHost::AddCommandLineOptions();
    return engine::RunMain(argc, argv, content::kMainScene);
}
