// hoseplay: the game's executable. Everything happens in the layers; this only
// tells the engine which scenes exist and starts it.
#include "content/scenes/MainScene.h"
#include "engine/app/App.h"
#include "engine/app/Samples.h"

int main(int argc, char** argv) {
    content::RegisterScenes();
    engine::Samples::RegisterEngineSamples();
    return engine::RunMain(argc, argv, content::kMainScene);
}
