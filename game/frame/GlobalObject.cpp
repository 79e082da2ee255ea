#include "game/frame/GlobalObject.h"

#include "engine/core/Log.h"

namespace game {

std::map<std::string, engine::Handle<GlobalObject>>& GlobalObject::instanceMap() {
    static std::map<std::string, engine::Handle<GlobalObject>> map;
    return map;
}

GlobalObject* GlobalObject::GetInstance(const std::string& _name) {
    auto& map = instanceMap();
    auto it = map.find(_name);
    return it == map.end() ? nullptr : it->second.Get();
}

void GlobalObject::OnAttached() {
    const std::string& name = GetNode()->Name();
    auto [it, added] = instanceMap().try_emplace(name, this);
    if (added) return;
    if (!it->second) {
        // The earlier holder of the name was destroyed with its scene (a test
        // or a reload): its entry is dead, so this node takes the name.
        it->second = this;
        return;
    }
    engine::Log::Error("GlobalObject: an item with the same key has already been added. Key: " +
                       name);
}

}  // namespace game
