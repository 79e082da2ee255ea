#pragma once
// The physics sample as plain data: bodies, shapes and joints. One layout,
// two builders: PhysicsSample makes nodes and components of it, RawPhysics-
// Sample makes the same bodies straight in Box2D, so benchmarks can set the
// engine's step beside raw Box2D's on identical work.
//
// The scene: a walled floor; a cup in the middle that `circles` small circles
// settle into; left of it a stack of boxes and a bomb that goes off at its
// foot; a chain of hinged links from a fixed point holding a tray, on which a
// heavy crate lands and breaks the weak link; and right of the cup ragdolls
// of 11 bodies joined by limited hinges.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::samples {

struct SampleShape {
    enum class Kind { Box, Circle } kind = Kind::Box;
    glm::vec2 size{1.0f};  // box size; circle: size.x is the radius
    glm::vec2 offset{0.0f};
    float friction = 0.4f;
    float bounciness = 0.0f;
};

struct SampleBody {
    enum class Type { Static, Dynamic } type = Type::Dynamic;
    std::string name;
    std::string group;  // name of the root node it goes under (empty: a root itself)
    glm::vec2 position{0.0f};
    float angle = 0.0f;  // degrees
    float mass = 1.0f;
    int layer = 0;
    bool freezeRotation = false;
    std::vector<SampleShape> shapes;
};

struct SampleJoint {
    int body = -1;           // index into bodies: the body the joint is on
    int connected = -1;      // index, or -1 for the world
    glm::vec2 anchor{0.0f};  // world point
    bool useLimits = false;
    float lower = 0.0f, upper = 0.0f;  // degrees
    float breakForce = 0.0f;           // 0: unbreakable
};

// Blasts dynamic bodies on the Default and Enemy layers (not the drops).
struct SampleBomb {
    int step = 150;
    glm::vec2 centre{0.0f};  // at the foot of the stack, on its right
    float radius = 5.0f;
    float impulse = 25.0f;  // newton-seconds at the centre, falling off linearly
};

struct PhysicsSampleOptions {
    int circles = 500;
    int ragdolls = 1;
    float circleRadius = 0.15f;  // the game's drop radius
};

struct PhysicsSampleLayout {
    std::vector<SampleBody> bodies;
    std::vector<SampleJoint> joints;
    SampleBomb bomb;
};

PhysicsSampleLayout MakePhysicsSampleLayout(const PhysicsSampleOptions& options = {});

// Gravity, step and solver settings both builders use.
constexpr float kSampleStep = 0.02f;
constexpr int kSampleVelocityIterations = 8;
constexpr int kSamplePositionIterations = 3;

}  // namespace engine::samples
