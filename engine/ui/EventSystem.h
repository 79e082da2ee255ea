#pragma once
// EventSystem: the UI service of a scene (made by the first Canvas enabled in
// it). Each frame, before Update, it lays out every canvas for the current
// screen size and routes the primary pointer:
//   down   goes to the Selectable nearest above the front-most graphic hit
//          (a hit without one above, such as a full-screen blocker image,
//          swallows the press: nothing behind it gets it)
//   drag   while held, to the pressed widget
//   up     to the pressed widget, telling it whether the release is over it
//          (the front-most hit at the release leads to the same widget)
//
// Raycasts return every graphic under a screen point, front to back: canvases
// by descending sorting order (ties: later in the tree first), and within a
// canvas later-drawn first. Each hit names the graphic and its node.
//
// The first EventSystem also installs the "ui" draw pass (order 100: after
// the cameras) and the TapResolver of scripted taps ("F tap NAME" presses the
// screen centre of the first active laid-out UI node of that name).
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;

struct RaycastResult {
    Handle<Graphic> graphic;
    Handle<Node> node;
    int sortingOrder = 0;
    int depth = 0;  // draw index within its canvas; higher is in front
};

class EventSystem : public SceneService {
  public:
    explicit EventSystem(Scene& scene);
    ~EventSystem() override;

    // The event system of the current scene, or null.
    static EventSystem* Current();

    void PreUpdate() override;

    // Lays out every canvas for the current screen size.
    void UpdateLayout();
    // Every hit at a screen point (pixels, origin bottom-left), front to back.
    // Lays out first, so it sees this frame's changes.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
    // The widget the pointer would press at that point (null if the front-most
    // hit has none above it, or nothing is hit).
    Selectable* SelectableAt(glm::vec2 screenPoint);
    // True when any raycast target is under the point (the game skips world
    // input there).
    bool IsPointerOverUi(glm::vec2 screenPoint);
    // The widget being pressed, or null.
    Selectable* Pressed() const { return pressed_.Get(); }
    // The screen-pixel centre of the first active, laid-out UI node of that name.
    std::optional<glm::vec2> FindNodeCenter(const std::string& name);

    // Root canvases in draw order (back to front), and their graphics as of
    // the last layout.
    struct CanvasEntry {
        Handle<Canvas> canvas;
        std::vector<UiElement> elements;
    };
    const std::vector<CanvasEntry>& LaidOut() const { return laidOut_; }

    // ---- used by Canvas --------------------------------------------------------
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);

  private:
    Scene& scene_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<CanvasEntry> laidOut_;
    Handle<Selectable> pressed_;
    unsigned stamp_ = 0;
};

}  // namespace engine
