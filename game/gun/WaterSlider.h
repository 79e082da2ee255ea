#pragma once
// WaterSlider: the water budget as a continuous bar over a row of cells, one
// cell per burst, with scale marks repeated once per cell. It reads the
// numbers through IWaterInfo each frame while EnableAutoUpdate is on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"

namespace game {

class WaterSlider : public engine::Component {
  public:
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Node> originalCell;
    engine::Handle<engine::Node> cellParent;
    engine::Handle<engine::RawImage> scale;
    // Any component implementing IWaterInfo (the stage layer).
    engine::Handle<engine::Component> waterInfo;
    std::vector<engine::Handle<engine::Node>> cells;
    bool EnableAutoUpdate = false;

    // The bar shows remain / max (0 when max <= 0) over cartridgeLength cells.
    void SetValue(int remain, int max, int cartridgeLength);
    void MatchCellLength(int cartridgeLength);

    void Update() override;
};

}  // namespace game
