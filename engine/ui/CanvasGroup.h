#pragma once
// CanvasGroup: settings for a whole subtree of the UI. Groups nest: alphas
// multiply, and interactable / blocksRaycasts are off when any group above
// has them off.
//   alpha            multiplies the alpha of every graphic below
//   interactable     buttons and sliders below react to the pointer
//   blocksRaycasts   graphics below can be hit (off: the pointer goes through)
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
