#pragma once
// WatergunList: the stage's water gauge as a row of gun icons, one per burst
// of the budget, the first ones full. Icons are cloned from the template
// "Src/WatergunItem" below the list on first use and kept; only their count
// follows the budget (a smaller budget destroys icons from the front).
//
// With EnableAutoUpdate it reads the stage (any component that implements
// IWaterInfo) each frame; the result screens switch that off on the result
// panels, so the gauge keeps its last state there.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/frame/ObjectItem.h"
#include "game/gun/WatergunListItem.h"

namespace game {

class WatergunList : public engine::Component {
  public:
    ObjectItem<engine::Node> src{"Src/WatergunItem"};
    // Parent of the icons; the list's own node.
    ObjectItem<engine::Node> listParent{""};
    std::vector<engine::Handle<WatergunListItem>> items;
    bool EnableAutoUpdate = false;
    // The stage layer; read through IWaterInfo.
    engine::Handle<engine::Component> LayerStageForAutoUpdate;

    // Guns = round(max / once); full guns = round((current + remain) / max x guns),
    // rounding halves to even. Needs max > 0 and once > 0; otherwise nothing changes.
    void SetValue(int currentWater, int remainWater, int maxWater, int onceShootWater);
    void CalcItemLength(int length);
    void SetActiveItems(int enableCount);

    // Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundHalfEven(double value);

    void Update() override;
};

}  // namespace game
