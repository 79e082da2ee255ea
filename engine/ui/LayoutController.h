#pragma once
// LayoutController: a component that places the RectTransforms below its
// node (a layout group) or parts of its own widget (a slider's fill). The
// layout pass calls SetLayout right after the node's own rectangle is known
// and before its children are laid out, so what it sets shows the same frame.
namespace engine {

class RectTransform;

class LayoutController {
  public:
    virtual ~LayoutController() = default;
    virtual void SetLayout(RectTransform& self) = 0;
};

}  // namespace engine
