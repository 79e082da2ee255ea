// hoseplay: the game's executable. Everything happens in the layers; this only
// tells the engine which scenes exist and starts it.
#include "content/samples/UiGallery.h"
#include "content/scenes/MainScene.h"
#include "engine/anim/samples/AnimSample.h"
#include "engine/app/App.h"
#include "engine/audio/samples/AudioSample.h"
#include "engine/physics/samples/PhysicsSample.h"
#include "engine/platform/ads/MobileAds.h"
#include "engine/platform/ads/samples/AdsSample.h"
#include "engine/render/samples/RenderSample.h"
#include "game/data/SettingHost.h"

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
