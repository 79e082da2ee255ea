/*
 * Works out a column and row count from the children that take part, then writes anchors, size and
 * position into each one's RectTransform. GridSize serves both SetLayout and the size requests.
 * SetLayout stores the width it was given in lastWidth_, and MinHeight relies on it to know how
 * many rows a flexible grid wraps into.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool LaidOut(Node* child) {
    if (!child->ActiveSelf() || !child->GetComponent<RectTransform>()) return false;
    LayoutElement* e = child->GetComponent<LayoutElement>();
    return !(e && e->ignoreLayout);
}

}  // namespace

int GridLayoutGroup::CountLaidOut() const {
    int n = 0;
    for (int i = 0; i < GetNode()->ChildCount(); ++i) n += LaidOut(GetNode()->GetChild(i)) ? 1 : 0;
    return n;
}

glm::ivec2 GridLayoutGroup::GridSize(float width) const {
    int n = CountLaidOut();
    int cols = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cols = std::max(1, constraintCount);
            break;
        case Constraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up: 7 children in 2 rows need (7 + 1) / 2 = 4 columns.
            cols = std::max(1, (n + rows - 1) / rows);
            break;
        }
        case Constraint::Flexible: {
            // One extra spacing is added because n columns have only n - 1 gaps. Width 320, cells
            // 100 and spacing 10 give 330 / 110 = 3 columns. The small term below keeps an exact
            // fit from rounding down to 2.
            float inner = width - padding.left - padding.right + spacing.x;
            float step = cellSize.x + spacing.x;
            cols = step > 0 ? std::max(1, int(std::floor(inner / step + 1e-4f))) : 1;
            break;
        }
    }
    // Without this cap, two children in room for five would make a block five cells wide and be
    // aligned wrongly.
    if (constraint != Constraint::FixedRowCount) cols = std::min(cols, std::max(1, n));
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    return {cols, rows};
}

float GridLayoutGroup::MinWidth() const {
    // A flexible grid can shrink to one column, so it asks for no more than that.
    int cols = constraint == Constraint::Flexible ? 1 : GridSize(lastWidth_).x;
    return padding.left + padding.right + float(cols) * cellSize.x +
           float(std::max(0, cols - 1)) * spacing.x;
}

float GridLayoutGroup::MinHeight() const {
    // Before the first SetLayout the stored width is 0, which gives a flexible grid one column and
    // so its tallest request.
    int rows = GridSize(lastWidth_).y;
    return padding.top + padding.bottom + float(rows) * cellSize.y +
           float(std::max(0, rows - 1)) * spacing.y;
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
    const UiRect& r = self.Rect();
    lastWidth_ = r.Width();
    glm::ivec2 grid = GridSize(r.Width());
    if (grid.y == 0) return;
    glm::vec2 block{float(grid.x) * cellSize.x + float(grid.x - 1) * spacing.x,
                    float(grid.y) * cellSize.y + float(grid.y - 1) * spacing.y};
    glm::vec2 area{r.Width() - padding.left - padding.right,
                   r.Height() - padding.top - padding.bottom};
    // The anchor value is read as a 3 by 3 table: 5 gives column 2 and row 1, so align is {1,
    // 0.5}.
    int a = int(childAlignment);
    glm::vec2 align{float(a % 3) * 0.5f, float(a / 3) * 0.5f};  // y: 0 top .. 1 bottom
    // Offsets from the parent's upper-left corner, x right, y down.
    float startX = padding.left + (area.x - block.x) * align.x;
    // A block larger than the area gives a negative offset: centred, 300 in 200 starts 50 before
    // the padding edge.
    float startY = padding.top + (area.y - block.y) * align.y;
    int index = 0;
    Node* node = GetNode();
    for (int i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->GetChild(i);
        if (!LaidOut(child)) continue;
        auto* rt = child->GetComponent<RectTransform>();
        int col = index % grid.x, row = index / grid.x;
        // Counted apart from i, so skipped children leave no empty cell.
        ++index;
        // With both anchors on one point, sizeDelta is the child's full size.
        rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
        rt->sizeDelta = cellSize;
        float left = startX + float(col) * (cellSize.x + spacing.x);
        float top = startY + float(row) * (cellSize.y + spacing.y);
        // Moves from the cell's corner to the child's pivot and flips y, which points up here.
        // With top 110, cell height 100 and pivot.y 0.5, y is -160.
        rt->anchoredPosition = {left + rt->pivot.x * cellSize.x,
                                -(top + (1.0f - rt->pivot.y) * cellSize.y)};
    }
}

}  // namespace engine
