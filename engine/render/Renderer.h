#pragma once
// Renderer: the base of every component that draws in the world (shapes,
// sprites, particles). DrawFrame collects the live renderers whose node layer
// the camera draws and draws them far to near: by sortingOrder first (lower
// first, 0 unless set), then by the distance of the node's origin along the
// view (farther first; depths within 1/4096 of a unit count as equal), then in
// tree order. Parts of one figure laid out at the same z therefore layer by
// tree order, and keep it when the figure is turned 180° about y.
//
// Materials: a renderer starts with a white material of its own. Copies made
// by Instantiate share their original's material (one material, many drops);
// GetMaterial() gives the renderer its own copy the first time it is called,
// so colouring one enemy doesn't colour them all. SharedMaterial() changes
// every renderer that shares it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class DrawContext;

class Renderer : public Component {
  public:
    Renderer() : material_(std::make_shared<Material>()), ownsMaterial_(true) {}
    Renderer(const Renderer& other)
        : Component(other),
          sortingOrder(other.sortingOrder),
          material_(other.material_),
          ownsMaterial_(false) {}

    int sortingOrder = 0;

    // The renderer's own material, copied from the shared one on first use.
    Material& GetMaterial();
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    // Null puts back a white material of the renderer's own.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Shorthands for GetMaterial().color.
    Color GetColor() const { return material_->color; }
    void SetColor(const Color& color) { GetMaterial().color = color; }

    // Draws this renderer through the camera of ctx. Called only while live.
    virtual void Draw(DrawContext& ctx) = 0;
    // Distance along the view used to sort; the node's origin by default.
    virtual float SortDepth(const DrawContext& ctx) const;

  private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
