#pragma once
// SimpleUIBase: the base of every screen. When the screen starts it files the
// buttons, images and texts of its own node tree by node name, and sends every
// button's click through CommonButtonCallback, which runs the callback
// registered for that name. Screens never keep widget references of their
// own: they look widgets up by name.
//
//   class TitleScreen : public game::SimpleUIBase {
//       void Init() override {
//           AddButtonCallback("ButtonStart", [this] { ... });
//           GetText("VersionText")->text = "1.0.5";
//       }
//       void Step() override { ... per frame ... }
//   };
//
// Start-up runs in Start (before the screen's first Update, once its tree has
// been built): the shared lock is cleared, Setup(-1) files the tree, Init().
// Each Update: pointer hits are reported to OnClickScreen, the shared lock
// counts down, Step().
//
// After a click that ran a callback, all clicks of every screen are ignored
// for 10 frames (`btn_lock`, one counter for the whole game; every active
// screen counts it down once per frame). Nodes named "Button", "Panel" and
// "Text" (the editor's default names) are never filed.
//
// Every click that gets through the lock while clicks are enabled plays
// "se_key" through the sound manager on "SystemCore" (when there is one).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class SimpleUIBase : public engine::Component {
  public:
    static constexpr int kClickLockFrames = 10;

    // ---- fields ----------------------------------------------------------------------
    bool button_enable = true;
    std::string last_button_name;
    inline static int btn_lock = 0;
    std::map<std::string, engine::Handle<engine::Button>> button_map;
    std::map<std::string, engine::Handle<engine::Image>> image_map;
    std::map<std::string, engine::Handle<engine::Text>> text_map;
    std::map<std::string, std::function<void()>> button_cb_map;

    // ---- hooks for the screens -------------------------------------------------------
    virtual void Init() {}
    virtual void Step() {}
    // Filed names under the pointer this frame, front to back (may be empty).
    virtual void OnClickScreen(const std::vector<std::string>& /*names*/) {}

    // ---- lookups ---------------------------------------------------------------------
    engine::Button* GetButton(const std::string& name) const;
    engine::Image* GetImage(const std::string& name) const;
    engine::Text* GetText(const std::string& name) const;
    // File a component under a name unless the name is taken (the first stays).
    void AddButton(const std::string& name, engine::Button* button);
    void AddImage(const std::string& name, engine::Image* image);
    void AddText(const std::string& name, engine::Text* text);
    void RemoveButton(const std::string& name);
    void RemoveImage(const std::string& name);
    void RemoveText(const std::string& name);
    // Empties the three maps; registered callbacks stay.
    void RemoveAll();

    // False when no button of that name is filed, or (an error line) when the
    // name already has a callback, which is kept.
    bool AddButtonCallback(const std::string& btn_name, std::function<void()> callback);
    // Refiles the tree down to max_depth (-1: no limit) and rewires the buttons.
    void Setup(int max_depth);
    // The one click handler of all filed buttons.
    void CommonButtonCallback(const std::string& btn_name);
    // Raycasts at a screen point and reports the filed names hit in this tree.
    void CheckClickScreen(glm::vec2 pos);
    // The node is this screen's node or below it.
    bool IsChildObject(engine::Node* node);

    void Start() override;
    void Update() override;
};

}  // namespace game
