#pragma once
// Interface stand-in: the real header comes with the gun code.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "game/gun/BulletData.h"

namespace game {

class BulletShooter : public engine::Component {
  public:
    using HitFunc =
        std::function<bool(engine::Node* drop, glm::vec3 pos, const engine::Collision&)>;
    using TriggerFunc = std::function<bool(engine::Node* drop, glm::vec3 pos, engine::Collider*)>;

    virtual void Shoot();
    virtual glm::vec3 GetV0() const;
    virtual glm::vec3 GetV0(glm::vec3 pos) const;
    glm::vec3 ShotPoint(glm::vec3 pos, float t) const;
    glm::vec3 VShotPoint(glm::vec3 pos, float t) const;
    virtual void ClearBullet();
    virtual void SetEnableCreatedBullet(bool isEnable);
    virtual bool IsStoppedAll() const;
    glm::vec3 StartWorldPos() const;
    glm::vec3 LastTouchWorldPos() const { return lastTouchWorldPos; }
    void SetLastTouchWorldPos(glm::vec3 p) { lastTouchWorldPos = p; }
    std::vector<BulletData> ValidBullets() const;

    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Node> startObject;
    engine::Handle<engine::Node> rawBullet;
    engine::Handle<engine::Node> bulletParent;
    HitFunc onBulletHit;
    TriggerFunc onBulletTrigger;
    bool EnableInputUpdate = true;
    bool EnableAutoShoot = true;
    float power = 15.0f;
    float bulletSize = 1.0f;
    float bulletRadius = 0.15f;
    float bulletBounce = 0.5f;
    float yMaxRandVelocity = 3.0f;
    float yMinRandVelocity = -3.0f;
    float xMaxRandVelocity = 3.0f;
    float xMinRandVelocity = -3.0f;
    float stoppigMaginitude = 6.0f;
    glm::vec3 lastTouchWorldPos{0.0f};
    std::vector<BulletData> bullets;
};

}  // namespace game
