/*
 * Tests how transforms combine through the hierarchy, how they report changes, and how objects are
 * searched. World poses are derived from local ones through the parents, so moving a parent
 * changes what its children report. Two counters make changes visible: version() rises when the
 * object's own world pose may have changed, and subtreeVersion() when something beneath it did.
 * Searches walk the same hierarchy and by default skip inactive objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace siphon {
namespace {

// Compares axis by axis with an absolute tolerance, since rotations leave small rounding errors.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldPoseComposesThroughParents) {
    Application app;
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", &p->transform());
    p->transform().SetPosition({1, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    p->transform().SetLocalScale({2, 2, 2});
    // Scale applies first, then rotation, then translation: (0,0,1) becomes (0,0,2), yaw 90 turns
    // it to (2,0,0), and the parent's position makes it (3,0,0).
    c->transform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+z) to +x.
    ExpectNear(c->transform().position(), {3, 0, 0});
    ExpectNear(p->transform().forward(), {1, 0, 0});
    ExpectNear(p->transform().right(), {0, 0, -1});
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalPose) {
    Application app;
    auto* p = GameObject::Create("P");
    p->transform().SetPosition({5, 0, 0});
    auto* c = GameObject::Create("C");
    c->transform().SetPosition({1, 1, 1});
    // Passing true keeps the world pose and recomputes the local one: 1 - 5 = -4 on x. Passing
    // false, as for d below, keeps the local pose, so the world x becomes 5 + 1 = 6.
    c->transform().SetParent(&p->transform(), true);
    ExpectNear(c->transform().position(), {1, 1, 1});
    ExpectNear(c->transform().localPosition(), {-4, 1, 1});
    auto* d = GameObject::Create("D");
    d->transform().SetPosition({1, 1, 1});
    d->transform().SetParent(&p->transform(), false);
    ExpectNear(d->transform().position(), {6, 1, 1});
    // A new child goes to the end of the list, after c; setting index 0 moves it in front.
    EXPECT_EQ(d->transform().GetSiblingIndex(), 1);
    d->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0)->gameObject(), d);
}

TEST(Transform, LookAtAndEulerRoundTrip) {
    Application app;
    auto* t = GameObject::Create("T");
    t->transform().SetPosition({0, 0, 0});
    t->transform().LookAt({0, 0, -5});
    ExpectNear(t->transform().forward(), {0, 0, -1});
    // The tolerance is looser here because these are degrees, not unit vectors.
    ExpectNear(t->transform().eulerAngles(), {0, 180, 0}, 1e-3f);
    const Vec3 cases[] = {{10, 20, 30}, {-30, 45, 0}, {0, 270, 15}, {80, 10, 350}};
    for (Vec3 e : cases) {
        Quat q = EulerToQuat(e);
        Quat back = EulerToQuat(QuatToEuler(q));
        // Different Euler angles can describe one rotation, so the quaternions are compared. q and
        // -q are also the same rotation, hence the absolute value: a dot product of 1 or -1 both
        // count as equal.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Transform, VersionBumpsWhenAParentMoves) {
    Application app;
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", &p->transform());
    auto v = c->transform().version();
    p->transform().SetPosition({0, 1, 0});
    // The child's own local pose was not touched; its version rises because its world pose depends
    // on the parent.
    EXPECT_GT(c->transform().version(), v);
}

TEST(Transform, SubtreeVersionBumpsWhenADescendantMovesJoinsOrLeaves) {
    Application app;
    auto* root = GameObject::Create("Root");
    auto* set = GameObject::Create("Set", &root->transform());
    auto* tile = GameObject::Create("Tile", &set->transform());
    auto* other = GameObject::Create("Other");
    // Reads the counters of both ancestors together: first is Root, second is Set.
    auto seen = [&] {
        return std::pair(root->transform().subtreeVersion(), set->transform().subtreeVersion());
    };

    auto before = seen();
    auto otherBefore = other->transform().subtreeVersion();
    tile->transform().SetLocalPosition({0, -0.1f, 0});
    EXPECT_GT(seen().first, before.first);
    EXPECT_GT(seen().second, before.second);
    EXPECT_EQ(other->transform().subtreeVersion(), otherBefore);  // unrelated trees stay put

    // Takes a new baseline, so the increase checked below comes from the reparenting and not from
    // the earlier move.
    before = seen();
    tile->transform().SetParent(&other->transform());
    EXPECT_GT(seen().second, before.second);  // the old parent lost a child
    EXPECT_GT(other->transform().subtreeVersion(), otherBefore);
}

TEST(Objects, ComponentQueriesFollowHierarchyOrderAndActivity) {
    struct Tag : Behaviour {
        int id;
        explicit Tag(int i) : id(i) {}
    };
    Application app;
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", &root->transform());
    auto* a1 = GameObject::Create("A1", &a->transform());
    auto* b = GameObject::Create("B", &root->transform());
    a->AddComponent<Tag>(1);
    a1->AddComponent<Tag>(2);
    b->AddComponent<Tag>(3);
    // The order is depth first, each parent before its children: A1 comes before B although B is
    // nearer to the root.
    auto all = root->GetComponentsInChildren<Tag>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->id, 1);
    EXPECT_EQ(all[1]->id, 2);
    EXPECT_EQ(all[2]->id, 3);
    // This hides A1 as well, so B's Tag is the only one an ordinary search finds. Passing true
    // includes inactive objects, and the path lookup on a transform reaches them too.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->id, 3);
    EXPECT_EQ(root->GetComponentsInChildren<Tag>(true).size(), 3u);
    EXPECT_EQ(GameObject::Find("A1"), nullptr);
    EXPECT_EQ(FindObjectsOfType<Tag>().size(), 1u);
    EXPECT_EQ(root->transform().Find("A/A1")->gameObject(), a1);
}

}  // namespace
}  // namespace siphon
