#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

std::unique_ptr<Node> Node::Create(std::string name) {
    return std::make_unique<Node>(std::move(name));
}

// ---- walking ------------------------------------------------------------------
//
// A walk keeps one cursor per node on its way down: the node, and the index of
// the next of its children to visit. Cursors live on one stack per thread (fn
// may walk too, so walks nest): once it has grown, a walk allocates nothing,
// and it costs an entry per level, not per child. Whatever takes a child out
// of children_, or puts one in before the end, moves the cursors of that node
// as one would fix up an iterator, and counts the change. While the count
// stands still a walk checks nothing; once it moves, the walk checks that its
// way down still holds before it goes on. A node freed during a walk clears its
// cursors, so a walk never reads a freed node.

class TreeWalk {
  public:
    static void Run(Node& root, const std::function<bool(Node&)>& fn) {
        TreeWalk walk(fn);
        walk.From(root);
    }

    // A child left `parent` from `index`, or joined it at `index`.
    static void Removed(const Node* parent, size_t index) {
        tChanges++;
        if (tWalks == 0) return;
        for (Cursor& c : tCursors)
            if (c.node == parent && index < c.next) c.next--;
    }
    static void Inserted(const Node* parent, size_t index) {
        tChanges++;
        if (tWalks == 0) return;
        for (Cursor& c : tCursors)
            if (c.node == parent && index < c.next) c.next++;
    }
    static void Freed(const Node* node) {
        if (tWalks == 0) return;
        tChanges++;
        for (Cursor& c : tCursors)
            if (c.node == node) c.node = nullptr;
    }

  private:
    struct Cursor {
        // Built in place: a two-word cursor copied in stalls on every level.
        explicit Cursor(Node* n) : node(n) {}
        Node* node;       // null once freed
        size_t next = 0;  // index in node->children_ of the next child to visit
    };

    static thread_local std::vector<Cursor> tCursors;
    static thread_local int tWalks;  // plain data, so ~Node can read it at exit too
    static thread_local uint64_t tChanges;

    explicit TreeWalk(const std::function<bool(Node&)>& fn) : fn_(fn) { tWalks++; }
    // Puts the stack back as the walk found it, when fn throws too.
    ~TreeWalk() {
        cursors_.erase(cursors_.begin() + base_, cursors_.end());
        tWalks--;
    }

    void From(Node& root) {
        cursors_.emplace_back(&root);
        const uint64_t before = tChanges;
        if (!fn_(root) || (tChanges != before && !InPlace())) return;
        Children();
    }

    // Visits the children of the node at the top cursor, which is in place.
    void Children() {
        const size_t top = cursors_.size() - 1;
        for (;;) {
            Node* node = cursors_[top].node;
            if (cursors_[top].next >= node->children_.size()) return;
            Node* child = node->children_[cursors_[top].next++].get();
            const uint64_t before = tChanges;
            bool below = fn_(*child);
            if (tChanges != before) {
                if (!InPlace()) return;
                below = below && Taken(cursors_[top]) == child;
            }
            if (!below || child->children_.empty()) continue;
            cursors_.emplace_back(child);
            Children();
            cursors_.pop_back();
            if (tChanges != before && !InPlace()) return;
        }
    }

    // The child the cursor's walk is in, if the cursor's node is alive.
    static const Node* Taken(const Cursor& c) {
        if (!c.node || !c.node->IsAlive() || c.next == 0 || c.next > c.node->children_.size())
            return nullptr;
        return c.node->children_[c.next - 1].get();
    }

    // Whether the way down still holds: the walk's root alive, and each node
    // below it still the child its parent's cursor is in.
    bool InPlace() const {
        const Node* root = cursors_[base_].node;
        if (!root || !root->IsAlive()) return false;
        for (size_t i = base_ + 1; i < cursors_.size(); ++i)
            if (!cursors_[i].node || Taken(cursors_[i - 1]) != cursors_[i].node) return false;
        return true;
    }

    std::vector<Cursor>& cursors_ = tCursors;
    const size_t base_ = tCursors.size();
    const std::function<bool(Node&)>& fn_;
};

thread_local std::vector<TreeWalk::Cursor> TreeWalk::tCursors;
thread_local int TreeWalk::tWalks = 0;
thread_local uint64_t TreeWalk::tChanges = 0;

Node::~Node() {
    TreeWalk::Freed(this);
}

void Node::Walk(const std::function<bool(Node&)>& fn) {
    TreeWalk::Run(*this, fn);
}

std::unique_ptr<Node> Node::TakeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    const size_t index = size_t(it - children_.begin());
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    TreeWalk::Removed(this, index);
    return owned;
}

// ---- identity and tree --------------------------------------------------------

void Node::SetLayerRecursively(int layer) {
    Walk([layer](Node& n) {
        n.layer_ = layer;
        return true;
    });
    changeEpoch_++;
    layerEpoch_++;
}

Node* Node::Root() {
    Node* n = this;
    while (Node* p = n->Parent()) n = p;
    return n;
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[size_t(index)].get();
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return int(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int from = SiblingIndex();
    index = std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == index) return;
    auto self = std::move(siblings[size_t(from)]);
    siblings.erase(siblings.begin() + from);
    TreeWalk::Removed(parent_, size_t(from));
    siblings.insert(siblings.begin() + index, std::move(self));
    TreeWalk::Inserted(parent_, size_t(index));
    if (scene_) scene_->TreeChanged();
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

Node* Node::CreateChild(std::string name) {
    return AddChild(Create(std::move(name)), false);
}

Node* Node::AddChild(std::unique_ptr<Node> child, bool worldPositionStays) {
    if (!child) return nullptr;
    if (child->parent_) {
        Log::Error("Node::AddChild: '" + child->name_ + "' already has a parent");
        return nullptr;
    }
    glm::vec3 p = child->Position();
    glm::quat q = child->Rotation();
    Node* raw = child.get();
    raw->AttachTo(this, children_.size());
    children_.push_back(std::move(child));
    if (worldPositionStays) raw->SetPose(p, q);
    raw->MarkWorldDirty();
    raw->RefreshActivation();
    return raw;
}

void Node::AttachTo(Node* parent, size_t /*index*/) {
    parent_ = parent;
    SetSceneRecursive(parent->scene_);
    if (scene_) scene_->TreeChanged();
}

void Node::SetSceneRecursive(Scene* scene) {
    Walk([scene](Node& n) {
        n.scene_ = scene;
        return true;
    });
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (!parent) {
        if (!scene_) {
            Log::Error("Node::SetParent: '" + name_ + "' is in no scene; use Detach");
            return;
        }
        parent = scene_->SceneRoot();
    }
    if (parent == parent_) return;
    if (parent->IsChildOf(this)) {
        Log::Error("Node::SetParent: '" + name_ + "' can't go below itself");
        return;
    }
    if (!parent_) {
        Log::Error("Node::SetParent: '" + name_ + "' is owned by no node; use AddChild");
        return;
    }
    glm::vec3 p = Position();
    glm::quat q = Rotation();
    std::unique_ptr<Node> self = parent_->TakeChild(this);
    AttachTo(parent, parent->children_.size());
    parent->children_.push_back(std::move(self));
    if (worldPositionStays) SetPose(p, q);
    MarkWorldDirty();
    RefreshActivation();
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    std::unique_ptr<Node> self = parent_->TakeChild(this);
    parent_ = nullptr;
    if (scene_) scene_->TreeChanged();
    RefreshActivation();
    SetSceneRecursive(nullptr);
    MarkWorldDirty();
    return self;
}

Node* Node::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->IsAlive() && c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    size_t start = 0;
    while (n && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!segment.empty()) n = n->FindChild(segment);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return n == this ? nullptr : const_cast<Node*>(n);
}

Node* Node::FindInDescendants(std::string_view name) {
    Node* found = nullptr;
    Walk([&](Node& n) {
        if (found) return false;
        if (n.name_ == name && n.IsAlive()) found = &n;
        return found == nullptr;
    });
    return found;
}

std::string Node::Path() const {
    std::string path = name_;
    for (Node* p = Parent(); p; p = p->Parent()) path = p->name_ + "/" + path;
    return path;
}

// ---- activation ---------------------------------------------------------------

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void Node::RefreshActivation() {
    // First settle the flags of the whole subtree, then run the callbacks, so
    // that every callback sees the final state of the tree.
    std::vector<Handle<Node>> nodes;
    Walk([&](Node& n) {
        bool parentActive = n.parent_ ? n.parent_->activeInHierarchy_ : false;
        n.activeInHierarchy_ =
            n.isSceneRoot_ || (n.scene_ && n.activeSelf_ && parentActive && !n.destroying_);
        nodes.emplace_back(&n);
        return true;
    });
    std::vector<Handle<Component>> components;
    for (auto& h : nodes) {
        Node* n = h.Get();
        if (!n) continue;
        components.clear();
        for (auto& c : n->components_) components.emplace_back(c.get());
        for (auto& c : components)
            if (c) c->SyncLifecycle();
    }
}

// ---- transform ----------------------------------------------------------------

void Node::MarkWorldDirty() {
    // A dirty node's descendants are dirty already (a node is only cleaned
    // after its ancestors), and nobody has read their versions since they
    // were last bumped (PoseVersion cleans first): nothing below needs a
    // visit. The same holds below a clean node none of whose children was
    // cleaned since it last marked them, so a body that physics moves each
    // step while nobody reads its look (headless) touches only itself.
    changeEpoch_++;
    if (worldDirty_) return;
    worldDirty_ = true;
    poseVersion_++;
    if (childrenDirty_) return;
    for (auto& c : children_) c->MarkWorldDirty();
    childrenDirty_ = true;
}

void Node::RecomputeWorld() const {
    // T * R * S written out: the rotation's columns scaled, the position last.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    const Node* p = Parent();
    if (p) {
        p->UpdateWorld();
        world_ = p->world_ * local;
        worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
    if (parent_) parent_->childrenDirty_ = false;
}

glm::mat4 Node::ParentWorld() const {
    const Node* p = Parent();
    return p ? p->LocalToWorld() : glm::mat4(1.0f);
}

glm::quat Node::ParentRotation() const {
    const Node* p = Parent();
    return p ? p->Rotation() : glm::quat(1, 0, 0, 0);
}

void Node::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkWorldDirty();
}
void Node::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkWorldDirty();
}
void Node::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkWorldDirty();
}
void Node::SetLocalPose(const glm::vec3& p, const glm::quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkWorldDirty();
}

void Node::SetPosition(const glm::vec3& p) {
    if (Parent()) {
        SetLocalPosition(glm::vec3(glm::inverse(ParentWorld()) * glm::vec4(p, 1.0f)));
    } else {
        SetLocalPosition(p);
    }
}

void Node::SetRotation(const glm::quat& q) {
    SetLocalRotation(glm::inverse(ParentRotation()) * q);
}

void Node::SetPose(const glm::vec3& p, const glm::quat& q) {
    if (Parent()) {
        localPosition_ = glm::vec3(glm::inverse(ParentWorld()) * glm::vec4(p, 1.0f));
        localRotation_ = glm::normalize(glm::inverse(ParentRotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkWorldDirty();
}

namespace {

// Rotation about z, then x, then y: q = qy * qx * qz.
glm::quat QuatFromEulerDegrees(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 359.9999f) w = 0;  // keep -0.00001 from showing as 360
    return w;
}

// For R = Ry Rx Rz, row 1 / column 2 is -sin x; with cos x != 0 the other two
// angles come from the first and third columns. glm matrices are m[column][row].
glm::vec3 EulerDegreesFromQuat(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put everything into y
        z = 0;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

}  // namespace

glm::vec3 Node::EulerAngles() const {
    return EulerDegreesFromQuat(Rotation());
}
glm::vec3 Node::LocalEulerAngles() const {
    return EulerDegreesFromQuat(localRotation_);
}
void Node::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEulerDegrees(degrees));
}
void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(QuatFromEulerDegrees(degrees));
}

void Node::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - Position();
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking along up
    if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Node::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Node::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Node::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}

glm::mat4 Node::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}
glm::vec3 Node::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f));
}
glm::vec3 Node::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}
glm::vec3 Node::TransformDirection(const glm::vec3& d) const {
    return Rotation() * d;
}
glm::vec3 Node::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(Rotation()) * d;
}

// ---- components ---------------------------------------------------------------

Component* Node::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner) {
    Component* raw = component.get();
    raw->node_ = this;
    raw->cloner_ = cloner;
    components_.push_back(std::move(component));
    handledContacts_ = ContactEvents(handledContacts_ | raw->handledContacts_);
    if (scene_) scene_->TreeChanged();
    raw->OnAttached();
    raw->SyncLifecycle();
    return raw;
}

void Node::RefreshHandledContacts() {
    unsigned bits = kNoContactEvents;
    for (auto& c : components_) bits |= c->handledContacts_;
    handledContacts_ = ContactEvents(bits);
}

bool Node::SendMessage(std::string_view name, const MessageArg& arg) {
    std::vector<Handle<Component>> targets;
    for (auto& c : components_) targets.emplace_back(c.get());
    bool handled = false;
    for (auto& h : targets)
        if (Component* c = h.Get()) handled = c->ReceiveMessage(name, arg) || handled;
    return handled;
}

}  // namespace engine
