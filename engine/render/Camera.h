#pragma once
// Camera: an orthographic view of the scene from its node. It looks along its
// node's forward (+z when unrotated), so a smaller z is nearer and drawn later;
// x goes right and y up on screen.
//
// Screen points are pixels with the origin at the bottom-left and y up (as
// Input reports them); their z is the distance in front of the camera along
// its forward. Viewport points are (0, 0) at the viewport's bottom-left and
// (1, 1) at its top-right.
//
// DrawFrame draws every enabled camera of the scene, lowest depth first (tree
// order among equals), each into its viewport rect.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Scene;

enum class CameraClearFlags {
    SolidColor,  // fill the viewport with backgroundColor first
    Nothing,     // draw over what earlier cameras left (an overlay camera)
};

// Normalised rect: x, y of the bottom-left corner, then width and height.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
  public:
    float orthographicSize = 5.0f;  // half the view's height in world units
    Color backgroundColor = ColorFromHex(0x8fd3f4);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0.0f;  // draw order: lower first
    ViewportRect rect;
    uint32_t cullingMask = 0xffffffffu;  // bit n draws nodes of layer n
    // Renderers whose node lies nearer than this or farther than that (along
    // the view direction) are not drawn.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // ---- sizes, for the screen (Screen::Width x Screen::Height) ---------------
    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const;  // viewport width / height

    // ---- conversions (screen = Screen's pixels) ---------------------------------
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    // ---- the same for any target size (what DrawFrame uses) ----------------------
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, float targetW, float targetH) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, float targetW, float targetH) const;
    // World to camera space: x right, y up, z distance along the view.
    glm::mat4 WorldToCameraMatrix() const;

    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u;
    }

    // The first enabled camera tagged "MainCamera" in the current scene, or null.
    static Camera* Main();
    // Enabled cameras of a scene in drawing order.
    static std::vector<Camera*> AllCameras(Scene& scene);
};

}  // namespace engine
