/*
 * Handles copy-on-first-use of materials and supplies the default sorting depth.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Node.h"
#include "engine/render/DrawContext.h"

namespace engine {

Material& Renderer::GetMaterial() {
    if (!ownsMaterial_) {
        material_ = material_->Clone();
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Ownership is decided before the move below empties the pointer; a null argument counts as
    // owned because a fresh material replaces it.
    ownsMaterial_ = !material;
    material_ = material ? std::move(material) : std::make_shared<Material>();
}

float Renderer::SortDepth(const DrawContext& ctx) const {
    return ctx.Depth(GetNode()->Position());
}

}  // namespace engine
