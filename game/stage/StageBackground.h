#pragma once
// StageBackground: keeps the front background (the ground strip drawn under
// the map) centred under the map and standing on the bottom edge of the map's
// cells, whatever map is built.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/stage/map/MapManager.h"

namespace game {

class StageBackground : public engine::Component {
  public:
    void Update() override;

    engine::Handle<MapManager> mapManager;
    engine::Handle<engine::Node> bgFront;
};

}  // namespace game
