/*
 * Turns anchors, pivots and sizes into screen rectangles in one recursive walk. LayoutCanvas seeds
 * a frame from the screen size, and LayoutNode resolves each node against its parent's frame, then
 * passes its own frame down. Group alpha and raycast blocking travel by value, so a branch can't
 * affect its siblings. Each visited RectTransform also keeps its results, its canvas and the
 * pass's stamp.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void WritePivotPosition(Node& node, glm::vec2 pivotScreen, glm::vec2 scale) {
    // A zero scale above makes the parent's transform singular; leave the pose.
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return;
    glm::vec3 now = node.Position();
    // Moves below a thousandth of a pixel are skipped, so an unchanged layout doesn't touch the
    // node. The z coordinate is carried over as it was.
    if (std::abs(now.x - pivotScreen.x) < 1e-3f && std::abs(now.y - pivotScreen.y) < 1e-3f) return;
    node.SetPosition({pivotScreen.x, pivotScreen.y, now.z});
}

}  // namespace

unsigned UiLayout::StampOf(const RectTransform& rt) {
    return rt.layoutStamp_;
}

void UiLayout::LayoutCanvas(Canvas& canvas, glm::vec2 screenSize, unsigned stamp,
                            std::vector<UiElement>& out) {
    Node* node = canvas.GetNode();
    float s = canvas.ScaleFactorFor(screenSize);
    canvas.scaleFactor_ = s;
    // Canvas units are pixels divided by the scale: a 1920x1080 screen at scale 1.5 gives a canvas
    // of 1280x720.
    canvas.canvasSize_ = screenSize / s;
    // The canvas itself spans the screen, its pivot at the bottom-left corner.
    Frame root{{{0.0f, 0.0f}, canvas.canvasSize_}, {0.0f, 0.0f}, {s, s}};
    if (auto* rt = node->GetComponent<RectTransform>()) {
        rt->rect_ = root.rect;
        rt->screenRect_ = {{0.0f, 0.0f}, screenSize};
        rt->screenPivot_ = {0.0f, 0.0f};
        rt->screenScale_ = {s, s};
        rt->canvas_ = &canvas;
        rt->layoutStamp_ = stamp;
    }
    float alpha = 1.0f;
    bool blocks = true;
    for (CanvasGroup* g : node->GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
    }
    for (Graphic* g : node->GetComponents<Graphic>())
        if (g->IsActiveAndEnabled()) out.push_back({g, alpha, blocks});
    for (int i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->GetChild(i);
        if (child->ActiveSelf()) LayoutNode(*child, root, canvas, alpha, blocks, stamp, out);
    }
}

void UiLayout::LayoutNode(Node& node, const Frame& parent, Canvas& canvas, float alpha, bool blocks,
                          unsigned stamp, std::vector<UiElement>& out) {
    Frame frame = parent;
    if (auto* rt = node.GetComponent<RectTransform>()) {
        glm::vec2 psize = parent.rect.Size();
        glm::vec2 aMin = parent.rect.min + rt->anchorMin * psize;
        glm::vec2 aMax = parent.rect.min + rt->anchorMax * psize;
        // With a parent spanning 0 to 1000, both anchors and the pivot at 0.5, sizeDelta 200 and
        // anchoredPosition 30, the size is 200, the pivot lands at 530 and rect_ runs from -100 to
        // 100. With anchors at 0 and 1, a sizeDelta of -40 gives 960.
        glm::vec2 size = (aMax - aMin) + rt->sizeDelta;
        glm::vec2 pivotPos = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
        rt->rect_ = {-rt->pivot * size, (glm::vec2(1.0f) - rt->pivot) * size};
        glm::vec2 localScale{node.LocalScale().x, node.LocalScale().y};
        rt->screenScale_ = parent.scale * localScale;
        rt->screenPivot_ = parent.pivotScreen + pivotPos * parent.scale;
        glm::vec2 a = rt->screenPivot_ + rt->rect_.min * rt->screenScale_;
        glm::vec2 b = rt->screenPivot_ + rt->rect_.max * rt->screenScale_;
        // A negative scale swaps the corners; min and max put them back in order.
        rt->screenRect_ = {glm::min(a, b), glm::max(a, b)};
        rt->canvas_ = &canvas;
        rt->layoutStamp_ = stamp;
        WritePivotPosition(node, rt->screenPivot_, parent.scale);
        // Controllers run once this rectangle is final and before the child loop, so what they set
        // on children is read in this same pass.
        for (auto& c : node.Components())
            if (c->IsActiveAndEnabled())
                if (auto* controller = dynamic_cast<LayoutController*>(c.get()))
                    controller->SetLayout(*rt);
        // A node without a RectTransform skips this and hands its parent's frame on unchanged.
        frame = {rt->rect_, rt->screenPivot_, rt->screenScale_};
    }
    for (CanvasGroup* g : node.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
    }
    // Graphics are listed before the children, which therefore draw on top.
    for (Graphic* g : node.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled()) out.push_back({g, alpha, blocks});
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.GetChild(i);
        if (child->ActiveSelf()) LayoutNode(*child, frame, canvas, alpha, blocks, stamp, out);
    }
}

}  // namespace engine
