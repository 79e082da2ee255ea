/*
 * Runs the frame phases of a node tree and carries out destruction within it. A phase takes a
 * cached list of handles to live components, rebuilt once the tree version has moved on, and calls
 * its hook on those still live. Destruction goes in stages: requests wait in a queue, EndFrame
 * turns the due ones into immediate destroys, these run callbacks and clear handles, and the
 * memory sits in a graveyard until flushed. The free functions at the end pass a call to the
 * owning scene or handle objects outside one.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)), root_(Node::Create("")) {
    // This flag makes DestroyImmediate refuse the node, so the root lasts as long as the scene.
    root_->isSceneRoot_ = true;
    root_->scene_ = this;
    root_->activeInHierarchy_ = true;
}

Scene::~Scene() {
    tearingDown_ = true;
    while (root_->ChildCount() > 0) DestroyImmediate(root_->GetChild(root_->ChildCount() - 1));
    // Coroutines are cleared before the graveyard is freed. Services then go one at a time from
    // the back, the last created first.
    coroutines_.Clear();
    FlushGraveyard();
    // Services last: components may still talk to them in OnDestroy.
    while (!services_.empty()) services_.pop_back();
}

Node* Scene::CreateRoot(std::string name) {
    return root_->CreateChild(std::move(name));
}

Node* Scene::AddRoot(std::unique_ptr<Node> node) {
    return root_->AddChild(std::move(node));
}

std::vector<Handle<Component>> Scene::LiveComponents() const {
    std::vector<Handle<Component>> live;
    root_->Walk([&](Node& n) {
        if (!n.ActiveInHierarchy()) return false;
        for (auto& c : n.Components())
            if (c->IsActiveAndEnabled()) live.emplace_back(c.get());
        return true;
    });
    return live;
}

std::shared_ptr<const Scene::ComponentList> Scene::PhaseList() {
    if (!phaseList_ || phaseListVersion_ != treeVersion_) {
        phaseList_ = std::make_shared<const ComponentList>(LiveComponents());
        phaseListVersion_ = treeVersion_;
    }
    return phaseList_;
}

std::shared_ptr<const Scene::ComponentList> Scene::FixedPhaseList() {
    if (!fixedList_ || fixedListVersion_ != treeVersion_) {
        auto all = PhaseList();
        auto list = std::make_shared<ComponentList>();
        // A component that hasn't started stays in the list even without its own FixedUpdate,
        // because RunPhase also runs its start and a fixed step may come first.
        for (auto& h : *all)
            if (Component* c = h.Get(); c && (c->fixedUpdates_ || !c->started_)) list->push_back(h);
        fixedList_ = std::move(list);
        fixedListVersion_ = treeVersion_;
    }
    return fixedList_;
}

template <class Hook>
void Scene::RunPhase(std::shared_ptr<const ComponentList> snapshot, Hook hook) {
    // The list is shared, not copied: a change made by a hook makes the next
    // phase build a new one, and this walk keeps the one it started with.
    for (auto& h : *snapshot) {
        Component* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        c->RunStartIfDue();
        // Start may have destroyed or disabled the component, so both are tested again before the
        // hook.
        if (!h || !c->IsActiveAndEnabled()) continue;
        // A std::exception costs this component one call; the walk goes on with the next.
        try {
            hook(c);
        } catch (const std::exception& e) {
            Log::Exception("'" + c->GetNode()->Name() + "': " + e.what());
        }
    }
}

void Scene::FixedUpdate() {
    RunPhase(FixedPhaseList(), [](Component* c) { c->FixedUpdate(); });
    float dt = Time::FixedDeltaTime();
    // Indexed rather than iterated: a service created during the call grows services_ and could
    // invalidate iterators.
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->FixedStep(dt);
}

void Scene::Update() {
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->PreUpdate();
    RunPhase(PhaseList(), [](Component* c) { c->Update(); });
}

void Scene::RunCoroutines() {
    coroutines_.Tick();
}

void Scene::LateUpdate() {
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->PostUpdate();
    RunPhase(PhaseList(), [](Component* c) { c->LateUpdate(); });
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->LateFrame();
}

void Scene::EndFrame() {
    // Destroys may ask for more destroys (OnDestroy); all due ones run now.
    for (int guard = 0; guard < 64; ++guard) {
        double now = Time::GameTime();
        // Targets are gathered first and destroyed afterwards, because OnDestroy can append to
        // pendingDestroys_. An undelayed request made there is picked up in the next round; after
        // 64 rounds the rest stays queued.
        std::vector<HandleBase> due;
        std::erase_if(pendingDestroys_, [&](PendingDestroy& p) {
            if (!p.target.GetObject()) return true;
            if (p.dueTime > now) return false;
            due.push_back(p.target);
            return true;
        });
        if (due.empty()) break;
        for (auto& h : due) {
            Object* o = h.GetObject();
            // An earlier destroy in this batch may have taken the target along, as when a node and
            // its child are both queued.
            if (!o) continue;
            if (auto* n = dynamic_cast<Node*>(o))
                DestroyImmediate(n);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyImmediate(c);
        }
    }
    FlushGraveyard();
}

void Scene::FlushGraveyard() {
    // Freeing may run destructors that destroy more; keep going until empty.
    while (!deadNodes_.empty() || !deadComponents_.empty()) {
        // Moved into locals that are freed as each round ends, so destructors can add to the
        // member lists meanwhile. The components, declared last, are freed before the nodes.
        auto nodes = std::move(deadNodes_);
        auto components = std::move(deadComponents_);
        deadNodes_.clear();
        deadComponents_.clear();
    }
}

void Scene::Destroy(Object* object, double delaySeconds) {
    if (!object || !object->IsAlive()) return;
    // Holds a handle, so a target that dies earlier is simply dropped. At game time 10 a delay of
    // 2 falls due in the first EndFrame at 12 or later.
    pendingDestroys_.push_back({HandleBase(object->GetAnchor()), Time::GameTime() + delaySeconds});
}

void Scene::DestroyImmediate(Node* node) {
    if (!node || !node->IsAlive() || node->destroying_ || node->isSceneRoot_) return;
    // OnDisable for everything live below, while the tree is still whole.
    node->Walk([](Node& n) {
        // Set on the whole subtree before RefreshActivation, so a callback that destroys one of
        // these nodes again returns at the guard above.
        n.destroying_ = true;
        return true;
    });
    node->RefreshActivation();
    // OnDestroy, parents first.
    std::vector<Handle<Component>> components;
    node->Walk([&](Node& n) {
        for (auto& c : n.components_) components.emplace_back(c.get());
        return true;
    });
    for (auto& h : components) {
        Component* c = h.Get();
        if (!c || c->destroyed_) continue;
        // Marked before the callback, so destroying the component from its own OnDestroy does
        // nothing.
        c->destroyed_ = true;
        coroutines_.StopOwnedBy(c);
        if (c->awoken_) {
            try {
                c->OnDestroy();
            } catch (const std::exception& e) {
                Log::Exception("OnDestroy on '" + c->GetNode()->Name() + "': " + e.what());
            }
        }
    }
    // From here every handle into the subtree reads null.
    node->Walk([](Node& n) {
        for (auto& c : n.components_) c->Invalidate();
        n.Invalidate();
        return true;
    });
    Node* parent = node->parent_;
    if (!parent) return;  // a detached root belongs to whoever holds it
    std::unique_ptr<Node> owned = parent->TakeChild(node);
    if (!owned) return;
    owned->parent_ = nullptr;
    TreeChanged();
    // The graveyard now owns the subtree, so a callback that destroyed its own node can still
    // return into valid memory.
    deadNodes_.push_back(std::move(owned));
}

void Scene::DestroyImmediate(Component* component) {
    if (!component || !component->IsAlive() || component->destroyed_) return;
    Node* node = component->node_;
    bool wasEnabled = component->enabled_;
    // Switched off so that SyncLifecycle takes the disable path; the old value is put back before
    // OnDestroy, which sees the component's own setting.
    component->enabled_ = false;
    component->SyncLifecycle();  // OnDisable if it was live
    component->enabled_ = wasEnabled;
    component->destroyed_ = true;
    coroutines_.StopOwnedBy(component);
    if (component->awoken_) {
        try {
            component->OnDestroy();
        } catch (const std::exception& e) {
            Log::Exception("OnDestroy on '" + node->Name() + "': " + e.what());
        }
    }
    component->Invalidate();
    auto& list = node->components_;
    auto it = std::find_if(
        list.begin(), list.end(),
        [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it == list.end()) return;
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
    node->RefreshHandledContacts();
    TreeChanged();
}

// ---- free functions -----------------------------------------------------------

namespace {

// Destroying something outside any scene (a template) happens at once.
void DestroyDetached(Node* node) {
    if (Node* parent = node->Parent()) {
        (void)parent;
        // Detach hands over ownership and the reset frees the node at once, with no scene
        // graveyard to hold it.
        auto owned = node->Detach();
        owned.reset();
    } else {
        Log::Error("Destroy: '" + node->Name() + "' is a detached root; its owner must free it");
    }
}

}  // namespace

// Outside a scene the delay has no effect, as there is no queue to wait in.
void Destroy(Node* node, double delaySeconds) {
    if (!node) return;
    if (Scene* s = node->GetScene())
        s->Destroy(node, delaySeconds);
    else
        DestroyDetached(node);
}

void Destroy(Component* component, double delaySeconds) {
    if (!component) return;
    if (Scene* s = component->GetScene())
        s->Destroy(component, delaySeconds);
    else
        Log::Error("Destroy: a component outside any scene can't be destroyed");
}

void DestroyImmediate(Node* node) {
    if (!node) return;
    if (Scene* s = node->GetScene())
        s->DestroyImmediate(node);
    else
        DestroyDetached(node);
}

void DestroyImmediate(Component* component) {
    if (!component) return;
    if (Scene* s = component->GetScene())
        s->DestroyImmediate(component);
    else
        Log::Error("DestroyImmediate: a component outside any scene can't be destroyed");
}

}  // namespace engine
