#pragma once
// Image: a rectangle in a colour, or a sprite tinted by that colour.
//   cornerRadius      round corners, in the rectangle's own units (0: square)
//   preserveAspect    the sprite keeps its proportions, centred in the rectangle
//   type Filled       only fillAmount (0..1) of the rectangle is drawn, growing
//                     from fillOrigin along fillMethod (gauges, timers)
// Raycasts hit the whole rectangle, filled or not.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    enum class FillOrigin { Start = 0, End = 1 };

    Sprite sprite;
    float cornerRadius = 0.0f;
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.0f;

    void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) override;
};

}  // namespace engine
