#pragma once
// ClickDetector: an invisible click area. It draws nothing but takes pointer
// hits over its rectangle like any graphic, so a button can use it as its
// target without a visible image.
#include "engine/ui/Graphic.h"

namespace game {

class ClickDetector : public engine::Graphic {
  public:
    void PopulateMesh(engine::UiMesh&, const engine::UiDrawContext&) override {}
};

}  // namespace game
