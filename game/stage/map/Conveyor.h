#pragma once
// Conveyor: a belt surface that carries what lies on it. Every physics
// contact on the belt's top face (on first touch and on every step it stays)
// brings the other body's x velocity up to the belt's speed in the belt's
// direction; a body already moving faster that way keeps its speed, and
// bodies touching a side or the underside are left alone. This runs whether
// or not the map's gimmicks are enabled: only the opening slows belts down,
// through enableMoveOther.
#include "engine/physics/Collision.h"
#include "game/stage/map/MapGimmick.h"

namespace game {

class Conveyor : public MapGimmick {
  public:
    // While false every belt acts with 1/10000 of its speed, so the map holds
    // still during the opening without belts losing their settings.
    static inline bool enableMoveOther = true;
    static constexpr float kStillFactor = 0.0001f;

    // World units per second along x; positive carries bodies to the right.
    float Speed() const { return speed; }
    // Stores the new speed, then tells OnChangeSpeed.
    void SetSpeed(float value);

    // The belt rule for one contact (public for tools that drive it by hand).
    void Carry(const engine::Collision& collision) const;

    void OnCollisionEnter(const engine::Collision& collision) override { Carry(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Carry(collision); }

    float speed = 0.0f;

  protected:
    virtual void OnChangeSpeed(float /*before*/, float /*after*/) {}
};

}  // namespace game
