#include "engine/app/Samples.h"

#include "engine/physics/samples/PhysicsSample.h"

#include "engine/anim/samples/AnimSample.h"
#include "engine/audio/samples/AudioSample.h"
#include "engine/platform/ads/samples/AdsSample.h"
#include "engine/render/samples/RenderSample.h"

namespace engine {
namespace {

std::vector<std::string>& NameList() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

void Samples::Register(const std::string& name, SceneManager::Builder builder) {
    if (!SceneManager::Has(SceneName(name))) NameList().push_back(name);
    SceneManager::Register(SceneName(name), std::move(builder));
}

std::vector<std::string> Samples::Names() {
    return NameList();
}

void Samples::RegisterEngineSamples() {
    // Each engine module that ships a sample registers it here.
    samples::RegisterPhysicsSample();
    RegisterAnimSample();
    RegisterRenderSample();
    RegisterAudioSample();
    RegisterAdsSample();
}

}  // namespace engine
