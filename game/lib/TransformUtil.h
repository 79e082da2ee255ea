#pragma once
// TransformUtil: node helpers the screens share: making and resetting nodes,
// clearing a list's rows, a Bézier point for flying coins and icons, and
// component lookups that count the node itself whatever its activation.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Node.h"

namespace engine {
class RectTransform;
}

namespace game {

class TransformUtil {
  public:
    // A node under `_parent` (keeping its local values), or a root of the
    // current scene without one; null, logged, when there is neither.
    static engine::Node* CreateObject(std::string _name, engine::Node* _parent = nullptr,
                                      bool _initTransform = true);
    // Scale 1, position 0, no rotation.
    static void ResetLocalPos(engine::Node* _target);
    // The cubic Bézier point at t = _normalize (not clamped).
    static glm::vec3 GetBezier3DimensionalPoint(const glm::vec3& start, const glm::vec3& end,
                                                const glm::vec3& sub_point_1,
                                                const glm::vec3& sub_point_2, float _normalize);
    static engine::RectTransform* GetRectTransform(const engine::Node* _self);
    // Anchors (0, 0)..(1, 1) and anchored position 0; the size delta stays.
    static void SetFullAnchor(engine::RectTransform* _self);
    // Destroys (at the end of the frame) every child, or those whose name
    // starts with startName.
    static engine::Node* ClearChildren(engine::Node* transform);
    static engine::Node* ClearChildren(engine::Node* transform, std::string_view startName);
    // "Root/Child/Node"; empty for no node.
    static std::string GetPath(const engine::Node* transform);

    // The node's own T (even on an inactive node), else the first below it.
    template <class T>
    static T* FindComponentChildrenWithSelf(engine::Node* _self, bool _includeInActive = false);
    // The node's own T first (even on an inactive node), then its descendants'.
    template <class T>
    static std::vector<T*> FindComponentsInChildrenWithSelf(engine::Node* _self,
                                                            bool _includeInActive = false);
};

template <class T>
T* TransformUtil::FindComponentChildrenWithSelf(engine::Node* _self, bool _includeInActive) {
    if (!_self) return nullptr;
    if (T* own = _self->GetComponent<T>()) return own;
    for (int i = 0; i < _self->ChildCount(); ++i)
        if (T* found = _self->GetChild(i)->GetComponentInChildren<T>(_includeInActive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> TransformUtil::FindComponentsInChildrenWithSelf(engine::Node* _self,
                                                                bool _includeInActive) {
    std::vector<T*> found;
    if (!_self) return found;
    if (T* own = _self->GetComponent<T>()) found.push_back(own);
    for (int i = 0; i < _self->ChildCount(); ++i)
        for (T* below : _self->GetChild(i)->GetComponentsInChildren<T>(_includeInActive))
            found.push_back(below);
    return found;
}

}  // namespace game
