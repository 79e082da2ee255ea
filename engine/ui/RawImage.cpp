#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

void RawImage::PopulateMesh(UiMesh& mesh, const UiDrawContext& context) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    // Without a texture a raw image still fills its rectangle with its colour,
    // so it can stand as a flat panel, or hold the place of a picture that is
    // still downloading.
    mesh.AddQuad(rt->ScreenRect(), DrawColor(context), texture, texture ? uvRect : UiMesh::kFullUv);
}

}  // namespace engine
