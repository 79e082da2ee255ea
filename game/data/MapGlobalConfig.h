#pragma once
// MapGlobalConfig: the edge length of one map cell in world units. Cell
// (x, y) lies at world (x, y, 0) * MapSizeScale; the map builder, the player
// placement and the camera framing all use it.
namespace game {

struct MapGlobalConfig {
    static constexpr float MapSizeScale = 1.0f;
};

}  // namespace game
