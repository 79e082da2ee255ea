/*
 * Turns the plain layout into nodes and components, and adds drawing, hit counting, a camera and a
 * report for the runnable sample. Bodies are built first and joints in a second pass, because
 * joints name bodies by layout index. The returned nodes keep the layout's order, and the renderer
 * and listener passes rely on that to pair node i with body i. The bomb runs by itself afterwards,
 * counting fixed steps until it is due.
 */
#include "samples/PhysicsSample.h"

#include <cstdio>
#include <unordered_map>

#include "engine/app/Report.h"
#include "engine/app/Samples.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"

namespace engine::samples {
namespace {

// Goes off once, at its step: every body within the radius gets an
// explosion impulse (the way the game's bombs blast).
class SampleBombComponent : public Component {
  public:
    SampleBombComponent() = default;
    explicit SampleBombComponent(SampleBomb bomb) : bomb_(bomb) {}
    // One bit per layer. Water is left out, so the blast doesn't push the drops.
    static constexpr uint32_t kTargets =
        (1u << PhysicsLayers::kDefault) | (1u << PhysicsLayers::kEnemy);
    void FixedUpdate() override {
        // Counting starts at 1, so a step of 150 means the 150th FixedUpdate. The equality test
        // makes the blast happen once; a step of 0 never comes up.
        if (++steps_ != bomb_.step) return;
        PhysicsWorld* world = PhysicsWorld::Of(*this);
        std::vector<Rigidbody*> done;
        for (Collider* c : world->OverlapCircle(bomb_.centre, bomb_.radius, kTargets, 300)) {
            Rigidbody* rb = c->AttachedRigidbody();
            // The query returns colliders, not bodies. Without this list a body with two colliders
            // in range would be pushed twice; colliders without a Rigidbody, such as the static
            // ones, are skipped.
            if (!rb || std::find(done.begin(), done.end(), rb) != done.end()) continue;
            done.push_back(rb);
            // RawPhysicsSample::Step works out its blast by hand from the same impulse, radius and
            // 0.5, so a change here needs one there to keep the two comparable.
            rb->AddExplosionForce(bomb_.impulse, bomb_.centre, bomb_.radius, 0.5f,
                                  ForceMode::Impulse);
        }
    }

  private:
    SampleBomb bomb_;
    int steps_ = 0;
};

// Keeps the report key for as long as the sample scene lives.
class SampleReport : public Component {
  public:
    void Awake() override {
        Scene* scene = GetScene();
        // The callback holds a bare scene pointer, so it must not outlast the scene; OnDestroy
        // removes the key for that reason.
        Report::Add("physics", [scene] {
            PhysicsWorld& w = scene->Service<PhysicsWorld>();
            // Sixteen hex digits and the terminator. The hash goes out as zero-padded text because
            // many JSON readers lose precision on integers above 2^53.
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx",
                          static_cast<unsigned long long>(w.PoseHash()));
            return nlohmann::json{
                {"bodies", w.BodyCount()}, {"contacts", w.ContactCount()}, {"hash", hex}};
        });
    }
    void OnDestroy() override { Report::Remove("physics"); }
};

// Counts the hits its body takes, as an enemy that reacts to water does.
class SampleHitCounter : public Component {
  public:
    int enters = 0;
    int stays = 0;
    void OnCollisionEnter(const Collision&) override { enters++; }
    void OnCollisionStay(const Collision&) override { stays++; }
};

// A camera that frames the sample, as a person sees it (--sample physics).
void AddSampleCamera(Scene& scene, const PhysicsSampleLayout& layout) {
    // The bounds start inside out so that the first shape replaces both; the layout must therefore
    // hold at least one shape. Body angles are not considered, so the frame is exact for unrotated
    // bodies only.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const SampleBody& b : layout.bodies)
        for (const SampleShape& shape : b.shapes) {
            // A circle's size is already a half extent, while a box's is its full size.
            glm::vec2 extent = shape.kind == SampleShape::Kind::Circle ? glm::vec2(shape.size.x)
                                                                       : shape.size * 0.5f;
            lo = glm::min(lo, b.position + shape.offset - extent);
            hi = glm::max(hi, b.position + shape.offset + extent);
        }
    // Frame everything, with a margin, whatever the screen's aspect.
    Node* camNode = scene.CreateRoot("Camera");
    camNode->SetTag("MainCamera");
    glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f + glm::vec2(0.5f);
    camNode->SetPosition({centre.x, centre.y, -10.0f});
    auto* cam = camNode->AddComponent<Camera>();
    float aspect = float(Screen::Width()) / float(Screen::Height());
    // The size is half the visible height, so the half width is divided by the aspect to compare
    // them. With half extents of 20 by 8 and an aspect of 2, 20 / 2 = 10 beats 8 and the full
    // width fits.
    cam->orthographicSize = std::max(half.y, half.x / aspect);
    cam->backgroundColor = ColorFromHex(0xeaf6ff);
}

}  // namespace

std::vector<Node*> BuildPhysicsSample(Scene& scene, const PhysicsSampleLayout& layout) {
    PhysicsWorld& world = scene.Service<PhysicsWorld>();
    world.SetGravity({0.0f, -9.81f});
    // The raw builder steps with these same counts, which keeps benchmark comparisons fair.
    world.SetIterations(kSampleVelocityIterations, kSamplePositionIterations);

    std::unordered_map<std::string, Node*> groups;
    std::vector<Node*> nodes;
    std::vector<Rigidbody*> bodies;
    for (const SampleBody& b : layout.bodies) {
        Node* parent = nullptr;
        if (!b.group.empty()) {
            // Looking up a new name inserts a null entry, and the reference lets the next line
            // fill it in place. The eight stack boxes thus share one root.
            Node*& g = groups[b.group];
            if (!g) g = scene.CreateRoot(b.group);
            parent = g;
        }
        Node* node = parent ? parent->CreateChild(b.name) : scene.CreateRoot(b.name);
        // The layout's positions are world positions set as local ones, which agree only while the
        // group roots stay at the origin.
        node->SetLocalPose(glm::vec3(b.position, 0.0f),
                           glm::angleAxis(glm::radians(b.angle), glm::vec3(0, 0, 1)));
        node->SetLayer(b.layer);
        Rigidbody* rb = nullptr;
        if (b.type == SampleBody::Type::Dynamic) {
            rb = node->AddComponent<Rigidbody>();
            rb->SetMass(b.mass);
            if (b.freezeRotation) rb->SetConstraints(kFreezeRotation);
        }
        for (const SampleShape& s : b.shapes) {
            Collider* c = nullptr;
            if (s.kind == SampleShape::Kind::Box) {
                auto* box = node->AddComponent<BoxCollider>();
                box->SetSize(s.size);
                c = box;
            } else {
                auto* circle = node->AddComponent<CircleCollider>();
                circle->SetRadius(s.size.x);
                c = circle;
            }
            c->SetOffset(s.offset);
            c->Material().SetFriction(s.friction);
            c->Material().SetBounciness(s.bounciness);
        }
        // Both lists grow by one for every layout body, with a null Rigidbody for static ones;
        // skipping an entry would shift the indices the joints use.
        nodes.push_back(node);
        bodies.push_back(rb);
    }
    for (const SampleJoint& j : layout.joints) {
        Node* node = nodes[size_t(j.body)];
        auto* hinge = node->AddComponent<HingeJoint>();
        // The layout gives a world point but the hinge wants a local one, so the node must already
        // have its pose. The first chain link hangs 0.25 below its anchor, which becomes (0,
        // 0.25).
        hinge->SetAnchor(glm::vec2(node->InverseTransformPoint(glm::vec3(j.anchor, 0.0f))));
        // A negative index sets no connected body, which leaves the joint attached to the world.
        if (j.connected >= 0) hinge->SetConnectedBody(bodies[size_t(j.connected)]);
        if (j.useLimits) hinge->SetLimits(j.lower, j.upper);
        if (j.breakForce > 0.0f) hinge->SetBreakForce(j.breakForce);
    }
    // The bomb has no layout index, so it stays out of the returned list.
    Node* bomb = scene.CreateRoot("Bomb");
    bomb->SetPosition(glm::vec3(layout.bomb.centre, 0.0f));
    bomb->AddComponent<SampleBombComponent>(layout.bomb);
    return nodes;
}

void AddSampleRenderers(const PhysicsSampleLayout& layout, const std::vector<Node*>& nodes) {
    auto ground = Material::Create(ColorFromHex(0x8bc34a));
    auto wood = Material::Create(ColorFromHex(0xd7a05b));
    auto water = Material::Create(ColorFromHex(0x29b6f6));
    auto ragdoll = Material::Create(ColorFromHex(0xff7043));
    for (size_t i = 0; i < layout.bodies.size(); ++i) {
        const SampleBody& b = layout.bodies[i];
        // Static is tested first, so a static body gets the ground colour whatever its layer.
        const auto& material = b.type == SampleBody::Type::Static ? ground
                               : b.layer == PhysicsLayers::kWater ? water
                               : b.layer == PhysicsLayers::kEnemy ? ragdoll
                                                                  : wood;
        for (const SampleShape& shape : b.shapes) {
            auto* r = nodes[i]->AddComponent<ShapeRenderer>();
            r->SetSharedMaterial(material);
            r->offset = shape.offset;
            // Corner rounding follows the shorter side: a 0.12 by 0.5 chain link gets a radius of
            // 0.018.
            if (shape.kind == SampleShape::Kind::Circle)
                r->SetCircle(shape.size.x);
            else
                r->SetRoundedRect(shape.size, std::min(shape.size.x, shape.size.y) * 0.15f);
        }
    }
}

void AddSampleListeners(const PhysicsSampleLayout& layout, const std::vector<Node*>& nodes) {
    for (size_t i = 0; i < layout.bodies.size(); ++i) {
        const std::string& name = layout.bodies[i].name;
        // Matching is by exact name, so renaming one of these in the layout silently drops its
        // listener. Every ragdoll has a torso and a head, so the default layout gets three
        // listeners.
        if (name == "Torso" || name == "Head" || name == "Crate")
            nodes[i]->AddComponent<SampleHitCounter>();
    }
}

void RegisterPhysicsSample() {
    Samples::Register("physics", [](Scene& scene) {
        // The layout is a local that ends with this call; the bomb component keeps its own copy of
        // the bomb data.
        PhysicsSampleLayout layout = MakePhysicsSampleLayout();
        std::vector<Node*> nodes = BuildPhysicsSample(scene, layout);
        AddSampleRenderers(layout, nodes);
        AddSampleListeners(layout, nodes);
        AddSampleCamera(scene, layout);
        scene.CreateRoot("PhysicsReport")->AddComponent<SampleReport>();
    });
}

}  // namespace engine::samples
