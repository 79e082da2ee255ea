#pragma once
// The review question layer, "LayerReview", below the app root.
#include "engine/core/Node.h"

namespace content {

engine::Node* BuildReviewLayer(engine::Node* app);

}  // namespace content
