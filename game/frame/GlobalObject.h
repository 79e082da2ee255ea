#pragma once
// GlobalObject: makes its node findable by name from anywhere ("SystemCore",
// "App", "OrbaBanner", "CharSrc", "InputBlocker", "LayerGameEnd"), without
// references set in the scene. It registers as soon as it is put on its node,
// even on an inactive one, and there is no unregistering: the first live node
// of a name keeps it, and a second one is an error line.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

class GlobalObject : public engine::Component {
  public:
    // The registered component of that name, or null.
    static GlobalObject* GetInstance(const std::string& _name);

    // Shorthand for the usual call: a manager on a registered node.
    template <class T>
    static T* Find(const std::string& _name) {
        GlobalObject* g = GetInstance(_name);
        return g ? g->GetComponent<T>() : nullptr;
    }

    void OnAttached() override;

  private:
    static std::map<std::string, engine::Handle<GlobalObject>>& instanceMap();
};

// A manager on "SystemCore", or null.
template <class T>
T* SystemCore() {
    return GlobalObject::Find<T>("SystemCore");
}

}  // namespace game
