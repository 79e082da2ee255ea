#pragma once
// PhysicsLayers: the 32 named layers a node can be on (Node::Layer()) and the
// matrix of which layers collide. One table for the whole program, like a
// project's physics settings: the game names its layers at start-up.
//
// Built in, at the indices the game's design numbers its layers by: 0
// "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; and
// ours: 8 "Enemy". Every other
// index up to 31 is free for the game to name. Every pair collides until told
// otherwise. Queries take a layer mask: bit i set means layer i is included.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
  public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    static constexpr int kEnemy = 8;
    // What a query looks at when given no mask: everything but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    // Index of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    // Name of a layer, empty when unnamed or out of range.
    static const std::string& LayerToName(int layer);
    // Names a free or named layer. False (and an error line) when out of range.
    static bool SetLayerName(int layer, std::string name);
    // Mask of the named layers; unknown names are logged and ignored.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    static bool GetCollision(int a, int b);
    // Symmetric: sets (a, b) and (b, a).
    static void SetCollision(int a, int b, bool collide);
    // The layers that `layer` collides with, as a mask.
    static uint32_t CollisionMask(int layer);

    // Back to the built-in names and an all-colliding matrix (tests).
    static void Reset();
    // Bumped on every matrix change, so worlds know to re-filter contacts.
    static unsigned Version();
};

}  // namespace engine
