/*
 * Keeps one program-wide table of layer names and a collision matrix with a 32-bit row per layer.
 * Matrix edits raise a version number. When a PhysicsWorld syncs, it compares that number with the
 * one it last saw and, if they differ, copies the rows and re-filters its fixtures.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct LayerTable {
    std::array<std::string, PhysicsLayers::kCount> names;
    std::array<uint32_t, PhysicsLayers::kCount> collides;
    unsigned version = 0;

    LayerTable() { Reset(); }
    void Reset() {
        for (auto& n : names) n.clear();
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        names[8] = "Enemy";
        collides.fill(PhysicsLayers::kAllLayers);
        // Counts on instead of restarting, so a world that has already read the table notices the
        // reset.
        version++;
    }
};

LayerTable& Table() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static LayerTable table;
    return table;
}

bool InRange(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    auto& names = Table().names;
    for (int i = 0; i < kCount; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) {
    // Returned by reference, so the fallback must outlive the call.
    static const std::string empty;
    return InRange(layer) ? Table().names[size_t(layer)] : empty;
}

bool PhysicsLayers::SetLayerName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Error("PhysicsLayers::SetLayerName: layer " + std::to_string(layer) +
                   " is out of range");
        return false;
    }
    Table().names[size_t(layer)] = std::move(name);
    return true;
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("PhysicsLayers::GetMask: no layer named '" + std::string(name) + "'");
            continue;
        }
        // "Water" (4) and "UI" (5) give 16 | 32 = 48.
        mask |= 1u << layer;
    }
    return mask;
}

bool PhysicsLayers::GetCollision(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    return (Table().collides[size_t(a)] >> b) & 1u;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("PhysicsLayers::SetCollision: layer out of range");
        return;
    }
    auto& t = Table();
    if (collide) {
        // Both rows change together to keep the matrix symmetric: for layers 4 and 8, row 4 gains
        // bit 8 and row 8 gains bit 4.
        t.collides[size_t(a)] |= 1u << b;
        t.collides[size_t(b)] |= 1u << a;
    } else {
        t.collides[size_t(a)] &= ~(1u << b);
        t.collides[size_t(b)] &= ~(1u << a);
    }
    t.version++;
}

uint32_t PhysicsLayers::CollisionMask(int layer) {
    return InRange(layer) ? Table().collides[size_t(layer)] : 0;
}

void PhysicsLayers::Reset() {
    Table().Reset();
}

unsigned PhysicsLayers::Version() {
    return Table().version;
}

}  // namespace engine
