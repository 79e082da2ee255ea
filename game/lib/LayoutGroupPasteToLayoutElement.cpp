/*
 * Mirrors a grid's computed sizes into a layout element, with the last copied values as the test
 * for change. Parallel arrays let one loop serve all the sizes, so now, last, into and copy must
 * list them in the same order.
 */
#include "game/lib/LayoutGroupPasteToLayoutElement.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/LayoutElement.h"

namespace game {

void LayoutGroupPasteToLayoutElement::Update() {
    engine::GridLayoutGroup* group = linkTarget.Get();
    if (!group) return;
    const float now[6] = {group->MinWidth(),       group->MinHeight(),
                          group->PreferredWidth(), group->PreferredHeight(),
                          group->FlexibleWidth(),  group->FlexibleHeight()};
    float* last[6] = {&last_minWidth,        &last_minHeight,     &last_preferredWidth,
                      &last_preferredHeight, &last_flexibleWidth, &last_flexibleHeight};
    bool moved = false;
    // The comparison is with the last copy, not the last frame, so slow drift still adds up: from
    // 10, a step to 10.0006 is ignored, but 10.0012 triggers a copy.
    for (int i = 0; i < 6; ++i) moved = moved || std::abs(now[i] - *last[i]) > TOLERANCE;
    if (!moved) return;

    if (auto* element = GetNode()->GetComponent<engine::LayoutElement>()) {
        float* into[6] = {&element->minWidth,       &element->minHeight,
                          &element->preferredWidth, &element->preferredHeight,
                          &element->flexibleWidth,  &element->flexibleHeight};
        const bool copy[6] = {minWidth,        minHeight,     preferredWidth,
                              preferredHeight, flexibleWidth, flexibleHeight};
        for (int i = 0; i < 6; ++i)
            if (copy[i]) *into[i] = now[i];
    }
    // Runs even when no layout element was found or a size's flag is off, so an element or flag
    // added later waits for the next change in size.
    for (int i = 0; i < 6; ++i) *last[i] = now[i];
}

}  // namespace game
