/*
 * Steps a small state machine, one state per frame, from a key press to a saved picture. Update
 * prepares the scene, lets a frame pass, then resolves a path and hands it to CaptureScreenShot.
 * That method renders and saves without touching state, so it can also be called directly.
 */
#include "game/lib/ScreenShotCapturer.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Screenshot.h"

namespace game {

void ScreenShotCapturer::Update() {
    switch (state) {
        case 0: {
            if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
            engine::Time::SetTimeScale(0.0f);
            engine::Node* node = GetNode();
            for (int i = 0; i < node->ChildCount(); ++i) {
                engine::Node* child = node->GetChild(i);
                // The matching child is switched on even if it was off, and its siblings are
                // switched off. When no name matches, all the direct children end up hidden.
                child->SetActive(child->Name() == targetName);
            }
            state = 1;
            return;
        }
        // Only passes time: with the key pressed in frame 10, frame 11 stops here and the picture
        // is taken in frame 12.
        case 1:
            state = 2;
            return;
        default: {
            std::string error;
            if (auto path = engine::DataFolder::Resolve(targetName + ".png", &error))
                CaptureScreenShot(*path);
            else
                engine::Log::Warning("ScreenShotCapturer: no place for '" + targetName +
                                     ".png': " + error);
            // Returns to waiting whether or not the save worked, so one press makes one attempt.
            state = 0;
            return;
        }
    }
}

bool ScreenShotCapturer::CaptureScreenShot(const std::string& filePath) {
    engine::Scene* scene = GetScene();
    if (!scene) return false;
    // Rendering at the current screen size means the window's size decides the size of the
    // picture.
    engine::SurfacePtr picture =
        engine::RenderToSurface(*scene, engine::Screen::Width(), engine::Screen::Height());
    if (!picture) return false;  // RenderToSurface logged why
    std::string error;
    if (engine::SavePNG(picture.get(), filePath, &error)) return true;
    engine::Log::Warning("ScreenShotCapturer: " + filePath + ": " + error);
    return false;
}

}  // namespace game
