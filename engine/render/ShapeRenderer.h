#pragma once
// ShapeRenderer: a flat shape in its node's local xy plane, centred on
// `offset`, drawn under the node's full 3D transform (a node turned 180° about
// y shows its shape mirrored). Colour, texture and blending come from the
// material. All sizes are in local units.
//
//   Rect         size (width, height)
//   RoundedRect  size, cornerRadius (clamped to half the shorter side)
//   Circle       radius
//   Capsule      size: width, and height including the round ends; vertical
//   Polygon      points: a simple polygon (either winding, concave allowed)
//   Line         points: a polyline of lineWidth; loop closes it
//
// outlineWidth > 0 draws a border of that width in outlineColor inside the
// edge (not for lines). segments sets the smoothness of round parts; 0 picks
// it from the shape's size on screen.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Polygon.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ShapeType { Rect, RoundedRect, Circle, Capsule, Polygon, Line };

class ShapeRenderer : public Renderer {
  public:
    ShapeType shape = ShapeType::Rect;
    glm::vec2 size{1.0f, 1.0f};
    float radius = 0.5f;
    float cornerRadius = 0.1f;
    std::vector<glm::vec2> points;
    float lineWidth = 0.1f;
    bool loop = false;
    glm::vec2 offset{0.0f, 0.0f};
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    int segments = 0;

    // Set the shape and its measures in one call; they return *this.
    ShapeRenderer& SetRect(glm::vec2 size);
    ShapeRenderer& SetRoundedRect(glm::vec2 size, float cornerRadius);
    ShapeRenderer& SetCircle(float radius);
    ShapeRenderer& SetCapsule(glm::vec2 size);
    ShapeRenderer& SetPolygon(std::vector<glm::vec2> points);
    ShapeRenderer& SetLine(std::vector<glm::vec2> points, float width, bool loop = false);
    ShapeRenderer& SetOutline(float width, const Color& color);

    void Draw(DrawContext& ctx) override;

    // The outline loop and fill triangles of the current shape in local units,
    // with `segs` segments per full turn of round parts (tests and hit shapes).
    void BuildGeometry(int segs, std::vector<glm::vec2>& outline, std::vector<int>& fill) const;
};

}  // namespace engine
