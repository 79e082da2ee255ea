#pragma once
// Scene: a tree of nodes with its own coroutine scheduler and services (the
// physics world is one). The frame loop drives its phases in this order:
//   FixedUpdate (per fixed step, then each service's FixedStep)
//   services' PreUpdate, Update, coroutines, services' PostUpdate, LateUpdate,
//   services' LateFrame, EndFrame
// EndFrame runs the deferred destroys and frees what was destroyed.
//
// Tree changes made from inside a phase are safe: a phase walks a snapshot of
// handles taken when it starts, skips what died or went inactive since, and
// leaves components added meanwhile for the next phase. Destroyed objects read
// null at once; their memory is kept until EndFrame so that `this` stays valid
// in the callback that destroyed it.
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace engine {

class Scene;

// A per-scene system that runs beside the components (physics, rendering).
class SceneService {
  public:
    virtual ~SceneService() = default;
    // After every component's FixedUpdate of a fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // Once per frame, after the fixed steps and before Update (UI events).
    virtual void PreUpdate() {}
    // Once per frame, after Update and the coroutines, before LateUpdate (animation).
    virtual void PostUpdate() {}
    // After LateUpdate, before deferred destroys.
    virtual void LateFrame() {}
};

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }

    Node* CreateRoot(std::string name);
    Node* AddRoot(std::unique_ptr<Node> node);
    int RootCount() const { return root_->ChildCount(); }
    Node* GetRoot(int index) const { return root_->GetChild(index); }
    Node* FindRoot(std::string_view name) const { return root_->FindChild(name); }
    // "Root/Child/Grandchild"; the first name is a root's.
    Node* Find(std::string_view path) const { return root_->Find(path); }
    // Calls fn on every node, roots first, depth first; fn may change the
    // tree as Node::Walk describes.
    void Walk(const std::function<bool(Node&)>& fn) { root_->Walk(fn); }
    // The hidden node above the roots (identity transform, always active).
    Node* SceneRoot() const { return root_.get(); }

    // ---- frame phases ------------------------------------------------------------
    void FixedUpdate();
    void Update();
    void RunCoroutines();
    void LateUpdate();
    void EndFrame();

    // ---- destruction -------------------------------------------------------------
    void Destroy(Object* object, double delaySeconds = 0);
    void DestroyImmediate(Node* node);
    void DestroyImmediate(Component* component);

    CoroutineScheduler& Coroutines() { return coroutines_; }

    // ---- services ------------------------------------------------------------------
    template <class T>
    T& Service() {
        if (T* existing = FindService<T>()) return *existing;
        auto service = std::make_unique<T>(*this);
        T* raw = service.get();
        services_.emplace_back(std::type_index(typeid(T)), std::move(service));
        return *raw;
    }
    template <class T>
    T* FindService() const {
        for (auto& [type, service] : services_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
        return nullptr;
    }

    // Components live right now, in tree order (what a phase would tick).
    std::vector<Handle<Component>> LiveComponents() const;

    // Anything that changes which components are live or their order (a
    // component added, removed, enabled or disabled; a node activated, moved
    // or destroyed) calls this, so phases walk a cached list otherwise.
    void TreeChanged() { treeVersion_++; }

  private:
    using ComponentList = std::vector<Handle<Component>>;
    template <class Hook>
    void RunPhase(std::shared_ptr<const ComponentList> snapshot, Hook hook);
    std::shared_ptr<const ComponentList> PhaseList();
    // The phase list without the components that have started and have no
    // FixedUpdate of their own (renderers, bodies, colliders: most of a
    // stage), which the fixed step, several times a frame, needn't visit.
    std::shared_ptr<const ComponentList> FixedPhaseList();
    void FlushGraveyard();

    struct PendingDestroy {
        HandleBase target;
        double dueTime;
    };

    std::string name_;
    std::unique_ptr<Node> root_;
    CoroutineScheduler coroutines_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneService>>> services_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<std::unique_ptr<Node>> deadNodes_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    bool tearingDown_ = false;
    unsigned treeVersion_ = 1;
    unsigned phaseListVersion_ = 0;
    std::shared_ptr<const ComponentList> phaseList_;
    unsigned fixedListVersion_ = 0;
    std::shared_ptr<const ComponentList> fixedList_;
};

// Destroys at the end of the frame (or after delaySeconds of game time).
void Destroy(Node* node, double delaySeconds = 0);
void Destroy(Component* component, double delaySeconds = 0);
// Destroys now: OnDisable and OnDestroy run before this returns.
void DestroyImmediate(Node* node);
void DestroyImmediate(Component* component);

}  // namespace engine
