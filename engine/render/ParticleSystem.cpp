/*
 * Simulates particles on the CPU and hands them to the draw context one by one. Update starts a
 * pending Play and then calls Simulate, which ages, moves and removes particles before emitting
 * new ones through Emit and EmitOne; Draw only reads the result. playing_ lasts until emission has
 * ended and the last particle is gone, while emitting_ covers just the part that makes new ones.
 * Random values are drawn in a fixed order, so reordering the draws changes what a given seed
 * produces.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Seeds for systems without their own: a fixed sequence, so the n-th system
// made in a run always gets the same one.
uint64_t NextAutoSeed() {
    static uint64_t counter = 0;
    // The counter is raised first and the multiplier is odd, so the seed is not 0 until the 64-bit
    // counter itself wraps.
    return 0x9e3779b97f4a7c15ull * ++counter;
}

// Holds the end values outside the keyed range and interpolates between neighbours inside it:
// values 1 at time 0 and 0 at time 1 give 0.75 at t = 0.25. Two keys at the same time make a step,
// with the first one's value at that exact time and the second one's just after.
template <class Key, class Value, class Get>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1.0f;
            return get(a) + (get(b) - get(a)) * u;
        }
    }
    return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    return EvaluateKeys(keys, t, Color::White(), [](const Key& k) { return k.color; });
}

float Curve::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.0f, [](const Key& k) { return k.value; });
}

ParticleSystem::ParticleSystem() {
    Reseed();
}

ParticleSystem::ParticleSystem(const ParticleSystem& other) = default;

void ParticleSystem::Reseed() {
    random_.Seed(randomSeed != 0 ? randomSeed : NextAutoSeed());
}

void ParticleSystem::OnAttached() {
    // A copy gets its own sequence, or every pooled splash would look the same.
    if (randomSeed == 0) Reseed();
}

void ParticleSystem::OnEnable() {
    // Started on the first Update rather than here: code that builds an effect
    // sets its fields after AddComponent, and they must count.
    if (playOnAwake) {
        Clear();
        pendingPlay_ = true;
    }
}

void ParticleSystem::Play() {
    pendingPlay_ = false;
    if (randomSeed != 0) random_.Seed(randomSeed);
    playing_ = true;
    emitting_ = true;
    // Living particles are kept on a restart; only the clock, the emission remainder and the burst
    // counts begin again.
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    burstCyclesDone_.assign(bursts.size(), 0);
    // Bursts due at time 0 go out with the first frame, not a frame late.
    Simulate(0.0f);
}

void ParticleSystem::Stop() {
    pendingPlay_ = false;
    // playing_ stays set here; Simulate clears it once no particles remain.
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Particles over the cap are dropped, not queued, because Simulate has already taken them off
    // its debt.
    if (int(particles_.size()) >= maxParticles) return;
    Particle p;
    float dirDeg = shape == ParticleShape::Cone
                       ? coneDirection + random_.Range(-shapeAngle, shapeAngle)
                       : random_.Range(0.0f, arc);
    float a = glm::radians(dirDeg);
    glm::vec3 dir(std::cos(a), std::sin(a), 0.0f);
    // The square root spreads starts evenly over the disc's area: a draw of 0.25 lands at half the
    // radius, which encloses a quarter of the area.
    float along = shapeRadius > 0 ? shapeRadius * std::sqrt(random_.Value()) : 0.0f;
    float side = shapeRadius > 0 ? random_.Range(0.0f, 2.0f * 3.14159265f) : 0.0f;
    glm::vec3 pos = glm::vec3(std::cos(side), std::sin(side), 0.0f) * along;
    float speed = startSpeed.Sample(random_);
    // The floor keeps the age / lifetime division in Draw away from zero.
    p.lifetime = std::max(startLifetime.Sample(random_), 1e-3f);
    p.startSize = startSize.Sample(random_);
    p.rotation = startRotation.Sample(random_);
    p.rotationSpeed = rotationSpeed.Sample(random_);
    p.startColor =
        randomStartColor ? LerpColor(startColor, startColorB, random_.Value()) : startColor;
    if (simulationSpace == ParticleSpace::World) {
        const Node* n = GetNode();
        p.position = n->TransformPoint(pos);
        p.velocity = n->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(dt, 0.0f);
    // Age and move what exists first, so particles born this step start at the
    // emitter rather than a step ahead of it.
    glm::vec3 g = gravity * gravityModifier;
    // Local velocities are in node space, so world gravity is turned into that space before it is
    // added.
    if (simulationSpace == ParticleSpace::Local && GetNode())
        g = GetNode()->InverseTransformDirection(g);
    // With drag 2 and dt 0.1 a particle keeps 0.8 of its velocity; the floor at 0 stops a long
    // step from reversing it.
    const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles for this step's
    // births.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    // Returning only now lets particles made by Emit on a stopped system still move and die.
    if (!playing_) return;
    if (burstCyclesDone_.size() != bursts.size()) burstCyclesDone_.resize(bursts.size(), 0);
    if (emitting_) {
        const float to = time_ + dt;
        // The fraction carries over between steps: at 10 per second and dt 0.25 the debt is 2.5,
        // so 2 go out and 0.5 stays, and the next step sends 3.
        emitDebt_ += rateOverTime * dt;
        int n = int(emitDebt_);
        emitDebt_ -= float(n);
        Emit(n);
        for (size_t i = 0; i < bursts.size(); ++i) {
            const ParticleBurst& b = bursts[i];
            // One long step may owe several cycles: time 0.5 and interval 0.1 with a step ending
            // at 0.65 sends the cycles due at 0.5 and 0.6. The count kept per burst stops any from
            // going out twice.
            while (burstCyclesDone_[i] < std::max(b.cycles, 1)) {
                float at = b.time + float(burstCyclesDone_[i]) * b.interval;
                // A burst is due once playback reaches its time (time 0: on Play).
                if (at > to) break;
                Emit(b.minCount >= b.maxCount ? b.minCount
                                              : random_.Range(b.minCount, b.maxCount + 1));
                burstCyclesDone_[i]++;
            }
        }
        time_ = to;
        // A little slack: sixty float steps of 1/60 fall just short of 1.
        if (time_ >= duration - 1e-5f) {
            if (looping && duration > 0) {
                // Overshoot is kept so the loop holds its pace: 1.05 with duration 1 resumes at
                // 0.05, while a time just short of the end restarts at 0.
                time_ = time_ < duration ? 0.0f : std::fmod(time_, duration);
                burstCyclesDone_.assign(bursts.size(), 0);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::Local && GetNode()
               ? GetNode()->TransformPoint(p.position)
               : p.position;
}

void ParticleSystem::Update() {
    // PendingPlay also checks playOnAwake, so clearing that field after the component is added
    // cancels the automatic start.
    if (PendingPlay()) Play();
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Draw(DrawContext& ctx) {
    const Material& m = *SharedMaterial();
    const Color tint = m.FinalColor();
    Texture* tex = m.texture.get();
    const Node* n = GetNode();
    const bool local = simulationSpace == ParticleSpace::Local;
    const glm::vec3 s = glm::abs(n->LossyScale());
    // World-space sizes are used as they are; local ones grow with the larger of the node's x and
    // y scales.
    const float localScale = local ? std::max(s.x, s.y) : 1.0f;
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.startSize * sizeOverLifetime.Evaluate(t) * localScale;
        Color c = p.startColor * colorOverLifetime.Evaluate(t) * tint;
        if (size <= 0.0f || c.a <= 0.0f) continue;
        glm::vec3 world = WorldPosition(p);
        if (renderMode == ParticleRenderMode::Texture && tex)
            ctx.Sprite(world, size, p.rotation, c, m.blend, tex);
        else
            ctx.Disc(world, 0.5f * size, c, m.blend);
    }
}

}  // namespace engine
