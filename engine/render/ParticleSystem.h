#pragma once
// ParticleSystem: CPU particles drawn as soft discs (or textured quads) that
// face the camera. Enough for splashes, explosions, flames and blood.
//
// Playback: Play starts (or restarts) emission; Stop ends emission and lets
// the particles finish their lives; Clear removes them. A system that doesn't
// loop stops emitting after `duration`. IsAlive is true while it emits or any
// particle lives, which is what a node that deletes itself when its effects
// finish waits for. The system ticks in Update with game time, so a time
// scale of 0 freezes it.
//
// Emission: rateOverTime per second plus bursts at times into each cycle.
// Shape: Cone sends particles along coneDirection (degrees from the node's
// local +x in its xy plane; 90, the default, is local +y) spread up to
// shapeAngle degrees either side, so an effect turned by (0, 0, angle) points
// along angle + coneDirection; Circle sends them any way in the local xy
// plane within `arc` degrees from +x. Particles start within shapeRadius of
// the node.
//
// Randomness comes from the system's own engine::Random: a non-zero
// randomSeed replays the same effect on every Play; 0 gives each system (and
// each copy made by Instantiate) a seed of its own from a run-wide sequence,
// so runs stay reproducible.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A constant, or a value picked evenly between two.
struct MinMax {
    float min = 0.0f, max = 0.0f;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Sample(Random& random) const { return min == max ? min : random.Range(min, max); }
};

// Colour over a particle's life, t in [0, 1]; keys sorted by time. No keys: white.
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;
    Color Evaluate(float t) const;
};

// A value over a particle's life, piecewise linear; no keys: 1.
struct Curve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;
    float Evaluate(float t) const;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int minCount = 10;
    int maxCount = 10;
    int cycles = 1;
    float interval = 0.1f;  // between cycles
};

struct Particle {
    glm::vec3 position{0.0f};  // world or node space, by simulationSpace
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    float rotation = 0.0f;       // degrees
    float rotationSpeed = 0.0f;  // degrees per second
    Color startColor;
};

enum class ParticleSpace { World, Local };
enum class ParticleShape { Cone, Circle };
enum class ParticleRenderMode { Disc, Texture };

class ParticleSystem : public Renderer {
  public:
    // ---- main --------------------------------------------------------------------
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;  // plays each time it becomes enabled
    MinMax startLifetime{1.0f};
    MinMax startSpeed{5.0f};
    MinMax startSize{0.2f};  // diameter, world units
    MinMax startRotation{0.0f};
    MinMax rotationSpeed{0.0f};
    Color startColor;
    // When set, each particle's colour is picked between startColor and this.
    bool randomStartColor = false;
    Color startColorB;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float gravityModifier = 0.0f;
    float drag = 0.0f;  // fraction of velocity lost per second
    ParticleSpace simulationSpace = ParticleSpace::World;
    int maxParticles = 1000;
    uint32_t randomSeed = 0;

    // ---- emission and shape ---------------------------------------------------------
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;
    float coneDirection = 90.0f;
    float arc = 360.0f;
    float shapeRadius = 0.0f;

    // ---- over lifetime and drawing -----------------------------------------------------
    Gradient colorOverLifetime;
    Curve sizeOverLifetime;
    ParticleRenderMode renderMode = ParticleRenderMode::Disc;

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    void Play();
    void Stop();
    void Clear();
    // Emits count particles now, playing or not.
    void Emit(int count);
    // A system that plays on awake counts as playing from the moment it is
    // enabled, though it starts emitting on its first Update.
    bool IsPlaying() const { return PendingPlay() || playing_; }
    bool IsEmitting() const { return PendingPlay() || (playing_ && emitting_); }
    bool IsAlive() const { return IsEmitting() || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float PlaybackTime() const { return time_; }
    // Where a particle is in the world, whatever the simulation space.
    glm::vec3 WorldPosition(const Particle& particle) const;

    // Advances the simulation by dt seconds (Update does this each frame).
    void Simulate(float dt);

    void OnAttached() override;
    void OnEnable() override;
    void Update() override;
    void Draw(DrawContext& ctx) override;

  private:
    void EmitOne();
    bool PendingPlay() const { return pendingPlay_ && playOnAwake; }
    void Reseed();

    Random random_;
    std::vector<Particle> particles_;
    std::vector<int> burstCyclesDone_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool pendingPlay_ = false;
};

}  // namespace engine
