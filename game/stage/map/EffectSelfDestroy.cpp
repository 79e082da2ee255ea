/*
 * Counts the effect's age frame by frame and removes its node when the particles or the time run
 * out.
 */
#include "game/stage/map/EffectSelfDestroy.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void EffectSelfDestroy::Update() {
    age_ += engine::Time::DeltaTime();
    if (age_ < minLifetime) return;
    const auto systems = GetNode()->GetComponentsInChildren<engine::ParticleSystem>();
    // An effect without particle systems counts as finished, so it goes as soon as minLifetime is
    // reached.
    const bool finished = std::none_of(systems.begin(), systems.end(),
                                       [](engine::ParticleSystem* p) { return p->IsAlive(); });
    if (finished || age_ >= maxLifetime) engine::Destroy(GetNode());
}

}  // namespace game
