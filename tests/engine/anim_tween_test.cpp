/*
 * Runs tweens frame by frame and checks the values their setters receive. Tween::To starts a tween
 * and returns a handle that takes further options; stepping the application then advances it
 * through the TweenRunner service, which calls the setter and finally the completion callback.
 * Frames last 1/60 s, so expected values follow from the number of steps: 30 steps cover 0.5 s.
 * One test leaves the runner out to pin down what To does without it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"

namespace siphon {
namespace {

struct TweenFixture : ::testing::Test {
    Application app;
    TweenFixture() { app.AddService(std::make_unique<TweenRunner>()); }
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                   Ease::OutCubic, Ease::InOutCubic, Ease::OutBack}) {
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
    }
    // 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_NEAR(Evaluate(Ease::OutCubic, 0.5f), 0.875f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-6f);
}

TEST_F(TweenFixture, CubicEaseOutMidpointAndExactCompletion) {
    float value = -1.0f;
    int completed = 0;
    Tween::To(2.0f, 4.0f, 0.5f, [&](float v) { value = v; }).OnComplete([&] { ++completed; });
    app.StepFrames(15);  // half of 0.5 s
    // No ease was passed, so this also fixes OutCubic as the default: 0.25 s of 0.5 s eases to
    // 0.875, giving 3.75.
    EXPECT_NEAR(value, 2.0f + 2.0f * 0.875f, 1e-4f);
    EXPECT_EQ(completed, 0);
    app.StepFrames(15);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completed, 1);
    app.StepFrames(10);
    // Ten more frames would expose a finished tween that is still being stepped and completes
    // twice.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST_F(TweenFixture, KillAndADestroyedOwnerStopWithoutCompleting) {
    float a = 0.0f, b = 0.0f;
    int completed = 0;
    GameObject* go = GameObject::Create("Panel");
    auto* owner = go->AddComponent<Behaviour>();
    // Three tweens, three ways to end early: by handle, by the owner's destruction, and by KillAll
    // on an owner.
    TweenHandle killed = Tween::To(
                             0.0f, 1.0f, 1.0f, [&](float v) { a = v; }, Ease::Linear)
                             .OnComplete([&] { ++completed; });
    Tween::To(
        0.0f, 1.0f, 1.0f, [&](float v) { b = v; }, Ease::Linear)
        .SetOwner(owner)
        .OnComplete([&] { ++completed; });
    float c = 0.0f;
    auto* other = GameObject::Create("Popup")->AddComponent<Behaviour>();
    Tween::To(
        0.0f, 1.0f, 1.0f, [&](float v) { c = v; }, Ease::Linear)
        .SetOwner(other);
    app.StepFrames(6);
    EXPECT_TRUE(killed.IsRunning());
    killed.Kill();
    Tween::KillAll(other);
    EXPECT_EQ(Tween::runningCount(), 1) << "only the one owned by the panel is left";
    // Destruction lands at the end of a frame, so b gets a seventh step, while the two killed
    // directly stay at six steps, 0.1.
    Destroy(go);
    app.StepFrames(120);
    EXPECT_NEAR(a, 0.1f, 1e-4f);
    EXPECT_NEAR(c, 0.1f, 1e-4f);
    EXPECT_NEAR(b, 0.1f + 1.0f / 60.0f, 1e-4f) << "ran in the frame the owner was destroyed";
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(killed.IsRunning());
}

TEST_F(TweenFixture, ScaledTweensPauseAndUnscaledOnesRunOn) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tween::To(
        0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }, Ease::Linear);
    Tween::To(
        0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }, Ease::Linear)
        .SetUnscaled();
    Time::timeScale = 0.0f;
    app.StepFrames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    Time::timeScale = 1.0f;
}

TEST_F(TweenFixture, VectorsDelaysAndTweensStartedFromCallbacks) {
    Vec2 pos(0.0f);
    float second = 0.0f;
    Tween::To(
        Vec2(0, 0), Vec2(100, 50), 0.25f, [&](Vec2 v) { pos = v; }, Ease::Linear)
        .SetDelay(0.25f)
        .OnComplete([&] { Tween::To(0.0f, 1.0f, 0.1f, [&](float v) { second = v; }); });
    // The delay takes 15 frames and the move another 15. The completion callback then starts a new
    // tween while the runner is still updating, which must not disturb it; its 0.1 s needs 6 of
    // the last 10 frames.
    app.StepFrames(15);
    EXPECT_EQ(pos, Vec2(0, 0)) << "still waiting";
    app.StepFrames(15);
    EXPECT_EQ(pos, Vec2(100, 50));
    app.StepFrames(10);
    EXPECT_EQ(second, 1.0f);
}

TEST(TweenWithoutRunner, JumpsToTheEndAndCompletes) {
    Application app;
    LogCapture log;
    float value = 0.0f;
    bool completed = false;
    // OnComplete is attached after To has returned, so the callback has to fire even though the
    // value has already jumped to the end.
    Tween::To(0.0f, 5.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { completed = true; });
    EXPECT_EQ(value, 5.0f);
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace siphon
