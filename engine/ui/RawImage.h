#pragma once
// RawImage: a whole texture drawn through a uv rectangle (x, y, width,
// height in texture units, y up). A rectangle beyond 0..1 repeats the
// texture: uvRect (0, 0, 1, n) shows it n times from bottom to top.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RawImage : public Graphic {
  public:
    std::shared_ptr<Texture> texture;
    UiRect uvRect{{0.0f, 0.0f}, {1.0f, 1.0f}};

    // Sets uvRect from position and size, as the editor shows it.
    void SetUvRect(float x, float y, float width, float height) {
        uvRect = {{x, y}, {x + width, y + height}};
    }

    void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) override;
};

}  // namespace engine
