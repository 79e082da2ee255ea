#pragma once
// BallisticLine: the aim line, a preview of the water's arc from the muzzle
// while the player holds the finger down. The drawing is done by an
// implementation of IBallisticLine: the dashed line of plates
// (BallisticLine_BreakLine, made when the component is) or the dotted line
// (BallisticLine_Point, for tuning the arc by eye).
//
// The stage owns when the line shows and when it is laid: it writes
// `isShowLine` (or SetVisible) on each physics tick and calls
// UpdateLine(shooter) each frame while the finger is held. Between two
// UpdateLine calls the line keeps its last pose. Visibility takes effect on
// the implementation's next per-frame update.
//
// The path is the drops' own free flight: point k lies at flight time
// k·timePadding of P(t) = S + V·t + ½·g·t² (g from the physics world), so the
// line shows where the water goes before each drop's random scatter.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class BulletShooter;

class BallisticLine : public engine::Component {
  public:
    // What draws the line. Set-up runs when the owning component is first
    // enabled, the per-frame update every frame after. A set-up that can't
    // run yet (a scene built in code sets the plate template after adding the
    // component) answers false and is tried again before the next use.
    class IBallisticLine {
      public:
        virtual ~IBallisticLine() = default;
        virtual bool Setup() = 0;
        virtual void Update() = 0;
        virtual void UpdateLine(const glm::vec3& startPosition, const glm::vec3& V0) = 0;
        virtual void UpdateLine(const BulletShooter& shooter) = 0;
    };

    static constexpr int POINTS = 100;

    // Template of one plate of the dashed line: a thin flat piece whose
    // length runs along its local z axis, one unit per 0.1 of z scale.
    engine::Handle<engine::Node> lineResource;
    // Read only by the dotted line, which lays itself each frame.
    engine::Handle<BulletShooter> Shooter;
    float timePadding = 0.03f;
    bool isShowLine = true;
    bool lastIsShowLine = true;
    std::unique_ptr<IBallisticLine> ballisticLineInterface;

    BallisticLine();
    // A copy gets a fresh implementation of the same kind, set up on its own.
    BallisticLine(const BallisticLine& other);
    ~BallisticLine() override;

    // Replaces the implementation; only before the component is first enabled.
    void UseImplementation(std::unique_ptr<IBallisticLine> implementation);

    void UpdateLine(const glm::vec3& startPosition, const glm::vec3& V0);
    virtual void UpdateLine(const BulletShooter& shooter);
    virtual void SetVisible(bool visible) { isShowLine = visible; }
    bool IsVisible() const { return isShowLine; }

    // P(t) for a start S and launch velocity V, with the world's gravity.
    glm::vec3 PathPoint(const glm::vec3& S, const glm::vec3& V, float t) const;
    float Gravity() const;

    void OnEnable() override;
    void Update() override;

  private:
    void EnsureSetup();
    bool setupDone_ = false;
};

}  // namespace game
