/*
 * Checks what an AudioSource reports about itself: whether it is playing, how many one-shots are
 * running, and which calls it has recorded. Nothing is mixed here; the source works out the end of
 * its sounds from elapsed time as frames are stepped, 60 to a second. Most tests build an
 * AudioApp, create a source, call it and step frames to just before and just after an expected
 * end. Those margins of a frame or two are deliberate, so changed step counts need fresh
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/audio_test_helpers.h"

namespace siphon {
namespace {

using test::ConstantClip;

// A headless app with the null backend, as the game runs in tests.
struct AudioApp {
    Application app;
    AudioApp() { app.AddService(std::make_unique<NullAudioDevice>()); }
    // The name matters where a test counts log lines, because it looks for this name in them.
    AudioSource* NewSource(const char* name = "Speaker") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
};

struct EndCase {
    const char* label;
    float pitch;
    float timeScale;
    bool withDevice;
    // Clip length divided by pitch: the half-second clip ends after 0.25 s at pitch 2 and after 1
    // s at pitch 0.5.
    float expectedEnd;  // s of unscaled time
};

class AudioSourceEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(AudioSourceEnd, NonLoopingClipStopsWhenItsLengthHasPlayed) {
    const EndCase& c = GetParam();
    Application app;
    // Without a device the clip must end just the same, so the clock belongs to the source and not
    // to the backend.
    if (c.withDevice) app.AddService(std::make_unique<NullAudioDevice>());
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = ConstantClip("half-second", 0.5f, 0.1f);
    source->pitch = c.pitch;
    Time::timeScale = c.timeScale;
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    // Rounded, not truncated, so a product just under a whole number does not lose a frame. 0.25 s
    // gives frame 15.
    const int endFrame = static_cast<int>(std::lround(c.expectedEnd * 60.0f));
    // For an end at frame 30 this checks after 28 steps and again after 31, leaving slack for
    // where within a frame the end falls.
    app.StepFrames(endFrame - 2);
    EXPECT_TRUE(source->isPlaying()) << "still sounding just before " << c.expectedEnd << " s";
    app.StepFrames(3);
    EXPECT_FALSE(source->isPlaying()) << "ended just after " << c.expectedEnd << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioSourceEnd,
    ::testing::Values(EndCase{"normal", 1.0f, 1.0f, true, 0.5f},
                      EndCase{"double_speed", 2.0f, 1.0f, true, 0.25f},
                      EndCase{"half_speed", 0.5f, 1.0f, true, 1.0f},
                      // Sound runs in real time: a paused game does not hold it.
                      EndCase{"game_paused", 1.0f, 0.0f, true, 0.5f},
                      EndCase{"no_device", 1.0f, 1.0f, false, 0.5f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AudioSource, LoopPlaysUntilStopped) {
    AudioApp a;
    auto* source = a.NewSource();
    source->clip = ConstantClip("hum", 0.2f, 0.1f);
    source->loop = true;
    source->Play();
    a.app.StepFrames(600);  // ten seconds: fifty lengths of the clip
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    // No frame is stepped in between: the source reports the stop at once.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->hasSound());
    // Counts calls to Play, not passes through the clip.
    EXPECT_EQ(source->playCount(), 1);
    EXPECT_EQ(source->stopCount(), 1);
}

TEST(AudioSource, PlayOneShotRecordsClipAndVolumeAndOverlaps) {
    AudioApp a;
    auto* source = a.NewSource();
    source->PlayOneShot(ConstantClip("collect", 0.25f, 0.1f), 0.25f);
    source->PlayOneShot(ConstantClip("star", 1.0f, 0.1f), 1.0f);
    source->PlayOneShot(ConstantClip("collect", 0.25f, 0.1f), 0.25f);

    auto calls = source->RecentCalls();
    // Asserted, so the indexing below stays in range.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].what, AudioSource::Call::PlayOneShot);
    EXPECT_EQ(calls[0].clipName, "collect");
    EXPECT_FLOAT_EQ(calls[0].volume, 0.25f);
    EXPECT_EQ(calls[1].clipName, "star");
    EXPECT_FLOAT_EQ(calls[1].volume, 1.0f);
    // Started in total, while the next line gives those still sounding.
    EXPECT_EQ(source->oneShotCount(), 3);
    EXPECT_EQ(source->oneShotsPlaying(), 3);
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's clip";

    a.app.StepFrames(30);  // half a second: both short ones are over
    EXPECT_EQ(source->oneShotsPlaying(), 1);
    // 70 frames in all, about 1.17 s, which is past the one-second clip too.
    a.app.StepFrames(40);
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    EXPECT_FALSE(source->hasSound());
}

TEST(AudioSource, PauseHoldsTheClockUntilUnPause) {
    AudioApp a;
    auto* source = a.NewSource();
    source->clip = ConstantClip("half-second", 0.5f, 0.1f);
    source->Play();
    a.app.StepFrames(15);  // a quarter second in
    source->Pause();
    EXPECT_TRUE(source->isPaused());
    EXPECT_FALSE(source->isPlaying());
    // Two seconds, four times the clip's length, so a clock that ran on during the pause would
    // have ended it.
    a.app.StepFrames(120);
    EXPECT_TRUE(source->hasSound()) << "a paused clip keeps its place";
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // 15 + 13 = 28 frames played, two short of the end at 30; the next three steps pass it.
    a.app.StepFrames(13);
    EXPECT_TRUE(source->isPlaying());
    a.app.StepFrames(3);
    EXPECT_FALSE(source->isPlaying());
}

// The device tests have an enum of the same name; both sit in unnamed namespaces, so they do not
// clash.
enum class Removal { DeactivateObject, DeactivateParent, DisableComponent, DestroyObject };

class AudioSourceRemoval : public ::testing::TestWithParam<Removal> {};

TEST_P(AudioSourceRemoval, StopsEverythingTheSourcePlays) {
    AudioApp a;
    auto* parent = GameObject::Create("Parent");
    auto* object = GameObject::Create("Speaker", &parent->transform());
    auto* source = object->AddComponent<AudioSource>();
    // Follows the component's lifetime, which the raw pointer cannot do; it is what the
    // DestroyObject case checks.
    Ref<AudioSource> ref(source);
    source->clip = ConstantClip("suction", 1.0f, 0.1f);
    source->loop = true;
    source->Play();
    // Two seconds long, so it cannot have ended by itself within the two frames stepped here.
    source->PlayOneShot(ConstantClip("boom", 2.0f, 0.1f));
    a.app.Step(Application::kHeadlessFrameTime);

    switch (GetParam()) {
        case Removal::DeactivateObject:
            object->SetActive(false);
            break;
        case Removal::DeactivateParent:
            parent->SetActive(false);
            break;
        case Removal::DisableComponent:
            source->SetEnabled(false);
            break;
        case Removal::DestroyObject:
            World::Get().Destroy(object);
            break;
    }
    // Destroy takes effect during this step, so the reference is checked after it.
    a.app.Step(Application::kHeadlessFrameTime);
    if (GetParam() == Removal::DestroyObject) {
        EXPECT_FALSE(ref);
        // The source is gone in this case, and the checks below would use a dangling pointer.
        return;
    }
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    // Coming back does not resume by itself.
    object->SetActive(true);
    // Everything is switched back on whichever way was taken, so one check serves the three
    // remaining cases. playOnAwake was not set, so nothing should restart the clip.
    parent->SetActive(true);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

std::string RemovalName(const ::testing::TestParamInfo<Removal>& info) {
    switch (info.param) {
        case Removal::DeactivateObject:
            return "DeactivateObject";
        case Removal::DeactivateParent:
            return "DeactivateParent";
        case Removal::DisableComponent:
            return "DisableComponent";
        case Removal::DestroyObject:
            return "DestroyObject";
    }
    return "?";
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioSourceRemoval,
                         ::testing::Values(Removal::DeactivateObject, Removal::DeactivateParent,
                                           Removal::DisableComponent, Removal::DestroyObject),
                         RemovalName);

TEST(AudioSource, PlayOnAwakePlaysEachTimeTheSourceBecomesActive) {
    AudioApp a;
    auto* object = GameObject::Create("Music");
    AudioSource* source = nullptr;
    {
        // The clip and playOnAwake are set after AddComponent returns, so the source must not
        // awake before the scope closes.
        World::BuildScope scope;  // fields first, as a scene builder sets them
        source = object->AddComponent<AudioSource>();
        source->clip = ConstantClip("music", 8.0f, 0.1f);
        source->loop = true;
        source->playOnAwake = true;
    }
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Once when the scope closed and once on reactivation: automatic plays count like calls to
    // Play.
    EXPECT_EQ(source->playCount(), 2);
}

TEST(AudioSource, RecordKeepsTheLatestCallsOnly) {
    AudioApp a;
    auto* source = a.NewSource();
    auto clip = ConstantClip("tick", 0.01f, 0.1f);
    // The volume carries the call's number, so the checks below can tell which calls were kept.
    for (int i = 0; i < 100; ++i) source->PlayOneShot(clip, static_cast<float>(i) / 100.0f);
    auto calls = source->RecentCalls();
    ASSERT_EQ(calls.size(), AudioSource::kRecentCalls);
    // With 100 calls the oldest one kept is number 100 - kRecentCalls, and the newest is 99.
    EXPECT_FLOAT_EQ(calls.front().volume, (100.0f - AudioSource::kRecentCalls) / 100.0f);
    EXPECT_FLOAT_EQ(calls.back().volume, 0.99f);
    // The total goes on counting after old records are dropped.
    EXPECT_EQ(source->oneShotCount(), 100);
    // No frame was stepped, so none of these short clips has run out; the cap on simultaneous
    // one-shots is what limits the number.
    EXPECT_LE(source->oneShotsPlaying(), static_cast<int>(AudioSource::kMaxOneShots));
}

TEST(AudioSource, BadCallsAreIgnoredWithOneLogLinePerSource) {
    AudioApp a;
    LogCapture log;
    auto* noClip = a.NewSource("NoClip");
    noClip->Play();
    noClip->Play();
    noClip->PlayOneShot(nullptr);
    EXPECT_FALSE(noClip->isPlaying());
    EXPECT_EQ(noClip->oneShotsPlaying(), 0);
    // Three bad calls, one line: the source reports once and then stays quiet.
    EXPECT_EQ(log.Count("NoClip"), 1);

    auto* broken = a.NewSource("Broken");
    auto empty = std::make_shared<AudioClip>();
    empty->name = "empty";
    broken->clip = empty;
    broken->Play();
    EXPECT_FALSE(broken->isPlaying());
    // The log names the clip and what is wrong with it, so a bad asset can be found from the
    // message.
    EXPECT_EQ(log.Count("clip 'empty' has no samples"), 1);

    auto* sleeping = a.NewSource("Sleeping");
    sleeping->clip = ConstantClip("tone", 1.0f, 0.1f);
    // The clip itself is fine here; the inactive object is the sole reason for the refusal.
    sleeping->gameObject()->SetActive(false);
    sleeping->Play();
    EXPECT_FALSE(sleeping->isPlaying());
    EXPECT_EQ(log.Count("inactive"), 1);
    EXPECT_EQ(sleeping->playCount(), 1) << "what it was told is still recorded";
}

TEST(AudioSource, NonsenseNumbersAreTamed) {
    AudioApp a;
    auto* source = a.NewSource();
    source->volume = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with both limits, so a plain clamp would let it through; it has to be
    // turned into silence explicitly.
    EXPECT_EQ(source->EffectiveGain(), 0.0f);
    source->volume = 7.0f;
    EXPECT_EQ(source->EffectiveGain(), 1.0f);
    source->mute = true;
    EXPECT_EQ(source->EffectiveGain(), 0.0f);

    source->clip = ConstantClip("half-second", 0.5f, 0.1f);
    source->pitch = std::numeric_limits<float>::quiet_NaN();  // plays at normal speed
    source->Play();
    // 28 frames are just short of the clip's 30 and the next three pass it, the same end as at
    // pitch 1.
    a.app.StepFrames(28);
    EXPECT_TRUE(source->isPlaying());
    a.app.StepFrames(3);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace siphon
