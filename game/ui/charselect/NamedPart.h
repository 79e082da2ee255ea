#pragma once
// The first node of a name in a screen's tree, in the order the screen base
// files its widgets. The skin screens are prepared by the skin flow before
// their first frame, when nothing has been filed yet, so they look their
// parts up by name themselves.
#include <string_view>

#include "engine/core/Node.h"
#include "game/frame/NodeChecker.h"

namespace game {

inline engine::Node* FindNamedPart(engine::Node* root, std::string_view name) {
    engine::Node* found = nullptr;
    NodeChecker::run(root, -1, [&](engine::Node* node, engine::Node*, int) {
        if (node->Name() == name) found = node;
        return found == nullptr;
    });
    return found;
}

template <class T>
T* FindNamedPart(engine::Node* root, std::string_view name) {
    engine::Node* node = FindNamedPart(root, name);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace game
