#pragma once
// Node: a named element of a scene tree with an active flag, a layer, a tag, a
// 3D transform and components. The tree owns its nodes: a parent owns its
// children, the scene owns its roots. Everything else refers to a node through
// a Handle<Node>.
//
// Index
//   - identity and tree: name, parent, ordered children, lookups, walking
//   - activation: active flag, active in hierarchy, lifecycle propagation
//   - transform: local pose, world pose (cached), conversions, LookAt
//   - components: AddComponent, GetComponent(s), GetComponent(s)InChildren
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

class Node final : public Object {
  public:
    explicit Node(std::string name = "Node");
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A node outside any scene (a template, or one about to be attached).
    static std::unique_ptr<Node> Create(std::string name);

    // ---- identity and tree -------------------------------------------------
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer;
        changeEpoch_++;
        layerEpoch_++;
    }
    // Sets the layer of this node and every node below it.
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Scene* GetScene() const { return scene_; }
    // Null for a scene root or a detached node.
    Node* Parent() const { return (parent_ && !parent_->isSceneRoot_) ? parent_ : nullptr; }
    Node* Root();
    int ChildCount() const { return int(children_.size()); }
    Node* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->ChildCount() - 1 : 0); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Node* ancestor) const;

    // Creates a child at the end of the child list.
    Node* CreateChild(std::string name);
    // Takes ownership of a detached node and attaches it as the last child.
    Node* AddChild(std::unique_ptr<Node> child, bool worldPositionStays = false);
    // Moves this node under another parent (null: to the scene's roots).
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Node* parent, bool worldPositionStays = true);
    // Detaches this node from its parent and hands it to the caller.
    std::unique_ptr<Node> Detach();

    // Direct child with this name, or null.
    Node* FindChild(std::string_view name) const;
    // Slash-separated names of descendants ("Body/ArmL"), or null.
    Node* Find(std::string_view path) const;
    // First node with this name at or below this one, depth first.
    Node* FindInDescendants(std::string_view name);
    // Calls fn on this node and every descendant, depth first, parents first.
    // Return false from fn to skip a node's children.
    //
    // fn may change the tree (destroy, detach, reparent, reorder, add): the
    // walk keeps its place among each node's children, so it visits the tree
    // as it stands when it gets there, never a node twice unless fn moves it
    // ahead, and never a freed node.
    //   - A child removed before the walk reaches it (DestroyImmediate, Detach,
    //     SetParent elsewhere) is not visited. Destroy waits for the end of
    //     the frame, so until then the node is visited as any other.
    //   - A child that joins a node (CreateChild, AddChild, Instantiate,
    //     SetParent) is visited if it lands where the walk has yet to go:
    //     children appended to a node whose children are being walked always
    //     are. So a node reparented ahead of the walk is visited there, one
    //     reparented behind it or out of this subtree is not.
    //   - SetSiblingIndex moves a child the same way: moved ahead of the walk,
    //     it is visited (again, if it was already); moved behind, it is not.
    //   - Once a node on the way down has been removed or moved, the walk goes
    //     no further below it and carries on after it in the closest ancestor
    //     still in place; if this node itself is destroyed, the walk ends.
    void Walk(const std::function<bool(Node&)>& fn);
    std::string Path() const;

    // ---- activation --------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // ---- transform ---------------------------------------------------------
    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalPose(const glm::vec3& p, const glm::quat& q);

    // The world pose reads are inline: physics reads thousands of clean
    // nodes a step, and a call per read costs more than the read.
    glm::vec3 Position() const {
        UpdateWorld();
        return glm::vec3(world_[3]);
    }
    glm::quat Rotation() const {
        UpdateWorld();
        return worldRotation_;
    }
    // Product of the scales up the tree. It ignores the skew that uneven scale
    // under a rotated parent gives: what reads it (colliders, shapes,
    // particles) can only scale along its own axes.
    glm::vec3 LossyScale() const {
        UpdateWorld();
        return worldScale_;
    }
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetPose(const glm::vec3& p, const glm::quat& q);

    // Euler angles in degrees, each in [0, 360), applied z, then x, then y.
    glm::vec3 EulerAngles() const;
    glm::vec3 LocalEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    void Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }
    // Turns the node so its forward (+z) points at the target, up towards worldUp.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;
    const glm::mat4& LocalToWorld() const {
        UpdateWorld();
        return world_;
    }
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    // Differs from any value read before whenever the world pose changed
    // since; systems that mirror poses (physics bodies) compare it to skip
    // unchanged nodes. Reading it brings the world pose up to date.
    unsigned PoseVersion() const {
        UpdateWorld();
        return poseVersion_;
    }
    // Differs from any value read before whenever any node, in any scene,
    // had its pose or layer set since: a system that mirrors many nodes (the
    // physics world, asked for several queries a step) skips its walk when
    // nothing was set. Setting counts, whether or not the value changed.
    static uint64_t ChangeEpoch() { return changeEpoch_; }
    // The same for layers alone: the physics world's sync, which reads every
    // body's node for its pose, reads their layers only when this moved.
    static uint64_t LayerEpoch() { return layerEpoch_; }

    // ---- components --------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This node first, then its descendants depth first. Inactive nodes are
    // skipped (this one too) unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false);
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
    // This node, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The contact events some component of this node handles (kept as
    // components come and go): physics asks it for every touching pair.
    ContactEvents HandledContacts() const { return handledContacts_; }

    // Calls ReceiveMessage on every live component of this node, enabled or
    // not (as animation events reach them); true if one handled it.
    bool SendMessage(std::string_view name, const MessageArg& arg = {});

  private:
    friend class Scene;
    friend class Component;
    friend class NodeInternals;
    friend class TreeWalk;

    Component* AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner);
    void RefreshHandledContacts();
    // Takes `child` out of children_ (null if it is not there) so that walks
    // in progress keep their place; everything that removes a child uses it.
    std::unique_ptr<Node> TakeChild(Node* child);
    void AttachTo(Node* parent, size_t index);
    void SetSceneRecursive(Scene* scene);
    void RefreshActivation();
    void MarkWorldDirty();
    void UpdateWorld() const {
        if (worldDirty_) RecomputeWorld();
    }
    void RecomputeWorld() const;
    glm::mat4 ParentWorld() const;
    glm::quat ParentRotation() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isSceneRoot_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    ContactEvents handledContacts_ = kNoContactEvents;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable bool worldDirty_ = true;
    // Every child is dirty: set when this node marks them, cleared when one
    // of them is cleaned (see MarkWorldDirty).
    mutable bool childrenDirty_ = false;
    unsigned poseVersion_ = 0;
    static inline uint64_t changeEpoch_ = 0;
    static inline uint64_t layerEpoch_ = 0;
};

// ---- template definitions -------------------------------------------------

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->handledContacts_ = Component::ContactEventsOf<T>();
    component->fixedUpdates_ = Component::OverridesFixedUpdate<T>();
    return static_cast<T*>(AttachComponent(std::move(component), cloner));
}

template <class T>
T* Node::GetComponent() const {
    for (auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) {
    T* found = nullptr;
    Walk([&](Node& n) {
        if (found) return false;
        if (!includeInactive && !n.ActiveInHierarchy()) return false;
        found = n.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) {
    std::vector<T*> out;
    Walk([&](Node& n) {
        if (!includeInactive && !n.ActiveInHierarchy()) return false;
        for (T* t : n.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->Parent())
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

// Component's lookups forward to the node.
template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return node_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return node_->GetComponentsInChildren<T>(includeInactive);
}
template <class T, class... Args>
T* Component::AddComponent(Args&&... args) {
    return node_->AddComponent<T>(std::forward<Args>(args)...);
}

}  // namespace engine
