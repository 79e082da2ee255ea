#include "content/templates/Splash.h"

#include "engine/render/ParticleSystem.h"

namespace content {

engine::Node* BuildSplashEffect(engine::Node* parent) {
    engine::Node* n = parent->CreateChild("SplashEffect");
    auto* ps = n->AddComponent<engine::ParticleSystem>();
    ps->looping = true;
    ps->duration = 1.0f;
    // Drops appear a little way along their arc (the gun's showPosDelaySec);
    // a spray at about the water's speed fills the stretch before them.
    ps->rateOverTime = 160.0f;
    ps->coneDirection = 0.0f;  // local +x: along the shot
    ps->shapeAngle = 6.0f;
    ps->shapeRadius = 0.06f;
    ps->startSpeed = {9.0f, 14.0f};
    ps->startLifetime = {0.1f, 0.2f};
    ps->startSize = {0.2f, 0.36f};
    ps->startColor = engine::ColorFromHex(0x4fc3f7);
    ps->randomStartColor = true;
    ps->startColorB = engine::ColorFromHex(0xe1f5fe);
    ps->gravityModifier = 1.0f;
    ps->sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 1.0f}};
    ps->colorOverLifetime.keys = {{0.0f, engine::Color(1, 1, 1, 1)},
                                  {1.0f, engine::Color(1, 1, 1, 0.6f)}};
    return n;
}

}  // namespace content
