/*
 * Makes, resets, clears and looks up nodes, and computes cubic Bézier points. CreateObject picks
 * the parent or the current scene as the owner and relies on ResetLocalPos for the starting
 * transform. The helpers that act on an existing node or rectangle accept null and then do nothing
 * or return null or empty text.
 */
#include "game/lib/TransformUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Node* TransformUtil::CreateObject(std::string _name, engine::Node* _parent,
                                          bool _initTransform) {
    engine::Node* node = nullptr;
    if (_parent) {
        node = _parent->CreateChild(std::move(_name));
    } else if (engine::Scene* scene = engine::SceneManager::Current()) {
        node = scene->CreateRoot(std::move(_name));
    } else {
        // Only the two creating branches move _name, so it is still intact for this message.
        engine::Log::Error("TransformUtil::CreateObject: no parent and no scene for '" + _name +
                           "'");
        return nullptr;
    }
    if (_initTransform) ResetLocalPos(node);
    return node;
}

void TransformUtil::ResetLocalPos(engine::Node* _target) {
    if (!_target) return;
    _target->SetLocalScale(glm::vec3(1.0f));
    // glm::quat takes w first, so these values are the identity rotation.
    _target->SetLocalPose(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

glm::vec3 TransformUtil::GetBezier3DimensionalPoint(const glm::vec3& start, const glm::vec3& end,
                                                    const glm::vec3& sub_point_1,
                                                    const glm::vec3& sub_point_2,
                                                    float _normalize) {
    const float t = _normalize;
    const float u = 1.0f - t;
    // The four weights sum to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125; t = 0 gives
    // start and t = 1 gives end.
    return u * u * u * start + 3.0f * t * u * u * sub_point_1 + 3.0f * t * t * u * sub_point_2 +
           t * t * t * end;
}

engine::RectTransform* TransformUtil::GetRectTransform(const engine::Node* _self) {
    return _self ? _self->GetComponent<engine::RectTransform>() : nullptr;
}

void TransformUtil::SetFullAnchor(engine::RectTransform* _self) {
    if (!_self) return;
    _self->anchorMin = {0.0f, 0.0f};
    _self->anchorMax = {1.0f, 1.0f};
    _self->anchoredPosition = {0.0f, 0.0f};
}

engine::Node* TransformUtil::ClearChildren(engine::Node* transform) {
    // Every name starts with the empty prefix, so this removes all children.
    return ClearChildren(transform, {});
}

engine::Node* TransformUtil::ClearChildren(engine::Node* transform, std::string_view startName) {
    if (!transform) return transform;
    // From the back: a node outside a scene loses its children at once.
    for (int i = transform->ChildCount() - 1; i >= 0; --i) {
        engine::Node* child = transform->GetChild(i);
        if (child->Name().starts_with(startName)) engine::Destroy(child);
    }
    // Hands back the node it was given, so a call can be chained.
    return transform;
}

std::string TransformUtil::GetPath(const engine::Node* transform) {
    return transform ? transform->Path() : std::string();
}

}  // namespace game
