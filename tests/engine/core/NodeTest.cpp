// The node tree and its transform.
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Compares each axis on its own, with a tolerance for the rounding that rotations bring in.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(NodeTest, ChildrenKeepOrderAndLookupsFindByNameAndPath) {
    Scene scene("t");
    Node* root = scene.CreateRoot("Root");
    Node* body = root->CreateChild("Body");
    root->CreateChild("Head");
    body->CreateChild("ArmL");
    Node* armR = body->CreateChild("ArmR");

    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->GetChild(0)->Name(), "Body");
    EXPECT_EQ(root->GetChild(1)->Name(), "Head");
    // A path given to a node starts below that node, while a path given to the scene starts with
    // the root's name.
    EXPECT_EQ(root->Find("Body/ArmR"), armR);
    EXPECT_EQ(root->Find("Body/Nope"), nullptr);
    // Takes a bare name and finds it at any depth; here it is two levels down.
    EXPECT_EQ(root->FindInDescendants("ArmR"), armR);
    EXPECT_EQ(scene.Find("Root/Body/ArmR"), armR);
    EXPECT_EQ(armR->Path(), "Root/Body/ArmR");
    EXPECT_EQ(armR->Root(), root);
    EXPECT_EQ(root->Parent(), nullptr);

    // Moving to index 0 pushes ArmL to 1; the next call puts the two back in their first order.
    armR->SetSiblingIndex(0);
    EXPECT_EQ(body->GetChild(0), armR);
    armR->SetAsLastSibling();
    EXPECT_EQ(body->GetChild(1), armR);
}

TEST(NodeTest, WorldPoseComposesRotationScaleAndTranslation) {
    Scene scene("t");
    Node* parent = scene.CreateRoot("P");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 2});
    Node* child = parent->CreateChild("C");
    child->SetLocalPosition({1, 0, 0});

    // (1,0,0) scaled by 2, turned 90 degrees about z, moved by (10,0,0).
    ExpectNear(child->Position(), {10, 2, 0});
    ExpectNear(child->EulerAngles(), {0, 0, 90});
    ExpectNear(child->LossyScale(), {2, 2, 2});

    // Sets a world position, so the local one has to be solved backwards: (10,4,0) less the
    // parent's (10,0,0) is (0,4,0), turned back by 90 degrees (4,0,0), and divided by the scale of
    // 2 (2,0,0).
    child->SetPosition({10, 4, 0});
    ExpectNear(child->LocalPosition(), {2, 0, 0});
    ExpectNear(parent->InverseTransformPoint(child->Position()), child->LocalPosition());

    // Moving the parent moves the child's cached world pose too.
    parent->SetLocalPosition({0, 0, 0});
    // The local (2,0,0) is unchanged; scaled and turned it gives (0,4,0), now with nothing added.
    ExpectNear(child->Position(), {0, 4, 0});
}

TEST(NodeTest, EulerAnglesRoundTripInDegreesFrom0To360) {
    Scene scene("t");
    Node* n = scene.CreateRoot("N");
    const glm::vec3 cases[] = {{0, 0, 0},    {30, 0, 0},  {0, 180, 0},
                               {10, 20, 30}, {0, 0, 270}, {350, 90.5f, 5}};
    for (auto e : cases) {
        n->SetEulerAngles(e);
        glm::vec3 back = n->EulerAngles();
        // Same rotation, whatever the decomposition.
        n->SetEulerAngles(back);
        // Three different components, so that a swapped or flipped axis can't give the same result
        // by chance.
        glm::vec3 probe = n->TransformDirection({1, 2, 3});
        n->SetEulerAngles(e);
        ExpectNear(probe, n->TransformDirection({1, 2, 3}));
        // Angles read back lie from 0 up to but not including 360, whatever was set.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // A negative angle comes back as its positive equal: -90 + 360 = 270.
    n->SetEulerAngles({0, 0, -90});
    ExpectNear(n->EulerAngles(), {0, 0, 270});
}

TEST(NodeTest, MirroredAboutYTurnsRightIntoLeft) {
    Scene scene("t");
    Node* n = scene.CreateRoot("N");
    n->SetEulerAngles({0, 180, 0});
    // Half a turn about y negates x and z and leaves y alone, so the point (1,1,0) below lands on
    // (-1,1,0).
    ExpectNear(n->Right(), {-1, 0, 0});
    ExpectNear(n->Forward(), {0, 0, -1});
    ExpectNear(n->TransformPoint({1, 1, 0}), {-1, 1, 0});
}

TEST(NodeTest, LookAtPointsForwardAtTheTarget) {
    Scene scene("t");
    Node* n = scene.CreateRoot("N");
    n->SetPosition({1, 1, 1});
    n->LookAt({1, 1, 5});
    ExpectNear(n->Forward(), {0, 0, 1});
    // The direction is the target less the node's position: (4,1,1) - (1,1,1) = (3,0,0), which
    // gives +x at unit length. Up stays at +y, so the turn adds no roll.
    n->LookAt({4, 1, 1});
    ExpectNear(n->Forward(), {1, 0, 0});
    ExpectNear(n->Up(), {0, 1, 0});
}

TEST(NodeTest, SetParentKeepsOrResetsTheWorldPose) {
    Scene scene("t");
    Node* a = scene.CreateRoot("A");
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalEulerAngles({0, 0, 90});
    Node* b = scene.CreateRoot("B");
    b->SetLocalPosition({1, 2, 0});

    // With true the world pose stays and the local one is recalculated for the new parent.
    b->SetParent(a, true);
    ExpectNear(b->Position(), {1, 2, 0});
    EXPECT_EQ(b->Parent(), a);

    Node* c = scene.CreateRoot("C");
    c->SetLocalPosition({1, 0, 0});
    // With false the local pose stays and the world one follows the parent: (1,0,0) turned by 90
    // degrees is (0,1,0), and plus (5,0,0) that is (5,1,0).
    c->SetParent(a, false);
    ExpectNear(c->LocalPosition(), {1, 0, 0});
    ExpectNear(c->Position(), {5, 1, 0});

    c->SetParent(nullptr, true);
    EXPECT_EQ(c->Parent(), nullptr);
    ExpectNear(c->Position(), {5, 1, 0});
    // A and C are left as roots; B has become a child of A.
    EXPECT_EQ(scene.RootCount(), 2);

    // A node can't go below its own descendant.
    a->SetParent(b, true);
    // The call is refused and changes nothing. Carried out, it would cut both nodes off from the
    // scene in a ring.
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST(NodeTest, ActiveInHierarchyFollowsParentsAndScene) {
    Scene scene("t");
    Node* a = scene.CreateRoot("A");
    Node* b = a->CreateChild("B");
    EXPECT_TRUE(b->ActiveInHierarchy());
    a->SetActive(false);
    // The node's own flag is kept apart from its parents' state, so reactivating the parent brings
    // the child back without touching it.
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(b->ActiveInHierarchy());

    auto detached = Node::Create("Template");
    EXPECT_FALSE(detached->ActiveInHierarchy());  // outside any scene nothing runs
}

namespace {

// R(A(A1(A11, A12)), B(B1), C), and Away, another root, to move nodes out of R.
struct WalkTree {
    // Members are initialised in the order they are declared, so the scene must come first and
    // each parent before its children.
    Scene scene{"t"};
    Node* r = scene.CreateRoot("R");
    Node* a = r->CreateChild("A");
    Node* a1 = a->CreateChild("A1");
    Node* a11 = a1->CreateChild("A11");
    Node* a12 = a1->CreateChild("A12");
    Node* b = r->CreateChild("B");
    Node* b1 = b->CreateChild("B1");
    Node* c = r->CreateChild("C");
    Node* away = scene.CreateRoot("Away");
};

// One change to the tree in the middle of a walk, with the names the walk must then visit, in
// order and separated by spaces.
struct WalkCase {
    const char* mutation;
    const char* at;  // the change runs on every visit of a node of this name
    // A plain function pointer, so the lambdas below can't capture and reach the nodes through the
    // tree they are given.
    void (*change)(WalkTree&);
    const char* visits;
};

}  // namespace

TEST(NodeTest, WalkFollowsTheTreeAsFnChangesIt) {
    // The walk goes parent first, then children in order, and follows the tree as it stands after
    // each call. Nodes moved ahead are met at their new place, even a second time; nodes moved
    // behind or out of the tree are missed. When the current branch is destroyed or moved away,
    // the walk goes on with what followed it, as from A11 to B. Destroy works at the end of the
    // frame, so its target is still visited.
    const WalkCase cases[] = {
        {"nothing", "", [](WalkTree&) {}, "R A A1 A11 A12 B B1 C"},
        {"destroy-immediate itself", "A", [](WalkTree& t) { DestroyImmediate(t.a); }, "R A B B1 C"},
        {"destroy-immediate the next sibling", "A", [](WalkTree& t) { DestroyImmediate(t.b); },
         "R A A1 A11 A12 C"},
        {"destroy-immediate its child", "A", [](WalkTree& t) { DestroyImmediate(t.a1); },
         "R A B B1 C"},
        {"destroy-immediate its parent", "A11", [](WalkTree& t) { DestroyImmediate(t.a1); },
         "R A A1 A11 B B1 C"},
        {"destroy-immediate the walk's root", "A11", [](WalkTree& t) { DestroyImmediate(t.r); },
         "R A A1 A11"},
        {"destroy a sibling at the end of the frame", "A", [](WalkTree& t) { Destroy(t.b); },
         "R A A1 A11 A12 B B1 C"},
        {"reparent a sibling under a node ahead", "A", [](WalkTree& t) { t.b->SetParent(t.c); },
         "R A A1 A11 A12 C B B1"},
        {"reparent a sibling under a node behind", "B", [](WalkTree& t) { t.c->SetParent(t.a); },
         "R A A1 A11 A12 B B1"},
        {"reparent a sibling out of the walk", "A", [](WalkTree& t) { t.b->SetParent(t.away); },
         "R A A1 A11 A12 C"},
        {"reparent itself under a node ahead", "A", [](WalkTree& t) { t.a->SetParent(t.c); },
         "R A B B1 C A A1 A11 A12"},
        {"reparent its child to the walk's root", "A", [](WalkTree& t) { t.a1->SetParent(t.r); },
         "R A B B1 C A1 A11 A12"},
        {"reparent a grandparent out of the walk", "A11",
         [](WalkTree& t) { t.a->SetParent(t.away); }, "R A A1 A11 B B1 C"},
        {"move a sibling behind the walk", "A", [](WalkTree& t) { t.c->SetAsFirstSibling(); },
         "R A A1 A11 A12 B B1"},
        {"move itself ahead of the walk", "A", [](WalkTree& t) { t.a->SetAsLastSibling(); },
         "R A B B1 C A A1 A11 A12"},
        {"detach and free a sibling", "A", [](WalkTree& t) { t.b->Detach().reset(); },
         "R A A1 A11 A12 C"},
        {"detach and free itself", "A", [](WalkTree& t) { t.a->Detach().reset(); }, "R A B B1 C"},
        {"detach and free a grandparent", "A11", [](WalkTree& t) { t.a->Detach().reset(); },
         "R A A1 A11 B B1 C"},
        {"add a child to the walk's root", "A", [](WalkTree& t) { t.r->CreateChild("D"); },
         "R A A1 A11 A12 B B1 C D"},
        {"add a child to itself", "A", [](WalkTree& t) { t.a->CreateChild("A2"); },
         "R A A1 A11 A12 A2 B B1 C"},
        {"add a child to a node behind", "B", [](WalkTree& t) { t.a->CreateChild("A2"); },
         "R A A1 A11 A12 B B1 C"},
        {"add a sibling from an added sibling", "C",
         [](WalkTree& t) {
             // Each added node is named C as well and runs this change again. The limit of five
             // children ends it: R starts with three, the first two visits to a C add one each,
             // and the third adds none.
             if (t.r->ChildCount() < 5) t.r->CreateChild("C");
         },
         "R A A1 A11 A12 B B1 C C C"},
    };
    for (const WalkCase& k : cases) {
        SCOPED_TRACE(k.mutation);
        // A fresh tree for each case, since the changes destroy and move its nodes.
        WalkTree t;
        std::string visits;
        t.r->Walk([&](Node& n) {
            // The name is noted before the change runs, because some changes free this very node;
            // n must not be used after that.
            visits += (visits.empty() ? "" : " ") + n.Name();
            if (n.Name() == k.at) k.change(t);
            return true;
        });
        EXPECT_EQ(visits, k.visits);
    }
}
