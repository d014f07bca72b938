/*
 * Checks how Animation samples clips, ends them, loops them and reports unknown names. Time moves
 * only through StepFrames, at sixty frames to the second, so the expected poses follow from the
 * frame count. The test clips write their sample time into the object's height, which makes the
 * pose a direct reading of the clip's clock. Each test gets a fresh fixture, but Time::timeScale
 * is global and has to be put back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Animation.h"

namespace siphon {
namespace {

// A clip that raises its object by 1 unit per second and notes each sample time.
AnimationClip Rise(const char* name, float length, bool loop, std::vector<float>* samples) {
    // The lambda keeps the pointer, so the vector must outlive the clip's last sample; null means
    // no record is kept.
    return {name, length, loop, [samples](GameObject& go, float t) {
                go.transform().SetLocalPosition({0, t, 0});
                if (samples) samples->push_back(t);
            }};
}

// Members are built in the order declared, so the application exists before the object and its
// component. The listener records each clip end by name.
struct AnimationFixture : ::testing::Test {
    Application app;
    GameObject* go = GameObject::Create("Bomb");
    Animation* anim = go->AddComponent<Animation>();
    std::vector<float> samples;
    std::vector<std::string> ended;
    AnimationFixture() {
        anim->onClipEnd.AddListener([this](const std::string& n) { ended.push_back(n); });
    }
    float height() const { return go->transform().localPosition().y; }
};

TEST_F(AnimationFixture, PlaySamplesTheClipAsTimePasses) {
    anim->AddClip(Rise("Explode", 0.5f, false, &samples));
    ASSERT_TRUE(anim->Play("Explode"));
    EXPECT_EQ(samples, std::vector<float>{0.0f}) << "posed at once";
    app.StepFrames(15);  // a quarter of a second
    EXPECT_NEAR(height(), 0.25f, 1e-4f);
    EXPECT_TRUE(anim->IsPlaying("Explode"));
    EXPECT_NEAR(anim->time(), 0.25f, 1e-4f);
}

TEST_F(AnimationFixture, AClipThatDoesNotLoopEndsOnceAtItsExactEnd) {
    anim->AddClip(Rise("Explode", 0.5f, false, &samples));
    anim->Play("Explode");
    app.StepFrames(60);
    EXPECT_EQ(ended, std::vector<std::string>{"Explode"});
    EXPECT_FALSE(anim->isPlaying());
    // Exact equality is intended: the last sample is clamped to the clip's length, and the count
    // below shows it is taken once.
    EXPECT_EQ(samples.back(), 0.5f);
    EXPECT_EQ(height(), 0.5f);
    EXPECT_EQ(std::count(samples.begin(), samples.end(), 0.5f), 1);
}

TEST_F(AnimationFixture, LoopingClipWrapsAndNeverEnds) {
    anim->AddClip(Rise("Spin", 0.5f, true, &samples));
    anim->Play("Spin");
    // 40 frames are 0.6667 s; less one round of 0.5 s, that leaves 0.1667.
    app.StepFrames(40);  // 0.6667 s
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(ended.empty());
    EXPECT_NEAR(height(), 0.1667f, 1e-3f);
}

TEST_F(AnimationFixture, StopAndPauseHoldThePose) {
    anim->AddClip(Rise("Explode", 1.0f, false, &samples));
    anim->Play("Explode");
    app.StepFrames(6);
    Time::timeScale = 0.0f;
    app.StepFrames(30);
    EXPECT_NEAR(height(), 0.1f, 1e-4f) << "scaled time: paused";
    // Restored before Stop, so the next 90 frames run in normal time and show that Stop alone
    // holds the pose.
    Time::timeScale = 1.0f;
    anim->Stop();
    app.StepFrames(90);
    EXPECT_NEAR(height(), 0.1f, 1e-4f);
    EXPECT_TRUE(ended.empty()) << "stopping is not ending";
}

TEST_F(AnimationFixture, PlayingAgainFromTheEndCallbackRestarts) {
    anim->AddClip(Rise("Pulse", 0.25f, false, nullptr));
    // Counts ends, not calls to Play. The first two ends start the clip again and the third does
    // not: three rounds of 0.25 s, which fit in the 60 frames.
    int plays = 0;
    anim->onClipEnd.AddListener([&](const std::string&) {
        if (++plays < 3) anim->Play("Pulse");
    });
    app.StepFrames(1);
    anim->Play("Pulse");
    app.StepFrames(60);
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationFixture, UnknownClipIsLoggedAndPlaysNothing) {
    LogCapture log;
    EXPECT_FALSE(anim->Play("Missing"));
    // With no clip added, the call without a name has nothing to start either.
    EXPECT_FALSE(anim->Play());
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(log.Contains("no clip named 'Missing'"));
}

TEST_F(AnimationFixture, PlayAutomaticallyStartsTheFirstClip) {
    GameObject* other = GameObject::Create("Banner");
    auto* auto_ = other->AddComponent<Animation>();
    auto_->AddClip(Rise("Show", 1.0f, false, nullptr));
    // Set before the first frame, which is when the component is expected to act on it.
    auto_->playAutomatically = true;
    app.StepFrames(1);
    EXPECT_TRUE(auto_->IsPlaying("Show"));
}

}  // namespace
}  // namespace siphon
