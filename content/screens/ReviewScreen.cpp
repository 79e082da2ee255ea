/*
 * Builds the popup that asks the player for a store rating and puts the component that runs it on
 * the layer, after the nodes below it exist.
 */
#include "content/screens/ReviewScreen.h"

#include "content/screens/Look.h"
#include "game/ads/LayerReview.h"

namespace content {

using namespace look;

engine::Node* BuildReviewLayer(engine::Node* app) {
    engine::Node* layer = app->CreateChild("LayerReview");
    engine::Node* canvas = engine::UiFactory::CreateCanvas(layer, "Canvas", 600);
    engine::Node* size = Column(canvas, "Size");
    engine::Node* popup = Popup(size, "ReviewConfirm", "ReviewWindow", {900, 640});
    engine::Node* window = popup->FindChild("ReviewWindow");
    Label(window, "ReviewTitle", "Enjoying hoseplay?", 62, {0.5f, 1.0f}, {0, -100}, {820, 100},
          kInk, engine::TextAnchor::MiddleCenter, true);
    Label(window, "ReviewBody", "A rating in the store helps a lot!\nレビューで応援してね！", 42,
          {0.5f, 0.5f}, {0, 30}, {820, 160}, kMuted);
    // Both button names come from LayerReview's constants, so the screen and the component share
    // one spelling. Centred at -200 and 200 with a width of 340, the two buttons leave 60 units
    // between them.
    PlacedButton(window, game::LayerReview::kYesButton, "Rate it", kSun, {0.5f, 0.0f}, {-200, 70},
                 {340, 130});
    PlacedButton(window, game::LayerReview::kNoButton, "Not now", kMuted, {0.5f, 0.0f}, {200, 70},
                 {340, 130});
    layer->AddComponent<game::LayerReview>();
    return layer;
}

}  // namespace content
