/*
 * Builds materials on the heap so that several renderers can share one instance.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(const Color& color, std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->texture = std::move(texture);
    return m;
}

}  // namespace engine
