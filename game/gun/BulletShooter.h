#pragma once
// BulletShooter: the water gun. It follows the finger through `mainCamera`
// while the stage lets it, computes the launch velocity of a drop from the
// muzzle (`startObject`) towards the finger, emits one drop per Shoot (a clone
// of `rawBullet` under `bulletParent`), relays the drops' contacts to the
// stage's consumers, and can freeze, clear and watch every drop it made.
//
// GetV0 is the single source of the shot's direction: the aim line, the
// avatar's arm and the splash read it, so line, arm and water agree. Every
// drop leaves at `power` straight towards the finger; gravity (read from the
// physics world at each use) bends it below.
//
// A drop starts as if it had already flown `showPosDelaySec` along the aimed
// arc, a little scattered in position and velocity by the global seeded
// random, so a burst fans out into a stream. The draws per drop, in order:
// position x, position y, the look's scale (the drop's Bullet), velocity x,
// velocity y.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "game/gun/BulletData.h"

namespace engine {
struct Collision;
struct Trigger;
}  // namespace engine

namespace game {

class Bullet;

class BulletShooter : public engine::Component {
  public:
    // Consumers of the drops' contacts: true destroys the drop (end of frame).
    using HitConsumer = std::function<bool(Bullet*, glm::vec3, const engine::Collision&)>;
    using TriggerConsumer = std::function<bool(Bullet*, glm::vec3, const engine::Trigger&)>;

    // A stream of drops sounds at most this often.
    static constexpr float kSoundInterval = 0.125f;
    static constexpr const char* kDropSound = "se_water_one";

    // ---- scene references ------------------------------------------------------
    engine::Handle<engine::Camera> mainCamera;
    // The muzzle; the stage points it at the avatar's ShootCenter.
    engine::Handle<engine::Node> startObject;
    engine::Handle<engine::Node> rawBullet;
    engine::Handle<engine::Node> bulletParent;

    // ---- tuning ------------------------------------------------------------------
    float power = 15.0f;  // launch speed, units per second
    float bulletSize = 1.0f;
    float bulletRadius = 0.15f;
    float bulletBounce = 0.5f;
    float yMaxRandVelocity = 3.0f;
    float yMinRandVelocity = -3.0f;
    float xMaxRandVelocity = 3.0f;
    float xMinRandVelocity = -3.0f;
    float showPosDelaySec = 0.2f;
    bool isOverrideStartZ = true;
    float overrideZ = 3.0f;
    float yMaxRandPos = 0.1f;
    float yMinRandPos = -0.1f;
    float xMaxRandPos = 0.1f;
    float xMinRandPos = -0.1f;
    float stoppigMaginitude = 6.0f;
    // Emits a drop on every tracked frame. The stage emits through Shoot, one
    // drop per water unit, and turns this off.
    bool EnableAutoShoot = true;
    bool EnableInputUpdate = true;

    // ---- state -------------------------------------------------------------------
    glm::vec3 lastTouchWorldPos{0.0f};
    std::vector<BulletData> bullets;
    HitConsumer onBulletHit;
    TriggerConsumer onBulletTrigger;
    float bullet_se_timer = -1.0f;

    // ---- operations --------------------------------------------------------------
    // Virtual, as are the few below the stage loop calls, so its tests can
    // stand a counting gun in.
    virtual void Shoot();
    virtual glm::vec3 GetV0() const { return GetV0(StartWorldPos()); }
    // Zero when the aim rests on `position` (no direction to shoot in).
    glm::vec3 GetV0(const glm::vec3& position) const;
    // `power` along the line from `startPosition` to the aim point.
    glm::vec3 V0ByRadian(const glm::vec3& startPosition) const;
    // The lower arc of speed `power` through the aim point; zero when out of reach.
    glm::vec3 V0ByPosition(const glm::vec3& startPosition) const;
    // Free flight from `startPosition` with GetV0(startPosition), after `time` seconds.
    glm::vec3 ShotPoint(const glm::vec3& startPosition, float time) const;
    glm::vec3 VShotPoint(const glm::vec3& startPosition, float time) const;
    // Destroys every drop now and forgets them.
    void ClearBullet();
    // False freezes every live drop (kinematic, collider off); true releases them.
    virtual void SetEnableCreatedBullet(bool isEnable);
    // True when no live drop moves faster than stoppigMaginitude.
    virtual bool IsStoppedAll() const;
    // World position of the muzzle, zero without one.
    glm::vec3 StartWorldPos() const;
    glm::vec3 LastTouchWorldPos() const { return lastTouchWorldPos; }
    void SetLastTouchWorldPos(const glm::vec3& p) { lastTouchWorldPos = p; }
    // The records of drops still alive, in emission order.
    std::vector<BulletData> ValidBullets() const;
    // The physics world's gravity along y (negative).
    float Gravity() const;

    // What each drop calls on contact.
    void OnHit(Bullet* drop, glm::vec3 position, const engine::Collision& collision);
    void OnTrigger(Bullet* drop, glm::vec3 position, const engine::Trigger& trigger);

    void Update() override;
};

}  // namespace game
