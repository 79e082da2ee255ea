#include "content/scenes/MainScene.h"

#include "engine/core/SceneManager.h"
#include "game/frame/GlobalObject.h"

namespace content {

void BuildMainScene(engine::Scene& scene) {
    engine::Node* app = scene.CreateRoot("App");
    app->AddComponent<game::GlobalObject>();
}

void RegisterScenes() { engine::SceneManager::Register(kMainScene, BuildMainScene); }

}  // namespace content
