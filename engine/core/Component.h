#pragma once
// Component: behaviour attached to a node. The node owns it.
//
// Lifecycle, per component:
//   Awake      once, when the component exists on a node that is active in the
//              hierarchy of a scene (at creation, or at the node's first activation)
//   OnEnable   each time it becomes live (node active in hierarchy and enabled)
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate / Update / LateUpdate   while live
//   OnDisable  each time it stops being live; its coroutines end here
//   OnDestroy  once, when destroyed, if it was ever awake
// Inactive nodes and disabled components get no ticks.
//
// A component that is copied by Instantiate is copied with its copy
// constructor; handles it holds that point inside the copied subtree are
// remapped to the copies. Lambdas that capture `this` are not remapped: wire
// such listeners in Awake.
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"

namespace engine {

class Node;
class Scene;
struct Collision;
struct Trigger;

// Bit flags: the contact callbacks a component handles.
enum ContactEvents : uint8_t {
    kNoContactEvents = 0,
    kCollisionEnter = 1,
    kCollisionStay = 2,
    kCollisionExit = 4,
    kTriggerEnter = 8,
    kTriggerStay = 16,
    kTriggerExit = 32,
    kAllContactEvents = 63,
};

class Component : public Object {
  public:
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    Component() = default;
    Component(const Component& other)
        : Object(other),
          enabled_(other.enabled_),
          handledContacts_(other.handledContacts_),
          fixedUpdates_(other.fixedUpdates_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Node* GetNode() const { return node_; }
    Scene* GetScene() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Live: enabled and on a node active in its scene's hierarchy.
    bool IsActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // Runs the coroutine up to its first wait, then once per frame after
    // Update. It ends when it returns, or when this component is disabled or
    // destroyed.
    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    // ---- hooks ---------------------------------------------------------------
    // Once, as soon as the component is on a node (a copy made by Instantiate
    // too), whatever the node's activation. Before Awake.
    virtual void OnAttached() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics contacts, delivered after the step (see engine/physics), only
    // to components that handle them: the hooks a component's class
    // overrides, found when AddComponent makes it. Everything else on a body
    // (renderers, most scripts) costs the step nothing.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(const Trigger&) {}
    virtual void OnTriggerStay(const Trigger&) {}
    virtual void OnTriggerExit(const Trigger&) {}
    ContactEvents HandledContacts() const { return handledContacts_; }
    // The hooks T overrides, itself or through a base between it and
    // Component. One that can't be named from here (a private override)
    // counts as handled: hearing too much costs time, too little breaks games.
    template <class T>
    static constexpr ContactEvents ContactEventsOf();
    // Whether T overrides FixedUpdate, decided the same way: the fixed step
    // visits only components that do (and those yet to Start).
    template <class T>
    static constexpr bool OverridesFixedUpdate();

    // A named operation sent to the node (animation events, SendMessage).
    // Return true when handled.
    virtual bool ReceiveMessage(std::string_view /*name*/, const MessageArg& /*arg*/) {
        return false;
    }

  private:
    friend class Node;
    friend class Scene;
    friend class NodeInternals;

    // Brings Awake / OnEnable / OnDisable in line with the node's activation.
    void SyncLifecycle();
    void RunStartIfDue();

    Node* node_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    // All until AddComponent knows better (a component made another way).
    ContactEvents handledContacts_ = kAllContactEvents;
    bool fixedUpdates_ = true;
};

template <class T>
constexpr ContactEvents Component::ContactEventsOf() {
    // &T::Hook names Component's own hook unless something below overrides it.
    unsigned bits = 0;
#define HOSEPLAY_HANDLES(hook, Event, bit)                                                    \
    if constexpr (requires { &T::hook; }) {                                                   \
        if constexpr (!std::is_same_v<decltype(&T::hook), void (Component::*)(const Event&)>) \
            bits |= bit;                                                                      \
    } else {                                                                                  \
        bits |= bit;                                                                          \
    }
    HOSEPLAY_HANDLES(OnCollisionEnter, Collision, kCollisionEnter)
    HOSEPLAY_HANDLES(OnCollisionStay, Collision, kCollisionStay)
    HOSEPLAY_HANDLES(OnCollisionExit, Collision, kCollisionExit)
    HOSEPLAY_HANDLES(OnTriggerEnter, Trigger, kTriggerEnter)
    HOSEPLAY_HANDLES(OnTriggerStay, Trigger, kTriggerStay)
    HOSEPLAY_HANDLES(OnTriggerExit, Trigger, kTriggerExit)
#undef HOSEPLAY_HANDLES
    return ContactEvents(bits);
}

template <class T>
constexpr bool Component::OverridesFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return true;
}

}  // namespace engine
