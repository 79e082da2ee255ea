#pragma once
// GameFlow: the switchboard between the title and the stage, as the layers see
// it. The boot component is the one that implements it; the layers keep a
// handle of this type, so they never include the boot folder above them.
#include "engine/core/Component.h"

namespace game {

class GameFlow : public engine::Component {
  public:
    // The title layer shows, and every other layer goes.
    virtual void StartTitle() = 0;
    // The stage layer shows and starts the saved stage.
    virtual void StartGame() = 0;
    // The developer tools' starts: play a workbook sheet by its position
    // without saving progress, and open the developer menu.
    virtual void StartGame4Dev(int /*map_index*/) {}
    virtual void StartDev() {}
};

}  // namespace game
