#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

void RawImage::PopulateMesh(UiMesh& mesh, const UiDrawContext& context) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    // Without a texture a raw image is a plain colour, as in mature engines.
    mesh.AddQuad(rt->ScreenRect(), DrawColor(context), texture, texture ? uvRect : UiMesh::kFullUv);
}

}  // namespace engine
