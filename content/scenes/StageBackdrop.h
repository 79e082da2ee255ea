#pragma once
// What the stage is played in front of: a sky gradient with a few clouds,
// drawn by a camera of its own behind the map's, and the front background
// under the map (the ground, with soft hills behind the blocks), which
// StageBackground keeps under whatever map is built.
namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace content {

// The node layer only the sky camera draws.
constexpr int kSkyLayer = 30;

// "SkyCamera" and "Sky" under `parent`; returns the sky camera.
engine::Camera* BuildSky(engine::Node* parent);
// "BgFront" under `parent`, placed by StageBackground; returns it.
engine::Node* BuildBgFront(engine::Node* parent);

}  // namespace content
