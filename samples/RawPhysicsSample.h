#pragma once
// The physics sample's bodies made straight in Box2D, with the engine's mass
// rule (density 1 spread, then scaled to the body's mass) and one static body
// per static shape, as the engine makes them. For benchmarks.
#include <memory>
#include <vector>

#include "samples/PhysicsSampleLayout.h"

class b2World;
class b2Body;
class b2Joint;

namespace engine::samples {

struct RawPhysicsSample {
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> bodies;  // by layout index; null for static ones
    std::vector<b2Joint*> breakable;
    std::vector<float> breakForces;
    SampleBomb bomb;
    int steps = 0;

    explicit RawPhysicsSample(const PhysicsSampleLayout& layout);
    ~RawPhysicsSample();
    // One step as the engine takes it: the bomb when due, Box2D's step, then
    // breaking overloaded joints.
    void Step();
};

}  // namespace engine::samples
