/*
 * Pins down when the engine calls a component's lifecycle methods and when objects really
 * disappear. Most tests build a small hierarchy under a fresh Application, advance it by frames of
 * 1/60 s, and compare the journal that Recorder components fill with the expected sequence.
 * Clearing the journal between steps limits a check to the calls made since then. A journal is
 * declared before its Application, because locals are destroyed in reverse order and teardown
 * still writes to it.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/core_test_helpers.h"

namespace siphon {
namespace {

using test::Recorder;
using Journal = std::vector<std::string>;

// Keeps the entries that begin with the prefix, in their original order; rfind from position 0 can
// match only at the start. A prefix can cover several events: "a:OnD" picks both OnDisable and
// OnDestroy but not OnEnable.
Journal Only(const Journal& j, const std::string& prefix) {
    Journal out;
    for (const auto& e : j)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

TEST(Lifecycle, FirstFrameRunsStartBeforeUpdatesInEngineOrder) {
    Journal j;  // outlives the app: components write to it while the scene tears down
    Application app;
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>(&j, "a");
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));
    j.clear();
    // 1/60 s per frame, 0.02 s per step: frame 1 has no step, frame 2 has one.
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(j, (Journal{"a:Start", "a:Update", "a:LateUpdate"}));
    j.clear();
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(j, (Journal{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    Journal j;
    Application app;
    GameObject::Create("A")->AddComponent<Recorder>(&j, "a");
    app.StepFrames(60);  // one second: 50 steps
    int fixed = 0;
    // The comparison adds 1 for a fixed step and 0 for any other entry.
    for (auto& e : j) fixed += e == "a:FixedUpdate";
    EXPECT_EQ(fixed, 50);
    EXPECT_NEAR(Time::time, 1.0f, 1e-4f);
    // Scale 0 stops the scaled clock, so no time builds up towards a fixed step, while frames
    // themselves go on.
    Time::timeScale = 0.0f;
    j.clear();
    app.StepFrames(30);
    EXPECT_TRUE(Only(j, "a:Fixed").empty());
    EXPECT_EQ(Only(j, "a:Update").size(), 30u);  // Update still runs while paused
    EXPECT_NEAR(Time::time, 1.0f, 1e-4f);
}

// Awake and OnEnable run inside AddComponent, even in the middle of another component's Update,
// but Start and the update calls wait for the next frame. The newcomer does not even get the
// LateUpdate of the frame it was born in.
TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        Journal* j;
        bool done = false;
        explicit Spawner(Journal* journal) : j(journal) {}
        void Update() override {
            // Without this flag the second frame would create another B and add its Awake and
            // OnEnable to the journal.
            if (done) return;
            done = true;
            GameObject::Create("B")->AddComponent<Recorder>(j, "b");
        }
    };
    Journal j;
    Application app;
    GameObject::Create("A")->AddComponent<Spawner>(&j);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(j, (Journal{"b:Awake", "b:OnEnable"}));
    j.clear();
    app.Step(1.0f / 60.0f);
    // The second frame contains a fixed step, so this also shows that Start comes before the first
    // FixedUpdate.
    EXPECT_EQ(Only(j, "b:"), (Journal{"b:Start", "b:FixedUpdate", "b:Update", "b:LateUpdate"}));
}

// AddComponent normally runs Awake before it returns, which would be too early for the assignment
// to field. An open BuildScope holds Awake back until the scope closes, so Awake sees 7 and not 0;
// a value of -1 would mean that Awake had not run at all.
TEST(Lifecycle, BuildScopeDelaysAwakeUntilFieldsAreSet) {
    struct NeedsField : Behaviour {
        int field = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = field; }
    };
    Application app;
    NeedsField* c;
    {
        World::BuildScope scope;
        c = GameObject::Create("A")->AddComponent<NeedsField>();
        c->field = 7;
    }
    EXPECT_EQ(c->seenInAwake, 7);
}

TEST(Lifecycle, InactiveObjectsWakeWhenActivatedAndSleepWhenDeactivated) {
    Journal j;
    Application app;
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", &parent->transform());
    // With the parent inactive, the recorder added below gets no calls, although the child's own
    // active flag stays true. Its Awake comes on the first activation.
    parent->SetActive(false);
    child->AddComponent<Recorder>(&j, "c");
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c:Awake", "c:OnEnable"}));
    app.Step(1.0f / 60.0f);
    j.clear();
    parent->SetActive(false);
    EXPECT_EQ(j, (Journal{"c:OnDisable"}));
    j.clear();
    app.StepFrames(3);
    EXPECT_TRUE(j.empty());
    // Reparenting under an inactive object deactivates too.
    auto* other = GameObject::Create("O");
    other->SetActive(false);
    // Wakes the child again under its old parent, so that the move below has an enabled component
    // to disable.
    parent->SetActive(true);
    j.clear();
    child->transform().SetParent(&other->transform());
    EXPECT_EQ(j, (Journal{"c:OnDisable"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesAndStartWaits) {
    Journal j;
    Application app;
    auto* r = GameObject::Create("A")->AddComponent<Recorder>(&j, "a");
    // Disabling before the first frame leaves Start still owed; it must run once the component is
    // enabled again, not be lost.
    r->SetEnabled(false);
    j.clear();
    app.StepFrames(3);
    EXPECT_TRUE(j.empty());
    r->SetEnabled(true);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(Only(j, "a:S"), (Journal{"a:Start"}));
}

// Destroy called from Update only marks the object: its LateUpdate still runs in that frame, then
// OnDestroy follows at the end. Children go with it, and a Ref reads null afterwards, where a raw
// pointer would dangle.
TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNull) {
    struct SelfDestroyer : Behaviour {
        Journal* j;
        explicit SelfDestroyer(Journal* journal) : j(journal) {}
        void Update() override { Destroy(gameObject()); }
        void LateUpdate() override { j->push_back("late still here"); }
        void OnDestroy() override { j->push_back("destroyed"); }
    };
    Journal j;
    Application app;
    auto* go = GameObject::Create("A");
    auto* child = GameObject::Create("Child", &go->transform());
    go->AddComponent<SelfDestroyer>(&j);
    Ref<GameObject> ref(go);
    Ref<GameObject> childRef(child);
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(j, (Journal{"late still here", "destroyed"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    // A new object may reuse the slot; the old ref must stay null.
    auto* again = GameObject::Create("B");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(again));
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    Journal j;
    Application app;
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>(&j, "a");
    Ref<Behaviour> ref(r);
    app.Step(1.0f / 60.0f);
    j.clear();
    Destroy(r);
    EXPECT_TRUE(ref);  // still there until the frame ends
    app.Step(1.0f / 60.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(go->destroyed());
    Destroy(go);
    EXPECT_TRUE(go->destroyed());  // reads true from the call on, though the object lives until the
                                   // frame ends
    EXPECT_EQ(Only(j, "a:OnD"), (Journal{"a:OnDisable", "a:OnDestroy"}));
    // No frame has run since Destroy(go), so Find still returns the object even though destroyed()
    // is already true. The two journal entries above come from the component removed earlier.
    EXPECT_NE(GameObject::Find("A"), nullptr);
}

TEST(Lifecycle, DestroyImmediateRemovesChildrenAtOnce) {
    Application app;
    auto* parent = GameObject::Create("P");
    for (const char* name : {"c0", "c1", "c2"}) GameObject::Create(name, &parent->transform());
    DestroyImmediate(parent->transform().GetChild(1)->gameObject());
    ASSERT_EQ(parent->transform().childCount(), 2);
    // Removing c1 closes the gap at once and keeps the order, so c2 moves from index 2 to 1.
    EXPECT_EQ(parent->transform().GetChild(1)->gameObject()->name, "c2");
}

TEST(Lifecycle, DelayedDestroyWaitsScaledSeconds) {
    Application app;
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 29 frames make about 0.483 s and 31 make about 0.517 s. The checks stay a frame away from
    // 0.5 s on either side, so rounding in the summed time cannot decide the result.
    app.StepFrames(29);
    EXPECT_TRUE(ref);
    app.StepFrames(2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace siphon
