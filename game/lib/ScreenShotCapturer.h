#pragma once
// ScreenShotCapturer: a developer tool for store pictures. Space freezes the
// game (time scale 0, left at 0 afterwards), shows only the direct child
// named targetName, waits two frames for the layout and effects to settle,
// then saves "<targetName>.png" in the data folder.
//
// The picture is drawn the way headless screenshots are (the scene rendered
// offscreen at the screen's size), so it is the same whatever the backend.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ScreenShotCapturer : public engine::Component {
  public:
    int state = 0;  // 0 waiting for space, 1 and 2 settling
    std::string targetName = "hogehoge";

    void Update() override;
    // Saves a picture of the scene to filePath now; false (logged) on failure.
    bool CaptureScreenShot(const std::string& filePath);
};

}  // namespace game
