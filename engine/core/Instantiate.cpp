/*
 * Deep-copies a node subtree and makes the copies refer to each other instead of to the template.
 * CloneDetached turns on handle tracking, lets CopyTree build the nodes while recording which new
 * anchor replaces which old one, then rebinds the tracked handles and calls OnAttached. The
 * Instantiate overloads differ in where they attach the finished copy and which pose it keeps.
 */
#include "engine/core/Instantiate.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Non-null only while a subtree is being copied on this thread. It points to a set on
// CloneDetached's stack, so it must be reset before that function returns.
thread_local std::unordered_set<HandleBase*>* tTracked = nullptr;

}  // namespace

bool CloneTracking::Active() {
    return tTracked != nullptr;
}
void CloneTracking::Track(HandleBase* handle) {
    tTracked->insert(handle);
}
void CloneTracking::Untrack(HandleBase* handle) {
    tTracked->erase(handle);
}

// Node's internals that copying needs, kept out of Node's public face.
class NodeInternals {
  public:
    using AnchorMap = std::unordered_map<const Anchor*, std::shared_ptr<Anchor>>;

    static std::unique_ptr<Node> CopyTree(const Node& src, AnchorMap& anchors) {
        auto copy = Node::Create(src.name_);
        copy->tag_ = src.tag_;
        copy->layer_ = src.layer_;
        copy->activeSelf_ = src.activeSelf_;
        copy->localPosition_ = src.localPosition_;
        copy->localRotation_ = src.localRotation_;
        copy->localScale_ = src.localScale_;
        // Handles can point to nodes or components, so both kinds are recorded. A component
        // skipped below gets no record, and a copied handle to it goes on pointing at the
        // template's component.
        anchors[src.GetAnchor().get()] = copy->GetAnchor();
        for (auto& c : src.components_) {
            if (!c->IsAlive()) continue;
            if (!c->cloner_) {
                Log::Error("Instantiate: a component of '" + src.name_ +
                           "' can't be copied (no copy constructor); skipped");
                continue;
            }
            std::unique_ptr<Component> cc = c->cloner_(*c);
            cc->node_ = copy.get();
            // Passed on so that the copy can itself be used as a template.
            cc->cloner_ = c->cloner_;
            anchors[c->GetAnchor().get()] = cc->GetAnchor();
            // The node's mask is the union of its components' masks, rebuilt here from those that
            // were copied.
            copy->handledContacts_ = ContactEvents(copy->handledContacts_ | cc->handledContacts_);
            copy->components_.push_back(std::move(cc));
        }
        for (auto& child : src.children_) {
            if (!child->IsAlive()) continue;
            auto cc = CopyTree(*child, anchors);
            cc->parent_ = copy.get();
            copy->children_.push_back(std::move(cc));
        }
        return copy;
    }

    // Once for each component of the copy as made: what OnAttached adds is
    // notified as it is attached.
    static void NotifyAttached(Node& root) {
        // The components are collected before any callback runs, because OnAttached may add or
        // remove some. Handles are used so that one destroyed by an earlier callback reads null
        // and is skipped.
        std::vector<Handle<Component>> components;
        root.Walk([&](Node& n) {
            for (auto& c : n.components_) components.emplace_back(c.get());
            return true;
        });
        for (auto& h : components)
            if (Component* c = h.Get()) c->OnAttached();
    }
};

std::unique_ptr<Node> CloneDetached(const Node& original) {
    std::unordered_set<HandleBase*> tracked;
    NodeInternals::AnchorMap anchors;
    // Saved for nesting: a copy constructor that clones another subtree gets its own set, and the
    // outer copy's tracking then resumes.
    auto* outer = tTracked;
    tTracked = &tracked;
    std::unique_ptr<Node> copy = NodeInternals::CopyTree(original, anchors);
    // Tracking ends before NotifyAttached, whose own handles and callbacks would otherwise be
    // added to this set.
    tTracked = outer;
    // Handles that pointed inside the template now point at the copies.
    for (HandleBase* h : tracked) {
        // Handles destroyed during the copy have untracked themselves, so these pointers are live.
        // One with no match points outside the template and is left alone.
        auto it = anchors.find(h->GetAnchor().get());
        if (it != anchors.end()) h->RebindAnchor(it->second);
    }
    NodeInternals::NotifyAttached(*copy);
    return copy;
}

Node* Instantiate(const Node& original, Node* parent) {
    if (!parent) {
        Log::Error("Instantiate: no parent given for '" + original.Name() + "'");
        return nullptr;
    }
    return parent->AddChild(CloneDetached(original), false);
}

Node* Instantiate(const Node& original, const glm::vec3& position, const glm::quat& rotation,
                  Node* parent, Scene* scene) {
    auto copy = CloneDetached(original);
    copy->SetLocalPose(position, rotation);  // world pose while detached
    if (parent) return parent->AddChild(std::move(copy), true);
    // With neither parent nor scene given, the copy becomes a root of the scene the original is
    // in, if it has one.
    if (!scene) scene = original.GetScene();
    if (!scene) {
        Log::Error("Instantiate: no parent or scene given for '" + original.Name() + "'");
        return nullptr;
    }
    return scene->AddRoot(std::move(copy));
}

Node* Instantiate(const Node& original, Scene& scene) {
    return scene.AddRoot(CloneDetached(original));
}

}  // namespace engine
