#include "samples/PhysicsSampleLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsLayers.h"

namespace engine::samples {
namespace {

using Kind = SampleShape::Kind;
using Type = SampleBody::Type;

SampleShape Box(glm::vec2 size, glm::vec2 offset = {0, 0}, float friction = 0.4f) {
    SampleShape s;
    s.kind = Kind::Box;
    s.size = size;
    s.offset = offset;
    s.friction = friction;
    return s;
}

SampleShape Circle(float radius, float friction = 0.4f, float bounciness = 0.0f) {
    SampleShape s;
    s.kind = Kind::Circle;
    s.size = glm::vec2(radius);
    s.friction = friction;
    s.bounciness = bounciness;
    return s;
}

int Add(PhysicsSampleLayout& l, SampleBody b) {
    l.bodies.push_back(std::move(b));
    return int(l.bodies.size()) - 1;
}

SampleBody Body(std::string name, std::string group, Type type, glm::vec2 pos, float mass,
                std::vector<SampleShape> shapes, int layer = PhysicsLayers::kDefault) {
    SampleBody b;
    b.name = std::move(name);
    b.group = std::move(group);
    b.type = type;
    b.position = pos;
    b.mass = mass;
    b.shapes = std::move(shapes);
    b.layer = layer;
    return b;
}

void Hinge(PhysicsSampleLayout& l, int body, int connected, glm::vec2 anchor, float lower,
           float upper, float breakForce = 0.0f) {
    SampleJoint j;
    j.body = body;
    j.connected = connected;
    j.anchor = anchor;
    j.useLimits = lower < upper;
    j.lower = lower;
    j.upper = upper;
    j.breakForce = breakForce;
    l.joints.push_back(j);
}

// An 11-body figure standing with its feet at `foot`.
void AddRagdoll(PhysicsSampleLayout& l, const std::string& group, glm::vec2 foot) {
    const int enemy = PhysicsLayers::kEnemy;
    auto part = [&](const char* name, glm::vec2 at, float mass, SampleShape shape) {
        return Add(l, Body(name, group, Type::Dynamic, foot + at, mass, {shape}, enemy));
    };
    int pelvis = part("Pelvis", {0, 1.0f}, 1.5f, Box({0.36f, 0.24f}));
    int torso = part("Torso", {0, 1.4f}, 2.0f, Box({0.4f, 0.52f}));
    int head = part("Head", {0, 1.83f}, 0.8f, Circle(0.15f));
    int upperArmL = part("UpperArmL", {-0.28f, 1.45f}, 0.4f, Box({0.12f, 0.34f}));
    int lowerArmL = part("LowerArmL", {-0.28f, 1.1f}, 0.3f, Box({0.1f, 0.32f}));
    int upperArmR = part("UpperArmR", {0.28f, 1.45f}, 0.4f, Box({0.12f, 0.34f}));
    int lowerArmR = part("LowerArmR", {0.28f, 1.1f}, 0.3f, Box({0.1f, 0.32f}));
    int upperLegL = part("UpperLegL", {-0.1f, 0.66f}, 0.8f, Box({0.15f, 0.4f}));
    int lowerLegL = part("LowerLegL", {-0.1f, 0.24f}, 0.6f, Box({0.13f, 0.4f}));
    int upperLegR = part("UpperLegR", {0.1f, 0.66f}, 0.8f, Box({0.15f, 0.4f}));
    int lowerLegR = part("LowerLegR", {0.1f, 0.24f}, 0.6f, Box({0.13f, 0.4f}));
    Hinge(l, torso, pelvis, foot + glm::vec2(0, 1.12f), -30, 30);
    Hinge(l, head, torso, foot + glm::vec2(0, 1.68f), -40, 40);
    Hinge(l, upperArmL, torso, foot + glm::vec2(-0.28f, 1.61f), -120, 120);
    Hinge(l, lowerArmL, upperArmL, foot + glm::vec2(-0.28f, 1.27f), -140, 0);
    Hinge(l, upperArmR, torso, foot + glm::vec2(0.28f, 1.61f), -120, 120);
    Hinge(l, lowerArmR, upperArmR, foot + glm::vec2(0.28f, 1.27f), 0, 140);
    Hinge(l, upperLegL, pelvis, foot + glm::vec2(-0.1f, 0.86f), -90, 30);
    Hinge(l, lowerLegL, upperLegL, foot + glm::vec2(-0.1f, 0.45f), 0, 130);
    Hinge(l, upperLegR, pelvis, foot + glm::vec2(0.1f, 0.86f), -90, 30);
    Hinge(l, lowerLegR, upperLegR, foot + glm::vec2(0.1f, 0.45f), 0, 130);
}

}  // namespace

PhysicsSampleLayout MakePhysicsSampleLayout(const PhysicsSampleOptions& options) {
    PhysicsSampleLayout l;
    // The cup sits in the middle and is sized to the circles: they start as a
    // loose block inside it, a little above its floor, and settle. (A block
    // dropped from high up makes every circle's predicted bounds huge and
    // Box2D's pair search crawl; a pour in the game is a thin stream.)
    const float r = options.circleRadius, spacing = 2.1f * r;
    const int columns = std::max(24, int(std::ceil(1.2f * std::sqrt(float(options.circles)))));
    const int rows = (options.circles + columns - 1) / columns;
    const float inner = spacing * float(columns) + 0.2f;
    const float height = std::max(6.0f, spacing * float(rows) + 1.0f);
    const float wallX = 0.5f * inner + 0.2f;
    const float left = -wallX - 0.2f, right = wallX + 0.2f;  // the cup's outer edges
    const float halfFloor = wallX + 12.0f;

    // Floor and walls.
    Add(l, Body("Floor", "World", Type::Static, {0, -0.5f}, 0, {Box({2 * halfFloor, 1})}));
    Add(l, Body("WallL", "World", Type::Static, {-halfFloor - 0.5f, 15}, 0, {Box({1, 32})}));
    Add(l, Body("WallR", "World", Type::Static, {halfFloor + 0.5f, 15}, 0, {Box({1, 32})}));

    // Stack of boxes left of the cup, and the bomb at its foot.
    const float stackX = left - 6.0f;
    for (int i = 0; i < 8; ++i)
        Add(l, Body("Box" + std::to_string(i), "Stack", Type::Dynamic,
                    {stackX, 0.41f + 0.81f * float(i)}, 1.0f, {Box({0.8f, 0.8f})}));
    l.bomb.centre = {stackX + 1.4f, 0.6f};

    // Ragdolls, standing in rows right of the cup.
    for (int i = 0; i < options.ragdolls; ++i)
        AddRagdoll(l, "Ragdoll" + std::to_string(i),
                   {right + 2.5f + 1.4f * float(i % 6), 0.01f + 2.2f * float(i / 6)});

    // Chain from a fixed point between the stack and the cup: links, a level
    // tray, and a crate dropped on it.
    const glm::vec2 top{left - 2.5f, 15.0f};
    const int links = 8;
    const float linkLength = 0.5f;
    int previous = -1;
    for (int i = 0; i < links; ++i) {
        glm::vec2 centre = top - glm::vec2(0, linkLength * (float(i) + 0.5f));
        int link = Add(l, Body("Link" + std::to_string(i), "Chain", Type::Dynamic, centre, 0.5f,
                               {Box({0.12f, linkLength})}));
        // The fourth link's upper joint is the weak one: it holds the resting
        // load (about 330 N) but not the crate's landing.
        Hinge(l, link, previous, top - glm::vec2(0, linkLength * float(i)), 0, 0,
              i == 4 ? 500.0f : 0.0f);
        previous = link;
    }
    glm::vec2 bottom = top - glm::vec2(0, linkLength * float(links));
    int platform = Add(l, Body("Platform", "Chain", Type::Dynamic, bottom - glm::vec2(0, 0.1f),
                               2.0f, {Box({1.6f, 0.2f})}));
    l.bodies[size_t(platform)].freezeRotation = true;  // a level tray: the crate stays on it
    Hinge(l, platform, previous, bottom, 0, 0);
    // Beside the chain, over one end of the tray.
    Add(l, Body("Crate", "Chain", Type::Dynamic, bottom + glm::vec2(0.45f, 3.0f), 30.0f,
                {Box({0.6f, 0.6f})}));

    Add(l, Body("CupBottom", "Cup", Type::Static, {0, 0.2f}, 0, {Box({inner + 0.8f, 0.4f})}));
    Add(l, Body("CupWallL", "Cup", Type::Static, {-wallX, 0.2f + 0.5f * height}, 0,
                {Box({0.4f, height})}));
    Add(l, Body("CupWallR", "Cup", Type::Static, {wallX, 0.2f + 0.5f * height}, 0,
                {Box({0.4f, height})}));
    for (int i = 0; i < options.circles; ++i) {
        int row = i / columns, col = i % columns;
        glm::vec2 at{
            -0.5f * spacing * float(columns - 1) + spacing * float(col) + 0.01f * float(row % 3),
            0.4f + r + 0.1f + spacing * float(row)};
        Add(l, Body("Drop" + std::to_string(i), "Drops", Type::Dynamic, at, 0.05f,
                    {Circle(r, 0.2f, 0.1f)}, PhysicsLayers::kWater));
    }
    return l;
}

}  // namespace engine::samples
