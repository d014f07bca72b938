/*
 * Covers the two ways a behaviour can put work off: coroutines started with StartCoroutine, and
 * single calls queued with Invoke. Both advance only while the Application steps frames, and their
 * delays count scaled time. They differ in ownership: deactivating the owner ends its coroutines
 * but not its queued calls, while destroying it ends both. At 1/60 s a frame, the frame counts in
 * the tests are chosen to fall clearly before or after a delay.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace siphon {
namespace {

// Supplies one coroutine that finishes and one that does not. The log is borrowed, so the tests
// declare it before the Application to make it outlive the component.
struct Worker : Behaviour {
    std::vector<std::string>* log;
    explicit Worker(std::vector<std::string>* l) : log(l) {}
    Task Steps(float wait) {
        log->push_back("step1");
        co_await WaitForSeconds(wait);
        log->push_back("step2");
        co_await NextFrame{};
        log->push_back("step3");
    }
    // Has no exit of its own, so it goes on ticking until it is stopped from outside or its owner
    // goes away.
    Task Forever(int* ticks) {
        while (true) {
            ++*ticks;
            co_await WaitForSeconds(0.05f);
        }
    }
};

TEST(Tasks, FirstStepRunsInsideStartThenWaitsScaledTime) {
    std::vector<std::string> log;
    Application app;
    auto* w = GameObject::Create("W")->AddComponent<Worker>(&log);
    // The coroutine runs up to its first co_await inside this call, so "step1" is logged before
    // any frame.
    w->StartCoroutine(w->Steps(0.1f));
    EXPECT_EQ(log, (std::vector<std::string>{"step1"}));
    app.StepFrames(5);  // 0.083 s
    EXPECT_EQ(log.size(), 1u);
    app.StepFrames(1);  // 0.1 s
    EXPECT_EQ(log.size(), 2u);
    app.StepFrames(1);
    EXPECT_EQ(log.size(), 3u);
    // A coroutine that has run to its end no longer counts as running.
    EXPECT_EQ(app.world().RunningCoroutines(), 0u);
}

TEST(Tasks, TimeScaleZeroPausesTasksCallsAndFixedSteps) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    std::vector<std::string> log;
    Application app;
    auto* go = GameObject::Create("W");
    auto* w = go->AddComponent<Worker>(&log);
    auto* c = go->AddComponent<Counter>();
    int ticks = 0, calls = 0;
    w->StartCoroutine(w->Forever(&ticks));
    w->Invoke([&] { ++calls; }, 0.5f);
    // These 6 frames use up 0.1 s of the 0.5 s delay. The 120 paused frames add nothing, and the
    // 30 after the pause add 0.5 s, so the call falls due only in the last stretch.
    app.StepFrames(6);
    int ticksBefore = ticks, fixedBefore = c->fixed;
    Time::timeScale = 0.0f;
    app.StepFrames(120);
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_EQ(c->fixed, fixedBefore);
    EXPECT_EQ(calls, 0);
    Time::timeScale = 1.0f;
    app.StepFrames(30);
    EXPECT_GT(ticks, ticksBefore);
    EXPECT_EQ(calls, 1);
}

TEST(Tasks, StoppingDropsTheRemainingSteps) {
    std::vector<std::string> log;
    Application app;
    auto* w = GameObject::Create("W")->AddComponent<Worker>(&log);
    Coroutine c = w->StartCoroutine(w->Steps(0.05f));
    w->StopCoroutine(c);
    // 20 frames are about 0.33 s, well past the 0.05 s wait, so "step2" would have shown up if the
    // stop had not worked.
    app.StepFrames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"step1"}));
}

TEST(Tasks, DeactivatingOrDestroyingTheOwnerStopsItsTasks) {
    std::vector<std::string> log;
    Application app;
    auto* go = GameObject::Create("W");
    auto* w = go->AddComponent<Worker>(&log);
    int ticks = 0;
    w->StartCoroutine(w->Forever(&ticks));
    app.StepFrames(10);
    int before = ticks;
    go->SetActive(false);
    go->SetActive(true);
    app.StepFrames(30);
    EXPECT_EQ(ticks, before);  // not resumed by reactivation

    w->StartCoroutine(w->Forever(&ticks));
    Destroy(go);
    // Destroy takes effect at the end of a frame, so one frame is run before the tick count is
    // sampled again.
    app.StepFrames(1);
    before = ticks;
    app.StepFrames(30);
    EXPECT_EQ(ticks, before);
    EXPECT_EQ(app.world().RunningCoroutines(), 0u);
}

TEST(Tasks, TaskThatStopsItselfMidStepEndsCleanly) {
    struct SelfStopper : Behaviour {
        Coroutine me;
        int steps = 0;
        Task Run() {
            while (true) {
                ++steps;
                // Stopping the running coroutine does not cut off the current step; it continues
                // to the co_await and is then not resumed, so steps stays 3. The first step runs
                // before me is assigned, which does no harm because me is first used at step 3.
                if (steps == 3) StopCoroutine(me);
                co_await NextFrame{};
            }
        }
    };
    Application app;
    auto* s = GameObject::Create("S")->AddComponent<SelfStopper>();
    s->me = s->StartCoroutine(s->Run());
    app.StepFrames(10);
    EXPECT_EQ(s->steps, 3);
}

TEST(Tasks, OwnerDestroyedImmediatelyInsideItsOwnTask) {
    struct Suicidal : Behaviour {
        Task Run() {
            co_await NextFrame{};
            // The owner is destroyed while its own coroutine is still executing, so nothing after
            // this call may touch a member.
            DestroyImmediate(gameObject());
        }
    };
    Application app;
    auto* s = GameObject::Create("S")->AddComponent<Suicidal>();
    Ref<GameObject> ref(s->gameObject());
    s->StartCoroutine(s->Run());
    app.StepFrames(3);
    EXPECT_FALSE(ref);
}

TEST(Tasks, WaitUntilChecksOncePerFrame) {
    struct Waiter : Behaviour {
        bool flag = false;
        bool done = false;
        Task Run() {
            // The flag is set between frames below, and the next single frame must both notice it
            // and run the rest of the task.
            co_await WaitUntil([this] { return flag; });
            done = true;
        }
    };
    Application app;
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    app.StepFrames(5);
    EXPECT_FALSE(w->done);
    w->flag = true;
    app.StepFrames(1);
    EXPECT_TRUE(w->done);
}

// Due time decides first: the call queued first, at 0.3 s, runs last. The two calls due at 0.1 s
// keep the order in which they were queued, and the cancelled one leaves no trace.
TEST(Scheduled, RunInDueOrderThenSchedulingOrderAndCancel) {
    Application app;
    auto* b = GameObject::Create("B")->AddComponent<Behaviour>();
    std::vector<int> order;
    b->Invoke([&] { order.push_back(3); }, 0.3f);
    b->Invoke([&] { order.push_back(1); }, 0.1f);
    b->Invoke([&] { order.push_back(2); }, 0.1f);
    InvokeHandle h = b->Invoke([&] { order.push_back(99); }, 0.2f);
    b->CancelInvoke(h);
    app.StepFrames(30);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Scheduled, SurviveDeactivationButNotDestruction) {
    Application app;
    auto* go = GameObject::Create("B");
    auto* b = go->AddComponent<Behaviour>();
    int calls = 0;
    b->Invoke([&] { ++calls; }, 0.1f);
    go->SetActive(false);
    app.StepFrames(10);
    EXPECT_EQ(calls, 1);
    go->SetActive(true);
    b->Invoke([&] { ++calls; }, 0.1f);
    Destroy(go);
    // Destruction at the end of the first of these frames, about 0.017 s in, comes before the call
    // is due at 0.1 s, so the call is dropped.
    app.StepFrames(10);
    EXPECT_EQ(calls, 1);
}

// If the inner call ran in the same pass, a callback that queues itself with zero delay could keep
// a frame from ever ending.
TEST(Scheduled, ZeroDelayCallMadeInsideACallWaitsForTheNextFrame) {
    Application app;
    auto* b = GameObject::Create("B")->AddComponent<Behaviour>();
    int outer = 0, inner = 0;
    b->Invoke(
        [&] {
            ++outer;
            b->Invoke([&] { ++inner; }, 0.0f);
        },
        0.0f);
    app.StepFrames(1);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    app.StepFrames(1);
    EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace siphon
