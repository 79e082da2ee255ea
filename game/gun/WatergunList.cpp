#include "game/gun/WatergunList.h"

#include <cmath>

#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "game/gun/IWaterInfo.h"

namespace game {

int WatergunList::RoundHalfEven(double value) {
    const double lower = std::floor(value);
    const double frac = value - lower;
    if (frac > 0.5) return int(lower) + 1;
    if (frac < 0.5) return int(lower);
    return std::fmod(lower, 2.0) == 0.0 ? int(lower) : int(lower) + 1;
}

void WatergunList::Update() {
    if (!EnableAutoUpdate) return;
    auto* info = dynamic_cast<IWaterInfo*>(LayerStageForAutoUpdate.Get());
    if (!info) return;
    SetValue(info->CurrentWater(), info->RemainWater(), info->MAXWater(), info->OnceShootWater());
}

void WatergunList::SetValue(int currentWater, int remainWater, int maxWater, int onceShootWater) {
    if (maxWater <= 0 || onceShootWater <= 0) return;
    const int guns = RoundHalfEven(double(maxWater) / double(onceShootWater));
    CalcItemLength(guns);
    SetActiveItems(RoundHalfEven(double(currentWater + remainWater) / double(maxWater) * guns));
}

void WatergunList::CalcItemLength(int length) {
    // Icons destroyed elsewhere no longer count.
    std::erase_if(items, [](const engine::Handle<WatergunListItem>& i) { return !i; });
    engine::Node* tmpl = src.Get(GetNode());
    engine::Node* parent = listParent.Get(GetNode());
    while (int(items.size()) < length && tmpl && parent) {
        engine::Node* icon = engine::Instantiate(*tmpl, parent);
        icon->SetActive(true);
        auto* item = icon->GetComponent<WatergunListItem>();
        if (!item) item = icon->AddComponent<WatergunListItem>();
        items.emplace_back(item);
    }
    while (int(items.size()) > length) {
        if (items.front()) engine::Destroy(items.front()->GetNode());
        items.erase(items.begin());
    }
}

void WatergunList::SetActiveItems(int enableCount) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->SetIcon(enableCount >= int(i) + 1);
}

}  // namespace game
