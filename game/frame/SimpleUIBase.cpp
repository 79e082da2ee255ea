/*
 * Collects the named buttons, images and texts under a screen's node and routes its clicks. Start
 * calls Setup to fill the maps, then Init, where a derived screen can add callbacks by button
 * name. A click goes through one common listener to the callback for its name and then sets
 * btn_lock, which Update counts down. Separately, Update reports presses on the screen as lists of
 * widget names.
 */
#include "game/frame/SimpleUIBase.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/GlobalObject.h"
#include "game/frame/NodeChecker.h"

namespace game {
namespace {

template <class T>
T* Lookup(const std::map<std::string, engine::Handle<T>>& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.Get();
}

}  // namespace

engine::Button* SimpleUIBase::GetButton(const std::string& name) const {
    return Lookup(button_map, name);
}
engine::Image* SimpleUIBase::GetImage(const std::string& name) const {
    return Lookup(image_map, name);
}
engine::Text* SimpleUIBase::GetText(const std::string& name) const {
    return Lookup(text_map, name);
}

void SimpleUIBase::AddButton(const std::string& name, engine::Button* button) {
    // The first button of a name wins, so in Setup the one met first in the walk is kept.
    button_map.try_emplace(name, button);
}
void SimpleUIBase::AddImage(const std::string& name, engine::Image* image) {
    image_map.try_emplace(name, image);
}
void SimpleUIBase::AddText(const std::string& name, engine::Text* text) {
    text_map.try_emplace(name, text);
}
void SimpleUIBase::RemoveButton(const std::string& name) {
    button_map.erase(name);
}
void SimpleUIBase::RemoveImage(const std::string& name) {
    image_map.erase(name);
}
void SimpleUIBase::RemoveText(const std::string& name) {
    text_map.erase(name);
}

void SimpleUIBase::RemoveAll() {
    button_map.clear();
    image_map.clear();
    text_map.clear();
}

bool SimpleUIBase::AddButtonCallback(const std::string& btn_name, std::function<void()> callback) {
    if (!GetButton(btn_name)) return false;
    if (button_cb_map.count(btn_name)) {
        engine::Log::Error("SimpleUIBase: a callback for the button '" + btn_name +
                           "' is already registered");
        return false;
    }
    button_cb_map.emplace(btn_name, std::move(callback));
    return true;
}

void SimpleUIBase::Setup(int max_depth) {
    // The callbacks in button_cb_map survive this, so they still answer by name after a second
    // Setup.
    RemoveAll();
    NodeChecker::run(GetNode(), max_depth, [this](engine::Node* node, engine::Node*, int) {
        const std::string& name = node->Name();
        // Nodes still called "Button", "Panel" or "Text" are left out of the matching map, so a
        // button called "Button" gets no listener either.
        if (auto* b = node->GetComponent<engine::Button>(); b && name != "Button")
            AddButton(name, b);
        if (auto* i = node->GetComponent<engine::Image>(); i && name != "Panel") AddImage(name, i);
        if (auto* t = node->GetComponent<engine::Text>(); t && name != "Text") AddText(name, t);
        return true;
    });
    // A weak handle, so a button that outlives this screen calls nothing.
    engine::Handle<SimpleUIBase> self(this);
    for (auto& [name, button] : button_map) {
        if (!button) continue;
        // Keeps a second Setup from handling each click twice; listeners added elsewhere before
        // this are lost.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, name = name] {
            if (SimpleUIBase* screen = self.Get()) screen->CommonButtonCallback(name);
        });
    }
}

void SimpleUIBase::CommonButtonCallback(const std::string& btn_name) {
    if (btn_lock > 0) return;
    // Recorded even while button_enable is false, but not while locked.
    last_button_name = btn_name;
    if (!button_enable) return;
    // The sound folder sits above the screens: ask the "SystemCore" node by
    // message; the AnimSoundEvent on it answers.
    if (GlobalObject* core = GlobalObject::GetInstance("SystemCore"))
        core->GetNode()->SendMessage("PlaySE", std::string("se_key"));
    auto it = button_cb_map.find(btn_name);
    if (it == button_cb_map.end()) return;
    // Copy: the callback may register or replace callbacks of this screen.
    auto callback = it->second;
    if (callback) callback();
    // Reached only when a callback entry was found, so a button without one doesn't hold back the
    // next click.
    btn_lock = kClickLockFrames;
}

bool SimpleUIBase::IsChildObject(engine::Node* node) {
    bool found = false;
    NodeChecker::run(GetNode(), -1, [&](engine::Node* n, engine::Node*, int) {
        // The walk stops at the first match; the screen's own node counts as a child, and null
        // matches nothing.
        found = n == node;
        return !found;
    });
    return found;
}

void SimpleUIBase::CheckClickScreen(glm::vec2 pos) {
    std::vector<std::string> names;
    engine::Scene* scene = GetScene();
    if (auto* events = scene ? scene->FindService<engine::EventSystem>() : nullptr) {
        for (const engine::RaycastResult& hit : events->RaycastAll(pos)) {
            engine::Node* node = hit.node.Get();
            if (!node || !IsChildObject(node)) continue;
            const std::string& name = node->Name();
            if (button_map.count(name) || image_map.count(name) || text_map.count(name))
                names.push_back(name);
        }
    }
    // Called with an empty list too, when the press hits no named widget of this screen.
    OnClickScreen(names);
}

void SimpleUIBase::Start() {
    btn_lock = 0;
    // Setup comes before Init because AddButtonCallback refuses names that aren't in button_map
    // yet.
    Setup(-1);
    Init();
}

void SimpleUIBase::Update() {
    if (button_enable) {
        if (engine::Input::GetMouseButtonDown(0))
            CheckClickScreen(engine::Input::PointerPosition());
        if (engine::Input::TouchCount() > 0) CheckClickScreen(engine::Input::GetTouch(0).position);
    }
    // A lock of 2 blocks clicks until two Updates have run; it counts down even while
    // button_enable is false.
    if (btn_lock > 0) btn_lock--;
    Step();
}

}  // namespace game
