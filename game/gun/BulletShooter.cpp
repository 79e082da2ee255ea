// Interface stand-in: the real code comes with the gun.
#include "game/gun/BulletShooter.h"

namespace game {

void BulletShooter::Shoot() {}
// Passes the muzzle position to the overload below, so both forms agree for a shot from the
// muzzle.
glm::vec3 BulletShooter::GetV0() const {
    return GetV0(StartWorldPos());
}
glm::vec3 BulletShooter::GetV0(glm::vec3) const {
    return glm::vec3(0.0f);
}
glm::vec3 BulletShooter::ShotPoint(glm::vec3 pos, float) const {
    return pos;
}
glm::vec3 BulletShooter::VShotPoint(glm::vec3, float) const {
    return glm::vec3(0.0f);
}
void BulletShooter::ClearBullet() {
    bullets.clear();
}
void BulletShooter::SetEnableCreatedBullet(bool) {}
// The answer does not depend on `bullets`, so it also holds with no drops.
bool BulletShooter::IsStoppedAll() const {
    return true;
}
glm::vec3 BulletShooter::StartWorldPos() const {
    // Without a start object the world origin is used, so callers need no null check.
    return startObject ? startObject->Position() : glm::vec3(0.0f);
}
std::vector<BulletData> BulletShooter::ValidBullets() const {
    return {};
}

}  // namespace game
