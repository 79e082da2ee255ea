#pragma once
// MapGimmick: a map part that the map manager drives while the stage is in
// play (belts, bonus spawners). The manager lists every gimmick it builds and
// calls these only while its EnableGimmick is set, so gimmicks stand still
// during the opening and after the result.
#include "engine/core/Component.h"

namespace game {

class MapGimmick : public engine::Component {
  public:
    // Once, right after the map manager has cloned the gimmick.
    virtual void Init() {}
    // Once per frame while the gimmicks are enabled.
    virtual void UpdateOnce() {}
    // Once per physics step while the gimmicks are enabled.
    virtual void FixedUpdateOnce() {}
};

}  // namespace game
