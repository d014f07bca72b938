#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/automation/Worker.h"
#include "game/automation/WorkerStacker.h"
#include "game/selling/DropPoint.h"
#include "tests/game/selling_test_helpers.h"

namespace siphon {
namespace {

// The selling level's 40 x 40 m floor with a navigation mesh on it, an
// unreachable ledge far off at x 60, an unload point, and a worker at home
// in the middle that has already settled there.
class WorkerTest : public test::SellingLevel {
  protected:
    WorkerTest() {
        World::BuildScope scope;
        GameObject* ledge = GameObject::Create("Ledge");
        ledge->transform().SetPosition(Vec3(60.0f, -0.5f, 0.0f));
        ledge->AddComponent<BoxCollider>(Vec3(6.0f, 1.0f, 6.0f));
        unload = GameObject::Create("UnloadPoint");
        unload->transform().SetPosition(Vec3(-12.0f, 0.0f, 0.0f));
        surface = GameObject::Create("Navigation")->AddComponent<NavMeshSurface>();
    }

    Worker* MakeWorker(Worker::Type type, Vec3 home = Vec3(0.0f)) {
        World::BuildScope scope;
        GameObject* homeObject = GameObject::Create("Home");
        homeObject->transform().SetPosition(home);
        GameObject* agentObject = GameObject::Create("Worker", &homeObject->transform());
        agentObject->tag = "Worker";
        agentObject->AddComponent<NavMeshAgent>()->speed = 3.0f;
        agentObject->AddComponent<CapsuleCollider>(0.25f, 1.1f, 1, Vec3(0.0f, 0.55f, 0.0f));
        agentObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* worker = agentObject->AddComponent<Worker>();
        worker->type = type;
        worker->UnloadPoint = unload;
        worker->OresSet = ores;
        GameObject* body = GameObject::Create("Body", &homeObject->transform());
        worker->Body = body;
        GameObject* stack = GameObject::Create("Stack", &body->transform());
        stack->transform().SetLocalPosition(Vec3(0.0f, 0.85f, -0.3f));
        stack->AddComponent<SphereCollider>(0.9f, Vec3(0.0f, -0.6f, 0.3f))->SetIsTrigger(true);
        worker->stacker = stack->AddComponent<WorkerStacker>();
        return worker;
    }

    void Bake() { ASSERT_TRUE(surface->BuildNavMesh()); }
    /// Lets the worker's first second pass: it has gone home and settled.
    void Settle() { app.StepFrames(test::FramesOf(1.1f)); }
    static float Flat(Vec3 a, Vec3 b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

    GameObject* unload = nullptr;
    NavMeshSurface* surface = nullptr;
};

TEST_F(WorkerTest, FirstAndLastWorkersGoForOppositeEndsOfTheFreePieces) {
    Ore* a = LandedPiece(1, Vec3(8.0f, 0.2f, 8.0f));
    LandedPiece(1, Vec3(-8.0f, 0.2f, 8.0f));
    Ore* b = LandedPiece(1, Vec3(8.0f, 0.2f, -8.0f));
    Bake();
    Worker* first = MakeWorker(Worker::Type::First, Vec3(0, 0, 0));
    Worker* last = MakeWorker(Worker::Type::Last, Vec3(2, 0, 0));
    app.StepFrames(1);
    EXPECT_EQ(first->state, Worker::State::Collecting);
    EXPECT_EQ(first->target.Get(), a->gameObject());
    EXPECT_EQ(last->state, Worker::State::Collecting);
    EXPECT_EQ(last->target.Get(), b->gameObject());
}

TEST_F(WorkerTest, AnUnreachablePieceIsSkippedAndATakenTargetStartsANewSearch) {
    LandedPiece(1, Vec3(60.0f, 0.2f, 0.0f));  // on the ledge: no complete path
    Ore* near = LandedPiece(1, Vec3(6.0f, 0.2f, 6.0f));
    Ore* far = LandedPiece(1, Vec3(-9.0f, 0.2f, -9.0f));
    Bake();
    Worker* worker = MakeWorker(Worker::Type::First);
    Settle();
    worker->state = Worker::State::LookingForTarget;
    app.StepFrames(1);
    ASSERT_EQ(worker->target.Get(), near->gameObject());

    // The player's stack takes it first.
    GameObject* other = GameObject::Create("OtherStack");
    other->transform().SetPosition(Vec3(20, 5, 20));
    ASSERT_TRUE(near->Stack(&other->transform(), Vec3(0.0f)));
    app.StepFrames(1);
    EXPECT_EQ(worker->state, Worker::State::LookingForTarget);
    EXPECT_FALSE(worker->target);
    app.StepFrames(1);
    EXPECT_EQ(worker->state, Worker::State::Collecting);
    EXPECT_EQ(worker->target.Get(), far->gameObject());
}

TEST_F(WorkerTest, WithNothingReachableACarryingWorkerUnloadsAndAnEmptyOneGoesHome) {
    struct Case {
        int carried;
        Worker::State state;
        bool toUnload;
    };
    for (Case c :
         {Case{0, Worker::State::Stationary, false}, Case{3, Worker::State::Unloading, true}}) {
        SCOPED_TRACE(c.carried);
        Bake();
        Worker* worker = MakeWorker(Worker::Type::First, Vec3(4.0f, 0.0f, 4.0f));
        Settle();
        for (int k = 0; k < c.carried; ++k) worker->stacker->SpawnInStack(2);
        LandedPiece(1, Vec3(60.0f, 0.2f, 0.0f));  // only an unreachable piece lies free
        worker->state = Worker::State::LookingForTarget;
        app.StepFrames(1);
        EXPECT_EQ(worker->state, c.state);
        const Vec3 goal = c.toUnload ? unload->transform().position() : Vec3(4.0f, 0.0f, 4.0f);
        EXPECT_LT(Flat(worker->navAgent()->destination(), goal), 0.01f);
        DestroyImmediate(worker->transform().parent()->gameObject());
        for (Transform* t : std::vector<Transform*>(ores->transform().children()))
            DestroyImmediate(t->gameObject());
    }
}

TEST_F(WorkerTest, FiveSecondsWithoutProgressGiveUpTheTarget) {
    struct Case {
        int carried;
        Worker::State state;
    };
    for (Case c : {Case{3, Worker::State::Unloading}, Case{0, Worker::State::Stationary}}) {
        SCOPED_TRACE(c.carried);
        for (Transform* t : std::vector<Transform*>(ores->transform().children()))
            DestroyImmediate(t->gameObject());
        LandedPiece(1, Vec3(15.0f, 0.2f, 0.0f));
        Bake();
        Worker* worker = MakeWorker(Worker::Type::First);
        Settle();
        for (int k = 0; k < c.carried; ++k) worker->stacker->SpawnInStack(2);
        worker->navAgent()->isStopped = true;  // held fast: its distance never shrinks
        worker->state = Worker::State::LookingForTarget;
        app.StepFrames(1);
        ASSERT_EQ(worker->state, Worker::State::Collecting);
        // The first check only takes the distance; the second sees it unchanged.
        app.StepFrames(test::FramesOf(5.0f));
        EXPECT_EQ(worker->state, Worker::State::Collecting);
        app.StepFrames(test::FramesOf(5.0f));
        EXPECT_EQ(worker->state, c.state);
        DestroyImmediate(worker->transform().parent()->gameObject());
    }
}

TEST_F(WorkerTest, TheSellingStationTakesTwoPiecesAStepAndTheEmptiedWorkerTurnsStationary) {
    Bake();
    Worker* worker = MakeWorker(Worker::Type::First);
    Settle();
    GameObject* collect = GameObject::Create("CollectPoint");
    auto* drop = GameObject::Create("SellZone")->AddComponent<DropPoint>();
    drop->CollectPoint = collect;
    app.StepFrames(1);
    for (int k = 0; k < 5; ++k) worker->stacker->SpawnInStack(1);
    worker->state = Worker::State::Unloading;
    Collider* body = worker->GetComponent<Collider>();
    const int expected[] = {3, 1, 0};
    for (int left : expected) {
        drop->OnTriggerStay(body);
        EXPECT_EQ(worker->stacker->count(), left);
        EXPECT_EQ(worker->stacker->transform().childCount(), left);
    }
    app.StepFrames(1);
    EXPECT_EQ(worker->state, Worker::State::Stationary);
}

TEST_F(WorkerTest, AFullStackTakesNoMorePiecesAndTheWorkerGoesToUnload) {
    Bake();
    Worker* worker = MakeWorker(Worker::Type::First);
    Settle();
    worker->stacker->MaxCount = 2;
    Ore* a = LandedPiece(1, Vec3(0.3f, 0.2f, 0.3f));
    Ore* b = LandedPiece(1, Vec3(-0.3f, 0.2f, 0.3f));
    Ore* c = LandedPiece(1, Vec3(0.0f, 0.2f, -0.3f));
    for (Ore* piece : {a, b, c}) worker->stacker->OnTriggerStay(piece->GetComponent<Collider>());
    EXPECT_EQ(worker->stacker->count(), 2);
    EXPECT_FALSE(c->isStacked);
    worker->state = Worker::State::Collecting;
    worker->target = c->gameObject();
    app.StepFrames(1);
    EXPECT_EQ(worker->state, Worker::State::Unloading);
}

// A planet's first mesh is built in the background: a worker hired before it is
// in waits for it quietly, then goes home and sets to work.
TEST_F(WorkerTest, AWorkerWaitsQuietlyForAMeshStillBeingBuiltThenGoesHome) {
    LogCapture log;
    LandedPiece(1, Vec3(8.0f, 0.2f, 8.0f));
    Worker* worker = MakeWorker(Worker::Type::First, Vec3(4.0f, 0.0f, 4.0f));
    app.StepFrames(test::FramesOf(2.0f));
    EXPECT_EQ(worker->state, Worker::State::LookingForTarget);
    EXPECT_FALSE(worker->navAgent()->hasPath());
    Bake();
    app.StepFrames(test::FramesOf(2.5f));  // home first, settled, then off to the piece
    EXPECT_EQ(worker->state, Worker::State::Collecting);
    EXPECT_TRUE(worker->navAgent()->hasPath());
    EXPECT_FALSE(log.Contains("not on a navigation mesh"));
}

}  // namespace
}  // namespace siphon
