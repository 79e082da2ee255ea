#include "content/scenes/StageBackdrop.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"

namespace content {
namespace {

using engine::Color;
using engine::ColorFromHex;
using engine::Node;
using engine::ShapeRenderer;
using glm::vec3;

ShapeRenderer* Part(Node* parent, const std::string& name, vec3 pos, Color color) {
    Node* n = parent->CreateChild(name);
    n->SetLocalPosition(pos);
    auto* s = n->AddComponent<ShapeRenderer>();
    s->SetColor(color);
    return s;
}

Color Mix(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

void Cloud(Node* sky, const std::string& name, vec3 at, float size) {
    Node* cloud = sky->CreateChild(name);
    cloud->SetLocalPosition(at);
    const Color white(1, 1, 1, 0.9f);
    Part(cloud, "Base", {0, 0, 0}, white)
        ->SetRoundedRect({2.2f * size, 0.55f * size}, 0.27f * size);
    Part(cloud, "PuffL", {-0.45f * size, 0.2f * size, 0}, white)->SetCircle(0.38f * size);
    Part(cloud, "PuffR", {0.35f * size, 0.28f * size, 0}, white)->SetCircle(0.48f * size);
}

}  // namespace

engine::Camera* BuildSky(Node* parent) {
    // The sky camera always sees the same two units of height, whatever the
    // map: the gradient fills any portrait screen.
    Node* camNode = parent->CreateChild("SkyCamera");
    camNode->SetLocalPosition({0, 0, -10});
    auto* camera = camNode->AddComponent<engine::Camera>();
    camera->orthographicSize = 1.0f;
    camera->depth = -1.0f;
    camera->cullingMask = 1u << kSkyLayer;
    camera->backgroundColor = ColorFromHex(0xe3f6ff);

    Node* sky = parent->CreateChild("Sky");
    sky->SetLocalPosition({0, 0, 10});
    const Color top = ColorFromHex(0x6ccaf5);
    const Color horizon = ColorFromHex(0xe3f6ff);
    constexpr int kBands = 24;
    for (int i = 0; i < kBands; ++i) {
        const float t = float(i) / float(kBands - 1);
        const float y = 1.0f - (float(i) + 0.5f) * (2.0f / kBands);
        // A hair taller than its share, so no seam shows between bands.
        Part(sky, "Band" + std::to_string(i), {0, y, 0}, Mix(top, horizon, t))
            ->SetRect({8.0f, 2.0f / kBands + 0.01f});
    }
    Cloud(sky, "Cloud1", {-0.45f, 0.7f, -0.1f}, 0.22f);
    Cloud(sky, "Cloud2", {0.5f, 0.45f, -0.1f}, 0.16f);
    Cloud(sky, "Cloud3", {-0.15f, 0.2f, -0.1f}, 0.12f);
    sky->SetLayerRecursively(kSkyLayer);
    return camera;
}

Node* BuildBgFront(Node* parent) {
    // Its origin is the bottom edge of the map's cells; the ground fills what
    // the camera shows below them and the hills stand behind the map.
    Node* front = parent->CreateChild("BgFront");
    front->SetLocalPosition({0, 0, 2});
    Part(front, "HillL", {-7.0f, -1.0f, 3}, ColorFromHex(0xa5d6a7))->SetCircle(5.5f);
    Part(front, "HillR", {8.0f, -2.0f, 3}, ColorFromHex(0x9ccc65))->SetCircle(7.0f);
    Part(front, "HillM", {1.5f, -3.0f, 3.5f}, ColorFromHex(0xc5e1a5))->SetCircle(7.5f);
    Part(front, "Soil", {0, -20.0f, 0}, ColorFromHex(0xc8935a))->SetRect({80.0f, 40.0f});
    Part(front, "Grass", {0, -0.2f, -0.01f}, ColorFromHex(0x7cb342))->SetRect({80.0f, 0.4f});
    Part(front, "GrassLip", {0, -0.42f, -0.01f}, ColorFromHex(0x558b2f))->SetRect({80.0f, 0.08f});
    // A few pebbles in the soil.
    const float pebbles[][3] = {{-3.5f, -1.6f, 0.22f}, {-0.8f, -2.6f, 0.16f}, {2.4f, -1.3f, 0.2f},
                                {4.6f, -3.2f, 0.26f},  {-5.2f, -3.8f, 0.18f}, {0.9f, -4.6f, 0.24f}};
    int i = 0;
    for (const auto& p : pebbles)
        Part(front, "Pebble" + std::to_string(++i), {p[0], p[1], -0.01f}, ColorFromHex(0xa47148))
            ->SetCircle(p[2]);
    return front;
}

}  // namespace content
