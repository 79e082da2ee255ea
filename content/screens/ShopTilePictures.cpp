#include "content/screens/ShopTilePictures.h"

#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"

namespace content {
namespace {

// A colour no skin wears, keyed out after drawing.
constexpr unsigned kKey = 0xff00ff;
// Keyed-out pixels take the outline's ink, which rims every figure, so
// filtering at the edges blends towards the outline and not towards the key.
constexpr unsigned kRim = 0x37474f;
// Every model is framed alike, so the tiles show the skins at one scale: the
// tallest hats (about 1.25 units) fit, with the feet near the bottom edge.
constexpr float kFrameHalfHeight = 0.68f;
constexpr float kFrameCentreY = 0.6f;

}  // namespace

SkinTilePicture RenderSkinTilePicture(const engine::Node& model, int pixels) {
    engine::Scene scene("SkinTilePicture");
    engine::Node* eye = scene.CreateRoot("Camera");
    eye->SetLocalPosition({0.0f, kFrameCentreY, -10.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographicSize = kFrameHalfHeight;
    camera->backgroundColor = engine::ColorFromHex(kKey);
    engine::Node* copy = engine::Instantiate(model, scene);
    copy->SetLocalPosition(glm::vec3(0.0f));
    copy->SetActive(true);

    engine::SurfacePtr surface = engine::RenderToSurface(scene, pixels, pixels);
    if (!surface) return {};
    std::vector<unsigned char> picture(size_t(pixels) * pixels * 4);
    std::vector<unsigned char> silhouette(picture.size());
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const unsigned argb = engine::ReadPixel(surface.get(), x, y);
            const bool figure = (argb & 0xffffffu) != kKey;
            unsigned char* p = &picture[(size_t(y) * pixels + x) * 4];
            unsigned char* s = &silhouette[(size_t(y) * pixels + x) * 4];
            const unsigned rgb = figure ? argb : kRim;
            p[0] = (rgb >> 16) & 0xff;
            p[1] = (rgb >> 8) & 0xff;
            p[2] = rgb & 0xff;
            p[3] = figure ? 0xff : 0;
            s[0] = s[1] = s[2] = 0xff;
            s[3] = p[3];
        }
    }
    SkinTilePicture out;
    out.picture = engine::Texture::FromRGBA(pixels, pixels, picture.data());
    out.silhouette = engine::Texture::FromRGBA(pixels, pixels, silhouette.data());
    return out;
}

}  // namespace content
