#pragma once
// A scene for the map gimmick tests: physics steps driven as the frame loop
// drives them (so game time moves and the sound manager plays), a
// "SystemCore" with the sound manager on a silent mixer, and a count of the
// effects its general player started.
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/Mixer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/GlobalObject.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSE.h"
#include "support/SceneFrame.h"

namespace maptest {

class MapScene {
  public:
    MapScene() {
        engine::Time::Reset();
        engine::PhysicsLayers::Reset();
        engine::Mixer::OpenSilent();
        core = scene.CreateRoot("SystemCore");
        core->AddComponent<game::GlobalObject>();
        game::SoundBank::Install(*core);
        sound = game::GlobalObject::Find<game::SoundManager>("SystemCore");
    }
    ~MapScene() { engine::PhysicsLayers::Reset(); }

    // Physics steps, each in a frame of its own, as a 50 Hz frame loop runs them.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            testsupport::RunSceneFrame(scene, engine::Time::FixedDeltaTime());
        }
    }

    // Effects the general player has started so far.
    int EffectsPlayed() const { return sound->soundSE->seSource->OneShotCount(); }

    engine::Node* Box(const std::string& name, glm::vec2 at, glm::vec2 size, bool dynamic) {
        engine::Node* n = scene.CreateRoot(name);
        n->SetPosition(glm::vec3(at, 0.0f));
        if (dynamic) n->AddComponent<engine::Rigidbody>();
        n->AddComponent<engine::BoxCollider>()->SetSize(size);
        return n;
    }

    engine::Scene scene{"map-test"};
    engine::Node* core = nullptr;
    game::SoundManager* sound = nullptr;
};

}  // namespace maptest
