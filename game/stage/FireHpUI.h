#pragma once
// FireHpUI: one hit-point bar per attackable fire of the stage, under
// listParent. When the number of fires changes (a new stage was built) the
// bars are rebuilt from hpResource; every frame each bar shows its fire's
// share of the full hit points.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Slider.h"

namespace game {

class CanAttackObjectFactory;

class FireHpUI : public engine::Component {
  public:
    struct FireData {
        engine::Handle<engine::Node> Body;
        engine::Handle<engine::Slider> HpSlider;
    };

    void Update() override;

    engine::Handle<engine::Node> hpResource;
    engine::Handle<engine::Node> listParent;
    engine::Handle<CanAttackObjectFactory> factory;
    std::vector<FireData> fireData;
};

}  // namespace game
