/*
 * Each update turns the water counts into a bar fraction and a cell count, then adds or removes
 * cell nodes until the row matches.
 */
#include "game/gun/WaterSlider.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "game/gun/IWaterInfo.h"

namespace game {

void WaterSlider::Update() {
    if (!EnableAutoUpdate) return;
    // Null when the component is gone or does not implement IWaterInfo; the bar then keeps its
    // last state.
    auto* info = dynamic_cast<IWaterInfo*>(waterInfo.Get());
    if (!info) return;
    const int once = info->OnceShootWater();
    // Whole bursts only: a maximum of 100 at 30 per burst gives 3 cells.
    SetValue(info->RemainWater() + info->CurrentWater(), info->MAXWater(),
             once > 0 ? info->MAXWater() / once : 0);
}

void WaterSlider::SetValue(int remain, int max, int cartridgeLength) {
    MatchCellLength(cartridgeLength);
    if (slider) slider->SetValue(max <= 0 ? 0.0f : float(remain) / float(max));
}

void WaterSlider::MatchCellLength(int cartridgeLength) {
    // Dead handles go first, so the size compared below counts live cells only.
    std::erase_if(cells, [](const engine::Handle<engine::Node>& c) { return !c; });
    while (int(cells.size()) < cartridgeLength && originalCell && cellParent) {
        engine::Node* cell = engine::Instantiate(*originalCell, cellParent.Get());
        cell->SetActive(true);
        cells.emplace_back(cell);
    }
    // The empty check ends the loop for a negative length, which a size of 0 still exceeds.
    while (int(cells.size()) > cartridgeLength && !cells.empty()) {
        if (cells.front()) engine::Destroy(cells.front().Get());
        cells.erase(cells.begin());
    }
    if (scale) scale->SetUvRect(0.0f, 0.0f, 1.0f, float(cartridgeLength));
}

}  // namespace game
