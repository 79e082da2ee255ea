#pragma once
// AspectLayoutElementController: keeps a layout element's minimum size at an
// aspect (width / height) of its own rectangle: the height follows the width
// (WidthControlsHeight) or the width the height (HeightControlsWidth). It
// acts only when the rectangle's size has changed, so a layout that settles
// is left alone.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace game {

class AspectLayoutElementController : public engine::Component {
  public:
    enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2 };

    AspectMode aspect_mode = AspectMode::None;
    float aspect = 1.0f;
    glm::vec2 cacheSize{0.0f};

    void Update() override { RequestUpdate(); }
    void RequestUpdate();

  private:
    engine::Handle<engine::LayoutElement> cacheLayoutElement;
    engine::Handle<engine::RectTransform> cacheTransform;
    bool looked_ = false;
};

}  // namespace game
