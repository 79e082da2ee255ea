#include "game/gun/BulletShooter.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/frame/GlobalObject.h"
#include "game/gun/Bullet.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {
// Below this distance the aim point sits on the start: no direction.
constexpr float kNoAimDistance = 0.00001f;
}  // namespace

void BulletShooter::Update() {
    if (bullet_se_timer > 0) bullet_se_timer -= engine::Time::DeltaTime();
    if (!EnableInputUpdate || !engine::Input::GetPointer()) return;
    if (!mainCamera || !startObject) return;
    glm::vec2 screen = engine::Input::PointerPosition();
    float depth = startObject->Position().z - mainCamera->GetNode()->Position().z;
    lastTouchWorldPos = mainCamera->ScreenToWorldPoint({screen.x, screen.y, depth});
    if (EnableAutoShoot) Shoot();
}

float BulletShooter::Gravity() const {
    engine::PhysicsWorld* world = GetNode() ? engine::PhysicsWorld::Of(*this) : nullptr;
    return world ? world->Gravity().y : -9.81f;
}

glm::vec3 BulletShooter::StartWorldPos() const {
    return startObject ? startObject->Position() : glm::vec3(0.0f);
}

std::vector<BulletData> BulletShooter::ValidBullets() const {
    std::vector<BulletData> alive;
    for (const BulletData& b : bullets)
        if (b.IsAlive()) alive.push_back(b);
    return alive;
}

glm::vec3 BulletShooter::GetV0(const glm::vec3& position) const {
    if (glm::length(position - lastTouchWorldPos) < kNoAimDistance) return glm::vec3(0.0f);
    return V0ByRadian(position);
}

glm::vec3 BulletShooter::V0ByRadian(const glm::vec3& startPosition) const {
    glm::vec3 d = lastTouchWorldPos - startPosition;
    float len = glm::length(d);
    if (len < kNoAimDistance) return glm::vec3(0.0f);
    return d / len * power;
}

glm::vec3 BulletShooter::V0ByPosition(const glm::vec3& startPosition) const {
    const float g = Gravity();
    const float dx = lastTouchWorldPos.x - startPosition.x;
    const float dy = lastTouchWorldPos.y - startPosition.y;
    const float v = power;
    if (dx == 0.0f) {
        if (dy <= 0.0f) return {0.0f, -v, 0.0f};
        if (v * v / (-2.0f * g) >= dy) return {0.0f, v, 0.0f};
        return glm::vec3(0.0f);
    }
    // The arc y = tan(θ)·X + g·X²/(2v²)·(1 + tan²θ) through (X, dy) is a
    // quadratic in tan θ: A·T² + X·T + (A − dy) = 0, with A = g·X²/(2v²).
    const float X = std::abs(dx);
    const float A = g * X * X / (2.0f * v * v);
    const float B = X / A;
    const float D = B * B / 4.0f - (A - dy) / A;
    if (D < 0.0f) return glm::vec3(0.0f);
    const float t1 = std::atan(-B / 2.0f + std::sqrt(D));
    const float t2 = std::atan(-B / 2.0f - std::sqrt(D));
    const float theta = std::min(t1, t2);
    const float sx = dx > 0.0f ? 1.0f : -1.0f;
    return {sx * v * std::cos(theta), v * std::sin(theta), 0.0f};
}

glm::vec3 BulletShooter::ShotPoint(const glm::vec3& startPosition, float time) const {
    glm::vec3 v = GetV0(startPosition);
    return {startPosition.x + v.x * time,
            startPosition.y + v.y * time + 0.5f * Gravity() * time * time, startPosition.z};
}

glm::vec3 BulletShooter::VShotPoint(const glm::vec3& startPosition, float time) const {
    glm::vec3 v = GetV0(startPosition);
    return {v.x, v.y + Gravity() * time, v.z};
}

void BulletShooter::Shoot() {
    if (!rawBullet) return;
    engine::Random& random = engine::Random::Global();
    engine::Node* drop = engine::Instantiate(*rawBullet, bulletParent.Get());
    drop->SetName(std::string(Bullet::kNamePrefix) + drop->Name());

    const glm::vec3 muzzle = StartWorldPos();
    glm::vec3 p = ShotPoint(muzzle, showPosDelaySec);
    float ox = random.Range(xMinRandPos, xMaxRandPos);
    float oy = random.Range(yMinRandPos, yMaxRandPos);
    drop->SetPosition({p.x + ox, p.y + oy, isOverrideStartZ ? overrideZ : p.z});

    Bullet* bullet = drop->GetComponent<Bullet>();
    if (bullet) {
        // The drop may outlive the gun (a stage torn down mid-shot): hold it weakly.
        engine::Handle<BulletShooter> self(this);
        bullet->onHit = [self](Bullet* b, glm::vec3 pos, const engine::Collision& c) {
            if (self) self->OnHit(b, pos, c);
        };
        bullet->onTrigger = [self](Bullet* b, glm::vec3 pos, const engine::Trigger& t) {
            if (self) self->OnTrigger(b, pos, t);
        };
    }
    drop->SetActive(true);
    drop->SetLocalScale(glm::vec3(bulletSize));

    BulletData data;
    data.BodyObject = drop;
    data.BodyTransform = drop;
    data.Bullet = bullet;
    data.Radius = bulletRadius;
    if (auto* circle = drop->GetComponent<engine::CircleCollider>()) {
        circle->SetRadius(bulletRadius);
        if (circle->SharedMaterial()) circle->SharedMaterial()->SetBounciness(bulletBounce);
        data.Collider2D = circle;
    } else if (auto* capsule = drop->GetComponent<engine::CapsuleCollider>()) {
        capsule->SetRadius(bulletRadius);
        capsule->Material().SetBounciness(bulletBounce);
        data.Collider = capsule;
    }
    if (auto* body = drop->GetComponent<engine::Rigidbody>()) {
        glm::vec3 v = VShotPoint(muzzle, showPosDelaySec);
        float rx = random.Range(xMinRandVelocity, xMaxRandVelocity);
        float ry = random.Range(yMinRandVelocity, yMaxRandVelocity);
        body->SetVelocity({v.x + rx, v.y + ry});
        data.Rigidbody = body;
    }
    bullets.push_back(std::move(data));

    if (bullet_se_timer <= 0) {
        if (auto* sound = GlobalObject::Find<SoundManager>("SystemCore"))
            sound->PlaySEBullet(kDropSound);
        bullet_se_timer = kSoundInterval;
    }
}

void BulletShooter::ClearBullet() {
    for (BulletData& b : bullets)
        if (engine::Node* n = b.BodyObject.Get()) engine::DestroyImmediate(n);
    bullets.clear();
}

void BulletShooter::SetEnableCreatedBullet(bool isEnable) {
    for (BulletData& b : bullets) {
        if (!b.IsAlive()) continue;
        if (b.Rigidbody) b.Rigidbody->SetIsKinematic(!isEnable);
        if (b.Collider2D)
            b.Collider2D->SetEnabled(isEnable);
        else if (b.Collider)
            b.Collider->SetEnabled(isEnable);
    }
}

bool BulletShooter::IsStoppedAll() const {
    for (const BulletData& b : bullets) {
        if (!b.IsAlive() || !b.Rigidbody) continue;
        if (b.Rigidbody->Speed() > stoppigMaginitude) return false;
    }
    return true;
}

void BulletShooter::OnHit(Bullet* drop, glm::vec3 position, const engine::Collision& collision) {
    if (onBulletHit && onBulletHit(drop, position, collision)) engine::Destroy(drop->GetNode());
}

void BulletShooter::OnTrigger(Bullet* drop, glm::vec3 position, const engine::Trigger& trigger) {
    if (onBulletTrigger && onBulletTrigger(drop, position, trigger))
        engine::Destroy(drop->GetNode());
}

}  // namespace game
