/*
 * Keeps a list of bars matched to the factory's fires by index. Only a change in the count
 * triggers a rebuild, so a new set of the same size reuses the old bars, which simply take the new
 * values.
 */
#include "game/stage/FireHpUI.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "game/stage/map/CanAttackObjectFactory.h"

namespace game {

void FireHpUI::Update() {
    if (!factory) return;
    const auto& fires = factory->CanAttackObjects();
    if (fireData.size() != fires.size()) {
        for (FireData& bar : fireData)
            if (engine::Node* n = bar.Body.Get()) engine::DestroyImmediate(n);
        fireData.clear();
        if (hpResource && listParent) {
            for (size_t i = 0; i < fires.size(); ++i) {
                engine::Node* bar = engine::Instantiate(*hpResource, listParent.Get());
                bar->SetActive(true);
                fireData.push_back({bar, bar->GetComponentInChildren<engine::Slider>(true)});
            }
        }
    }
    // Each slider gets a fraction: 30 points left of 120 give 0.25. A full value of zero gives 0
    // rather than a division by zero.
    const float full = float(factory->objectHp);
    for (size_t i = 0; i < fireData.size() && i < fires.size(); ++i)
        if (engine::Slider* slider = fireData[i].HpSlider.Get())
            slider->SetValue(full > 0.0f ? fires[i].ObjectHP / full : 0.0f);
}

}  // namespace game
