/*
 * Converts points between world, screen and viewport space for an orthographic camera, and finds
 * the cameras of a scene. World and screen meet in camera space, which comes from the node's
 * position and rotation; the viewport conversions go through screen pixels. The overloads without
 * a target size use the current Screen size. In all of them z is the distance along the view and
 * is never scaled by the zoom.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"

namespace engine {

float Camera::PixelWidth() const {
    return rect.width * float(Screen::Width());
}
float Camera::PixelHeight() const {
    return rect.height * float(Screen::Height());
}
float Camera::Aspect() const {
    float h = PixelHeight();
    // A zero-height viewport reports 1 instead of dividing by zero.
    return h > 0 ? PixelWidth() / h : 1.0f;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    // The camera's scale never changes what it sees: only position and rotation.
    const Node* n = GetNode();
    glm::mat4 camToWorld =
        glm::translate(glm::mat4(1.0f), n->Position()) * glm::mat4_cast(n->Rotation());
    return glm::inverse(camToWorld);
}

// Camera space (x right, y up, z along the view) <-> screen pixels, bottom-left origin:
//   sx = vpX + (x / halfW + 1) / 2 * vpW,   halfW = orthographicSize * vpW / vpH
//   sy = vpY + (y / halfH + 1) / 2 * vpH,   halfH = orthographicSize
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, float tw, float th) const {
    glm::vec3 c = glm::vec3(WorldToCameraMatrix() * glm::vec4(world, 1.0f));
    const float vpX = rect.x * tw, vpY = rect.y * th, vpW = rect.width * tw, vpH = rect.height * th;
    // The floor keeps a zero or negative size from dividing by zero or flipping the picture.
    const float halfH = std::max(orthographicSize, 1e-6f);
    const float halfW = vpH > 0 ? halfH * vpW / vpH : halfH;
    // With size 5 on a full 1920x1080 target, halfH is 5 and halfW about 8.89, so the camera-space
    // point (0, 5) lands at pixel (960, 1080), the middle of the top edge.
    return {vpX + (c.x / halfW + 1.0f) * 0.5f * vpW, vpY + (c.y / halfH + 1.0f) * 0.5f * vpH, c.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s, float tw, float th) const {
    const float vpX = rect.x * tw, vpY = rect.y * th, vpW = rect.width * tw, vpH = rect.height * th;
    const float halfH = std::max(orthographicSize, 1e-6f);
    const float halfW = vpH > 0 ? halfH * vpW / vpH : halfH;
    // Undoes WorldToScreenPoint step by step, so both must use the same halfW and halfH. s.z is
    // taken as the depth in front of the camera; a viewport without width or height yields the
    // centre of that axis.
    glm::vec3 c{vpW > 0 ? ((s.x - vpX) / vpW * 2.0f - 1.0f) * halfW : 0.0f,
                vpH > 0 ? ((s.y - vpY) / vpH * 2.0f - 1.0f) * halfH : 0.0f, s.z};
    return glm::vec3(glm::inverse(WorldToCameraMatrix()) * glm::vec4(c, 1.0f));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, float(Screen::Width()), float(Screen::Height()));
}
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ScreenToWorldPoint(screen, float(Screen::Width()), float(Screen::Height()));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const float vpW = PixelWidth(), vpH = PixelHeight();
    const float vpX = rect.x * float(Screen::Width()), vpY = rect.y * float(Screen::Height());
    return {vpW > 0 ? (s.x - vpX) / vpW : 0.0f, vpH > 0 ? (s.y - vpY) / vpH : 0.0f, s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    // With rect.x and rect.width both 0.5 on a 1000-pixel-wide screen, a viewport x of 0.5 gives
    // 500 + 0.5 * 500 = 750.
    return {rect.x * float(Screen::Width()) + v.x * PixelWidth(),
            rect.y * float(Screen::Height()) + v.y * PixelHeight(), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(v));
}
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& w) const {
    return ScreenToViewportPoint(WorldToScreenPoint(w));
}

std::vector<Camera*> Camera::AllCameras(Scene& scene) {
    std::vector<Camera*> cams;
    scene.Walk([&](Node& n) {
        // The scene root is exempt from the active check, so the walk gets past it whatever its
        // own state is.
        if (!n.ActiveInHierarchy() && &n != scene.SceneRoot()) return false;
        for (Camera* c : n.GetComponents<Camera>())
            if (c->IsActiveAndEnabled()) cams.push_back(c);
        return true;
    });
    // Sorts by ascending depth; being stable, it leaves cameras of equal depth in the order the
    // walk found them.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

Camera* Camera::Main() {
    Scene* scene = SceneManager::Current();
    if (!scene) return nullptr;
    // When several active cameras carry the tag, the one with the lowest depth wins. The list is
    // rebuilt on each call, and the result is null without a scene or a tagged camera.
    for (Camera* c : AllCameras(*scene))
        if (c->GetNode()->CompareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace engine
