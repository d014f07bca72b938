/*
 * Checks the life of a loose ore piece: it falls, lands, flies into a stack slot or a black hole,
 * is sold, and returns to the pool to be used again. Landing is the gate, since neither Stack nor
 * BlackHole takes a piece before it. Most tests skip the fall by reporting a ground collision by
 * hand, then step frames and compare positions with the flight formula worked out beside them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/planets/GemModels.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/ore/GemPool.h"
#include "game/ore/Ore.h"
#include "tests/engine/physics_test_helpers.h"

namespace siphon {
namespace {

GemLook Look(int cost) {
    GemLook look;
    look.cost = cost;
    look.size = 0.25f;
    return look;
}

struct OreFixture : test::PhysicsTest {
    Ore* MakePiece(int cost, Vec3 at, Transform* parent = nullptr) {
        GameObject* go = GemTemplate(Look(cost)).Instantiate(parent, at, Identity());
        return go->GetComponent<Ore>();
    }
    // What a collision with a tagged collider reports to the piece.
    static void Touch(Ore* ore, GameObject* other) {
        Collision c;
        c.gameObject = other;
        ore->OnCollisionEnter(c);
    }
};

TEST_F(OreFixture, RefusedBeforeLandingAndAcceptedAfterTouchingGround) {
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    // The box is 1 unit high and centred at -0.5, so its top lies at y = 0 and the piece starts
    // above it.
    ground->AddComponent<BoxCollider>(Vec3(10.0f, 1.0f, 10.0f), Vec3(0.0f, -0.5f, 0.0f));
    Ore* ore = MakePiece(3, Vec3(0.0f, 0.6f, 0.0f));
    GameObject* anchor = GameObject::Create("Stack");

    EXPECT_FALSE(ore->Stack(&anchor->transform(), Vec3(0.0f)));
    EXPECT_FALSE(ore->BlackHole(&anchor->transform()));
    EXPECT_FALSE(ore->isStacked);
    // It falls onto the real floor; the physics step reports the landing.
    for (int f = 0; f < 90 && !ore->landed(); ++f) app.StepFrames(1);
    ASSERT_TRUE(ore->landed());
    EXPECT_TRUE(ore->Stack(&anchor->transform(), Vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(ore->isStacked);
    // A stacked piece leaves the physics: its body is gone and its collider is off, so it follows
    // its parent alone.
    EXPECT_EQ(ore->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(ore->GetComponent<Collider>()->enabled());
    // A second carrier cannot steal a piece already flying into the first.
    GameObject* other = GameObject::Create("Other");
    EXPECT_FALSE(ore->Stack(&other->transform(), Vec3(0.0f)));
    EXPECT_EQ(ore->transform().parent(), &anchor->transform());
}

TEST_F(OreFixture, OnlyGroundAndTileMarkersLandAPiece) {
    struct Case {
        const char* tag;
        bool lands;
    };
    for (Case c : {Case{"Untagged", false}, Case{"Ore", false}, Case{"Player", false},
                   Case{"VerCol", true}, Case{"Ground", true}}) {
        // A new piece for each tag, because a landed piece stays landed and would hide a tag that
        // does nothing.
        Ore* ore = MakePiece(1, Vec3(0.0f, 5.0f, 0.0f));
        GameObject* other = GameObject::Create("Other");
        other->tag = c.tag;
        Touch(ore, other);
        EXPECT_EQ(ore->landed(), c.lands) << c.tag;
    }
}

TEST_F(OreFixture, SlotFlightFromFourUnitsMovesTwentyFramesThenSnaps) {
    GameObject* anchor = GameObject::Create("Stack");
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    Ore* ore = MakePiece(2, Vec3(4.0f, 0.0f, 0.0f));
    // There is no floor here, so without this the piece would fall during the step that sets the
    // frame time.
    ore->GetComponent<Rigidbody>()->SetUseGravity(false);
    Touch(ore, ground);
    app.StepFrames(1);  // frame time now 1/60 s
    ore->transform().SetPosition(Vec3(4.0f, 0.0f, 0.0f));

    ASSERT_TRUE(ore->Stack(&anchor->transform(), Vec3(0.0f)));
    // The first step runs inside the call, then one per frame.
    float expected = 4.0f * (1.0f - 8.0f / 60.0f);
    EXPECT_NEAR(glm::length(ore->transform().localPosition()), expected, 1e-4f);
    for (int frame = 1; frame < 20; ++frame) {
        app.StepFrames(1);
        expected *= 1.0f - 8.0f / 60.0f;
        ASSERT_TRUE(ore->inFlight()) << "frame " << frame;
        EXPECT_NEAR(glm::length(ore->transform().localPosition()), expected, 1e-4f);
    }
    EXPECT_GT(glm::length(ore->transform().localPosition()), 0.0f);
    app.StepFrames(1);
    EXPECT_FALSE(ore->inFlight());
    EXPECT_EQ(ore->transform().localPosition(), Vec3(0.0f));
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(ore->transform().localRotation(), Ore::StackRotation()), 1.0f, 1e-5f);
}

TEST_F(OreFixture, NoSlotFlightOutlastsTwoSecondsOfFrameTime) {
    GameObject* anchor = GameObject::Create("Stack");
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    Ore* ore = MakePiece(2, Vec3(0.0f));
    Touch(ore, ground);
    app.StepFrames(1);
    // Frames of 2 ms barely move the piece; the budget still ends the flight.
    ore->transform().SetPosition(Vec3(0.0f, 0.0f, 500.0f));
    ASSERT_TRUE(ore->Stack(&anchor->transform(), Vec3(0.0f)));
    int frames = 0;
    // The cap of 2000 frames, 4 s of frame time, keeps a flight that never ends from hanging the
    // test.
    while (ore->inFlight() && frames < 2000) {
        app.Step(0.002f);
        ++frames;
    }
    EXPECT_FALSE(ore->inFlight());
    // Two seconds in steps of 2 ms are 1000 frames; one more is allowed for rounding in the sum.
    EXPECT_LE(frames, 1001);
    EXPECT_EQ(ore->transform().localPosition(), Vec3(0.0f));
}

TEST_F(OreFixture, BlackHoleSwirlReadsTheDegreeAngleAsRadians) {
    GameObject* centre = GameObject::Create("BlackHole");
    centre->transform().SetPosition(Vec3(1.0f, 3.0f, -2.0f));
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    Ore* ore = MakePiece(5, Vec3(1.0f, 1.0f, 0.0f));  // 2 units along +z of the centre, 2 below
    ore->GetComponent<Rigidbody>()->SetUseGravity(false);
    Touch(ore, ground);
    app.StepFrames(1);
    ore->transform().SetPosition(Vec3(1.0f, 1.0f, 0.0f));
    // Taken while the piece lives: the Ref turns false once the object is destroyed, whereas `ore`
    // would then dangle.
    Ref<GameObject> piece = ore->gameObject();

    ASSERT_TRUE(ore->BlackHole(&centre->transform()));
    // From +z the angle to the x axis is +90 (degrees); cos and sin then take 89.87 as radians.
    const float dt = 1.0f / 60.0f, t = 1.0f - 2.0f * dt, angle = 90.0f - 8.0f * dt;
    // The radius starts from the full distance in space, sqrt(2² + 2²), and not from the 2 units
    // on the ground plane. After one step of 1/60 s it has shrunk by 1/30, to about 2.73.
    const float r = std::sqrt(8.0f) * t;
    Vec3 p = ore->transform().position();
    EXPECT_NEAR(p.x, 1.0f + r * std::cos(angle), 1e-3f);
    EXPECT_NEAR(p.z, -2.0f + r * std::sin(angle), 1e-3f);
    // The height gap is halved as well as shrunk: the piece starts 2 units below the centre, but
    // the first step puts it 0.97 below, at about y = 2.03.
    EXPECT_NEAR(p.y, 3.0f - 1.0f * t, 1e-3f);
    // 32 frames are about 0.53 s, just over the limit.
    app.StepFrames(32);  // the swallow takes at most half a second
    EXPECT_FALSE(piece);
}

TEST_F(OreFixture, BlackHoleReleaseKeepsThePieceLanded) {
    GameObject* centre = GameObject::Create("BlackHole");
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    Ore* ore = MakePiece(4, Vec3(3.0f, 0.0f, 0.0f));
    Touch(ore, ground);
    ASSERT_TRUE(ore->BlackHole(&centre->transform()));
    ore->BlackHoleOff();
    EXPECT_FALSE(ore->isStacked);
    EXPECT_TRUE(ore->landed());
    EXPECT_FALSE(ore->inFlight());
    // The release gives back the body and the collider that the capture took away, so the piece
    // can fall and be touched again.
    EXPECT_NE(ore->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(ore->GetComponent<Collider>()->enabled());
    GameObject* anchor = GameObject::Create("Stack");
    // Accepted without a new ground contact, because the release did not clear the landing.
    EXPECT_TRUE(ore->Stack(&anchor->transform(), Vec3(0.0f)));
}

struct PoolFixture : OreFixture {
    GemPool* pool = nullptr;
    void SetUp() override {
        GameObject* go = GameObject::Create("GemPool");
        World::BuildScope scope;
        pool = go->AddComponent<GemPool>();
        // Slot k holds the piece of cost k + 1, so the pool serves costs 1 to 13; a cost of 7
        // comes from slot 6.
        for (int k = 0; k < 13; ++k) pool->GemBases[k] = GemTemplate(Look(k + 1));
    }
};

TEST_F(PoolFixture, ReusesOldestFirstAndMakesNewWhenEmpty) {
    GameObject* parent = GameObject::Create("OresSet");
    GameObject* a = pool->GetFromPool(7, &parent->transform(), Vec3(1.0f), Identity());
    GameObject* b = pool->GetFromPool(7, &parent->transform(), Vec3(2.0f), Identity());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetComponent<Ore>()->Cost, 7);
    // `a` goes back first, so it must also come out first; the third request finds the pool empty
    // and makes a new piece.
    pool->AddToPool(7, a);
    pool->AddToPool(7, b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), &pool->transform());
    EXPECT_EQ(pool->IdleCount(7), 2);

    // A reused piece gets its place, parent and active state from the request, with nothing kept
    // from its time in the pool.
    EXPECT_EQ(pool->GetFromPool(7, &parent->transform(), Vec3(5.0f, 6.0f, 7.0f), Identity()), a);
    EXPECT_EQ(a->transform().position(), Vec3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->GetFromPool(7, &parent->transform(), Vec3(0.0f), Identity()), b);
    GameObject* fresh = pool->GetFromPool(7, &parent->transform(), Vec3(0.0f), Identity());
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    // Costs outside 1 to 13 have no template, so the caller gets null and must check for it.
    EXPECT_EQ(pool->GetFromPool(14, &parent->transform(), Vec3(0.0f), Identity()), nullptr);
    EXPECT_EQ(pool->GetFromPool(0, &parent->transform(), Vec3(0.0f), Identity()), nullptr);
}

TEST_F(PoolFixture, APieceSoldAndReusedComesBackCleared) {
    GameObject* parent = GameObject::Create("OresSet");
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    GameObject* stack = GameObject::Create("Stack");
    GameObject* collect = GameObject::Create("CollectPoint");
    collect->transform().SetPosition(Vec3(0.0f, 0.0f, 3.0f));
    GameObject* go = pool->GetFromPool(9, &parent->transform(), Vec3(0.0f), Identity());
    Ore* ore = go->GetComponent<Ore>();
    Touch(ore, ground);
    ASSERT_TRUE(ore->Stack(&stack->transform(), Vec3(0.0f, 0.5f, 0.0f)));
    app.StepFrames(5);
    ore->Collect(&collect->transform(), Vec3(0.0f));
    // The test never calls AddToPool itself: the piece goes back on its own when its sale flight
    // ends, which shows as it turning inactive. 150 frames allow 2.5 s for that.
    for (int f = 0; f < 150 && go->activeSelf(); ++f) app.StepFrames(1);
    ASSERT_FALSE(go->activeSelf());
    EXPECT_TRUE(ore->soldOnce());
    EXPECT_EQ(pool->IdleCount(9), 1);

    // The same object comes back, so each flag below must have been reset; one left over from the
    // sale would make the new piece start as stacked or landed.
    EXPECT_EQ(pool->GetFromPool(9, &parent->transform(), Vec3(0.0f, 2.0f, 0.0f), Identity()), go);
    EXPECT_FALSE(ore->isStacked);
    EXPECT_FALSE(ore->isMined);
    EXPECT_FALSE(ore->landed());
    EXPECT_FALSE(ore->inFlight());
    EXPECT_TRUE(ore->GetComponent<Collider>()->enabled());
    EXPECT_NE(ore->GetComponent<Rigidbody>(), nullptr);
    // It has to land again before a stack may take it.
    EXPECT_FALSE(ore->Stack(&stack->transform(), Vec3(0.0f)));
}

}  // namespace
}  // namespace siphon
