#pragma once
// ObjectItem<T>: a lazy reference to a node, or to a component of type T on a
// node, found by a "/"-separated child path below the node given to Get (an
// empty or blank path means that node itself). The lookup runs once: later
// calls return the cached result, also when the first lookup found nothing.
// The cache is a weak handle, so a destroyed target reads null.
//
//   ObjectItem<engine::Node> ui{"Canvas"};
//   if (engine::Node* canvas = ui.Get(GetNode())) canvas->SetActive(false);
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace game {

template <class T>
class ObjectItem {
  public:
    ObjectItem() = default;
    explicit ObjectItem(std::string _path) : path(std::move(_path)) {}

    T* Get(engine::Node* node) {
        if (searched || instance) return instance.Get();
        searched = true;
        if (!node) return nullptr;
        engine::Node* reached = node;
        if (path.find_first_not_of(" \t\r\n") != std::string::npos) reached = node->Find(path);
        if (!reached) return nullptr;
        if constexpr (std::is_same_v<T, engine::Node>)
            instance = reached;
        else
            instance = reached->GetComponent<T>();
        return instance.Get();
    }

    std::string path;
    engine::Handle<T> instance;
    bool searched = false;
};

}  // namespace game
