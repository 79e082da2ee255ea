// Component lifecycle, destruction and handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// One list for all recorders, so the order of calls between components can be compared too. It
// lives outside them, which lets OnDestroy still be read after its component is gone.
std::vector<std::string> gCalls;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(tag + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(tag + ".Update"); }
    void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

// Runs one frame's component phases as the frame loop does.
void RunFrame(Scene& scene, bool fixedStep = true) {
    // A frame may pass without a fixed step; then Start has to come in Update instead.
    if (fixedStep) scene.FixedUpdate();
    scene.Update();
    scene.RunCoroutines();
    scene.LateUpdate();
    // Nodes given to Destroy go here, after all phases of the frame have run.
    scene.EndFrame();
}

// Clears the call list and the clock before each test, since both are global and would carry over
// from the one before.
class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gCalls.clear();
        Time::Reset();
    }
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderOnAnActiveNode) {
    Scene scene("t");
    Node* n = scene.CreateRoot("N");
    n->AddComponent<Recorder>();
    RunFrame(scene);
    // Deactivating calls OnDisable at once. The destruction that follows must not call it again,
    // so the expected list has it a single time.
    n->SetActive(false);
    DestroyImmediate(n);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate",
                                        "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsTickComponentsWithAFixedUpdateAndStartTheRest) {
    // The fixed step skips components without a FixedUpdate of their own,
    // but not before their Start: that still comes in the first phase.
    struct StartsOnly : Component {
        void Start() override { gCalls.push_back("s.Start"); }
        void Update() override { gCalls.push_back("s.Update"); }
    };
    struct Ticks : Component {
        void FixedUpdate() override { gCalls.push_back("t.FixedUpdate"); }
    };
    // Has no FixedUpdate of its own but inherits one, and must still be ticked.
    struct InheritsTicks : Ticks {};
    // The override is private here, so it has to be recognised even though code outside the class
    // can't name it.
    class HidesItsTick : public Component {
        void FixedUpdate() override { gCalls.push_back("h.FixedUpdate"); }
    };
    Scene scene("t");
    Node* n = scene.CreateRoot("N");
    n->AddComponent<StartsOnly>();
    n->AddComponent<InheritsTicks>();
    n->AddComponent<HidesItsTick>();
    // The first step starts the first component and ticks the other two; the second step finds
    // nothing left to start and gives ticks alone.
    scene.FixedUpdate();
    scene.FixedUpdate();
    scene.Update();
    // It stands last on the node, so in the next step its Start comes after both ticks.
    n->AddComponent<StartsOnly>();  // a new list, without the started one
    scene.FixedUpdate();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"s.Start", "t.FixedUpdate", "h.FixedUpdate",
                                                "t.FixedUpdate", "h.FixedUpdate", "s.Update",
                                                "t.FixedUpdate", "h.FixedUpdate", "s.Start"}));
}

TEST_F(LifecycleTest, InactiveNodesWaitForTheirFirstActivation) {
    Scene scene("t");
    Node* n = scene.CreateRoot("N");
    // Deactivated before the component is added; on an active node, adding it would call Awake and
    // OnEnable right away.
    n->SetActive(false);
    auto* r = n->AddComponent<Recorder>();
    RunFrame(scene);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(r->IsActiveAndEnabled());

    n->SetActive(true);
    // Activation calls both hooks itself, before any frame. Start is missing because it waits for
    // a phase.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    gCalls.clear();

    // A disabled component is awake but gets no ticks, and Start waits for it.
    r->SetEnabled(false);
    RunFrame(scene);
    // The one call comes from SetEnabled; the whole frame after it adds nothing.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.OnDisable"}));
    gCalls.clear();
    r->SetEnabled(true);
    // No fixed step here, so Start falls into the Update phase. Awake doesn't appear again:
    // enabling a second time repeats OnEnable alone.
    RunFrame(scene, false);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesReadNullAfterDestroyAtTheEndOfTheFrame) {
    Scene scene("t");
    Node* n = scene.CreateRoot("N");
    Node* child = n->CreateChild("C");
    // Three cases in one: the destroyed node itself, a node below it and a component on that lower
    // node. All of them must read null once the subtree goes.
    Handle<Node> hn = n, hc = child;
    Handle<Recorder> hr = child->AddComponent<Recorder>("c");

    Destroy(n);
    EXPECT_TRUE(hn);  // still there until the frame ends
    scene.EndFrame();
    EXPECT_FALSE(hn);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(hr.Get(), nullptr);
    EXPECT_EQ(scene.RootCount(), 0);
    EXPECT_EQ(gCalls.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Scene scene("t");
    Handle<Node> n = scene.CreateRoot("N");
    Destroy(n.Get(), 0.5);
    // The delay is measured in game time: after this frame 0.25 s have passed, short of 0.5, and
    // after the next one 0.25 + 0.26 = 0.51.
    Time::BeginFrame(0.25);
    scene.EndFrame();
    EXPECT_TRUE(n);
    Time::BeginFrame(0.26);
    scene.EndFrame();
    EXPECT_FALSE(n);
}

namespace {

// Destroys its node, adds siblings and reparents things from inside Update.
struct Vandal : Component {
    Handle<Node> victim;
    Handle<Node> newParent;
    int updates = 0;
    void Update() override {
        updates++;
        // The handle is tested first, as it reads null once its node has been destroyed.
        if (victim) DestroyImmediate(victim.Get());
        GetNode()->GetScene()->CreateRoot("Spawned")->AddComponent<Recorder>("spawned");
        // Moved and then destroyed, so the walk that called this Update loses its place twice
        // before it gets control back.
        if (newParent) GetNode()->SetParent(newParent.Get());
        DestroyImmediate(GetNode());  // `this` stays valid until the frame ends
        // Writes to a member of a component that is already destroyed. This relies on the memory
        // being kept until EndFrame; a DestroyImmediate that freed it on the spot would break
        // callers like this one.
        updates++;
    }
};

}  // namespace

TEST_F(LifecycleTest, TreeChangesDuringAWalkAreSafe) {
    Scene scene("t");
    Node* a = scene.CreateRoot("A");
    Node* b = scene.CreateRoot("B");
    // B stands after A among the roots, so the walk has yet to reach this recorder when the Update
    // on A destroys it.
    b->AddComponent<Recorder>("b");
    Node* other = scene.CreateRoot("Other");
    auto* v = a->AddComponent<Vandal>();
    v->victim = b;
    v->newParent = other;
    Handle<Vandal> hv = v;

    scene.Update();
    // b died before its Update; the spawned component waits for the next phase.
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "b.Update"), 0);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "spawned.Update"), 0);
    // The handle is null before EndFrame has run: a destroyed component counts as gone at once,
    // though its memory is still there.
    EXPECT_FALSE(hv);
    scene.EndFrame();
    gCalls.clear();
    scene.Update();
    // A single pair of calls shows that the Vandal ran once and that b left nothing behind in the
    // list.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"spawned.Start", "spawned.Update"}));
}

namespace {

// Holds a handle for each case a copy has to tell apart: a node inside the copied tree, a node
// outside it, the component itself, and both kinds of node within a vector.
struct Holder : Component {
    Handle<Node> inside;
    Handle<Node> outside;
    Handle<Holder> self;
    std::vector<Handle<Node>> many;
};

}  // namespace

TEST_F(LifecycleTest, InstantiateRemapsHandlesInsideTheCopy) {
    Scene scene("t");
    Node* outsider = scene.CreateRoot("Outsider");
    auto tmpl = Node::Create("Enemy");
    Node* arm = tmpl->CreateChild("Arm");
    auto* h = tmpl->AddComponent<Holder>();
    h->inside = arm;
    h->outside = outsider;
    h->self = h;
    // Handles inside a container must be found and remapped as well, each one by its own target.
    h->many = {arm, outsider};
    tmpl->AddComponent<Recorder>("copy");
    EXPECT_TRUE(gCalls.empty());  // a template outside the scene never wakes

    Node* parent = scene.CreateRoot("Parent");
    Node* copy = Instantiate(*tmpl, parent);
    ASSERT_NE(copy, nullptr);
    auto* hc = copy->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    // A handle into the template now points to the matching node of the copy, while the one to the
    // outsider stays as it was. Without the remapping the copy would act on the template's arm.
    EXPECT_EQ(hc->inside.Get(), copy->FindChild("Arm"));
    EXPECT_EQ(hc->outside.Get(), outsider);
    EXPECT_EQ(hc->self.Get(), hc);
    EXPECT_EQ(hc->many[0].Get(), copy->FindChild("Arm"));
    EXPECT_EQ(hc->many[1].Get(), outsider);
    // The template keeps its own references.
    EXPECT_EQ(h->inside.Get(), arm);
    // The copy is awake by the time Instantiate returns, and the single pair of calls shows that
    // the template still isn't.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"copy.Awake", "copy.OnEnable"}));

    // With no parent to take the scene from, the scene is passed in and the copy becomes a root
    // there. The quaternion has w first, so this is no rotation.
    Node* placed = Instantiate(*tmpl, {3, 4, 0}, glm::quat(1, 0, 0, 0), nullptr, &scene);
    EXPECT_EQ(placed->Parent(), nullptr);
    EXPECT_FLOAT_EQ(placed->Position().x, 3);
}

namespace {

struct AttachCounter : Component {
    int attached = 0;
    AttachCounter() = default;
    // Hands on the base and leaves the counter at its initial 0. Copied along, the template's
    // count of 1 would become 2 when the copy is attached, and would look like a second call.
    AttachCounter(const AttachCounter& other) : Component(other) {}  // a copy counts afresh
    void OnAttached() override { attached++; }
};

// Each time it is attached, adds a counter beside itself and a child with one.
struct Builder : AttachCounter {
    void OnAttached() override {
        // Counts the builder itself; the override would otherwise hide the base's counting.
        AttachCounter::OnAttached();
        GetNode()->AddComponent<AttachCounter>();
        GetNode()->CreateChild("Part")->AddComponent<AttachCounter>();
    }
};

}  // namespace

TEST_F(LifecycleTest, OnAttachedRunsOnceForEachComponentOfACopy) {
    Scene scene("t");
    auto tmpl = Node::Create("Spawner");
    // Adding the builder already attaches it, so the template holds three counters before the
    // copy: the builder, the one beside it and the one on Part.
    tmpl->AddComponent<Builder>();
    Node* copy = Instantiate(*tmpl, scene);
    // The copied builder, counter and part, and the counter and part it added.
    std::vector<int> counts;
    // Attaching the copied builder adds components to the very tree that is being attached, which
    // makes 3 + 2 = 5. Those two are attached as they are added, and must not be met a second
    // time. The argument takes in inactive nodes.
    for (auto* c : copy->GetComponentsInChildren<AttachCounter>(true))
        counts.push_back(c->attached);
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(LifecycleTest, ComponentLookupsSearchChildrenAndSkipInactive) {
    Scene scene("t");
    Node* root = scene.CreateRoot("R");
    Node* a = root->CreateChild("A");
    Node* b = root->CreateChild("B");
    auto* ra = a->AddComponent<Recorder>("a");
    auto* rb = b->AddComponent<Recorder>("b");
    // Both children match; the first in sibling order wins.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);
    a->SetActive(false);
    // The inactive A is passed over and the search goes on to B, unless the argument asks for
    // inactive nodes too.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins at the node itself, not at its parent.
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), rb);
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, SceneTeardownDestroysEverything) {
    // Declared outside the block so that it outlives the scene it points into; it must then read
    // null and not dangle.
    Handle<Node> n;
    {
        Scene scene("t");
        n = scene.CreateRoot("N");
        n->AddComponent<Recorder>();
    }
    EXPECT_FALSE(n);
    EXPECT_EQ(gCalls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, PhasesFollowEveryChangeOfTheTreeBetweenThem) {
    Scene scene("t");
    Node* a = scene.CreateRoot("A");
    Node* b = scene.CreateRoot("B");
    a->AddComponent<Recorder>("a");
    auto* rb = b->AddComponent<Recorder>("b");
    // Gets Awake, OnEnable and Start out of the way, so that the lists below show how the order of
    // ticks follows the tree.
    RunFrame(scene, false);
    gCalls.clear();

    // Reordered, then a component added, one disabled and a node moved.
    b->SetSiblingIndex(0);
    scene.Update();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.Update", "a.Update"}));
    gCalls.clear();
    Node* c = a->CreateChild("C");
    c->AddComponent<Recorder>("c");
    rb->SetEnabled(false);
    // Adding c and disabling rb each log calls at once; these are dropped to leave the phase
    // alone.
    gCalls.clear();
    scene.Update();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Update", "c.Start", "c.Update"}));
    gCalls.clear();
    c->SetParent(nullptr);
    // The index now counts among the roots, which puts C before B and A. B is still disabled and
    // so stays out of the list.
    c->SetSiblingIndex(0);
    scene.Update();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Update", "a.Update"}));
}
