/*
 * Drives Mixer directly, with no application or device around it: voices are started, a block of
 * stereo frames is mixed, and single frames are compared with values worked out by hand. Playback
 * moves on with each Mix call, so the order and size of the buffers are part of what a test says.
 * Gain changes glide over kRampFrames, so checks after a change look at early frames for the glide
 * and at later ones for the target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/engine/audio_test_helpers.h"

namespace siphon {
namespace {

using test::ConstantClip;

// Stereo frames of one mix call.
struct Buffer {
    std::vector<float> samples;
    // Two floats per frame, left then right, all zero at first.
    explicit Buffer(int frames) : samples(static_cast<std::size_t>(frames) * 2) {}
    int frames() const { return static_cast<int>(samples.size() / 2); }
    float Left(int f) const { return samples[2 * f]; }
    float Right(int f) const { return samples[2 * f + 1]; }
    void MixFrom(Mixer& mixer, float listener) { mixer.Mix(samples.data(), frames(), listener); }
};

// The id doubles as the owner, so Stop(id) and StopOwner(id) reach the same voice. Ids start at 1,
// since the mixer refuses 0.
VoiceStart Voice(std::uint32_t id, std::shared_ptr<const AudioClip> clip, float ownerGain = 1.0f,
                 float scale = 1.0f, bool loop = false) {
    VoiceStart v;
    v.id = id;
    v.owner = id;
    v.clip = std::move(clip);
    v.ownerGain = ownerGain;
    v.scale = scale;
    v.loop = loop;
    return v;
}

struct GainCase {
    float sourceVolume, oneShotScale, listener;
};

class MixerGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(MixerGain, SamplesAreScaledBySourceOneShotAndListener) {
    const GainCase& c = GetParam();
    Mixer mixer(44100);
    mixer.Start(Voice(1, ConstantClip("dc", 0.1f, 0.5f), c.sourceVolume, c.oneShotScale));
    Buffer out(512);
    out.MixFrom(mixer, c.listener);
    float expected = 0.5f * c.sourceVolume * c.oneShotScale * c.listener;
    // Frame 0 is included on purpose: a new voice has its full gain at once. For the case 0.8,
    // 0.5, 0.5 the level is 0.5 × 0.8 × 0.5 × 0.5 = 0.1.
    for (int f : {0, 1, 255, 511}) {
        EXPECT_FLOAT_EQ(out.Left(f), expected) << "frame " << f;
        EXPECT_FLOAT_EQ(out.Right(f), expected) << "a mono clip feeds both sides";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MixerGain,
                         ::testing::Values(GainCase{1.0f, 1.0f, 1.0f}, GainCase{1.0f, 0.25f, 1.0f},
                                           GainCase{0.5f, 0.75f, 1.0f}, GainCase{0.8f, 0.5f, 0.5f},
                                           GainCase{1.0f, 1.0f, 0.0f}, GainCase{0.0f, 1.0f, 1.0f}));

TEST(Mixer, OverlappingVoicesAddUp) {
    Mixer mixer;
    mixer.Start(Voice(1, ConstantClip("a", 0.1f, 0.25f), 1.0f, 0.5f));
    mixer.Start(Voice(2, ConstantClip("b", 0.1f, 0.25f), 1.0f, 1.0f));
    Buffer out(64);
    out.MixFrom(mixer, 1.0f);
    // 0.25 × 0.5 + 0.25 = 0.375, presumably low enough to pass unclipped.
    EXPECT_FLOAT_EQ(out.Left(10), 0.375f);
}

TEST(Mixer, SoftClipIsExactBelowTheKneeAndNeverReachesOne) {
    EXPECT_FLOAT_EQ(SoftClip(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(SoftClip(-Mixer::kKnee), -Mixer::kKnee);
    // Just above the knee the curve must still follow its input closely, so its slope there is
    // near one.
    EXPECT_NEAR(SoftClip(Mixer::kKnee + 1e-3f), Mixer::kKnee + 1e-3f, 1e-5f)
        << "no kink at the knee";
    float previous = SoftClip(Mixer::kKnee);
    for (float x = Mixer::kKnee + 0.1f; x < 50.0f; x *= 1.5f) {
        float y = SoftClip(x);
        // Not strictly greater: far above the knee, neighbouring results can round to the same
        // float.
        EXPECT_GE(y, previous) << x;
        EXPECT_LE(y, 1.0f) << x;
        EXPECT_FLOAT_EQ(SoftClip(-x), -y);
        previous = y;
    }
    EXPECT_LT(SoftClip(1.0f), 0.99f) << "full scale still has room above it";
    // One NaN sample becomes silence and does not reach the output.
    EXPECT_EQ(SoftClip(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(Mixer, ManyLoudVoicesSaturateInsteadOfWrapping) {
    Mixer mixer;
    // Fills the table exactly. Levels alternate between 1.0 and 0.9, so the raw sum is about 0.95
    // × kMaxVoices, far beyond full scale; a wrapped sum would show up as a low or negative
    // sample.
    for (std::uint32_t id = 1; id <= Mixer::kMaxVoices; ++id)
        mixer.Start(Voice(id, ConstantClip("loud", 0.1f, id % 2 ? 1.0f : 0.9f)));
    Buffer out(256);
    out.MixFrom(mixer, 1.0f);
    for (float s : out.samples) {
        EXPECT_LE(s, 1.0f);
        EXPECT_GT(s, 0.99f);
    }
}

TEST(Mixer, ListenerVolumeZeroSilencesWithinOneGlide) {
    Mixer mixer;
    mixer.Start(Voice(1, ConstantClip("loop", 0.1f, 0.5f), 1.0f, 1.0f, true));
    Buffer out(1024);
    out.MixFrom(mixer, 1.0f);
    EXPECT_FLOAT_EQ(out.Left(1000), 0.5f);
    out.MixFrom(mixer, 0.0f);
    // The first frame has barely left 0.5, so the change was spread out and not applied at once.
    EXPECT_GT(out.Left(0), 0.45f) << "glides down rather than clicking";
    // Exactly zero from here on, not merely quiet, so the glide must land on its target.
    for (int f = Mixer::kRampFrames; f < out.frames(); ++f) ASSERT_EQ(out.Left(f), 0.0f) << f;
    out.MixFrom(mixer, 0.0f);
    // The buffer still held the old mix, so this also shows that Mix overwrites what it is given.
    for (float s : out.samples) ASSERT_EQ(s, 0.0f);
    EXPECT_EQ(mixer.activeVoices(), 1) << "muting does not stop the loop";
    out.MixFrom(mixer, 1.0f);
    EXPECT_FLOAT_EQ(out.Left(1000), 0.5f);
}

TEST(Mixer, NonLoopingVoiceEndsAndLoopingVoiceWraps) {
    // A clip of 100 rising samples shows exactly where playback is.
    auto ramp = std::make_shared<AudioClip>();
    ramp->name = "ramp";
    // Sample i has the value i / 200, so 0.25 means position 50 and 0.495 the last position, 99.
    for (int i = 0; i < 100; ++i) ramp->samples.push_back(static_cast<float>(i) / 200.0f);

    Mixer once;
    once.Start(Voice(1, ramp));
    Buffer out(300);
    out.MixFrom(once, 1.0f);
    EXPECT_FLOAT_EQ(out.Left(50), 0.25f);
    EXPECT_FLOAT_EQ(out.Left(99), 0.495f);
    EXPECT_EQ(out.Left(100), 0.0f);
    EXPECT_EQ(out.Left(299), 0.0f);
    // The voice is freed by the same Mix call in which its clip ran out.
    EXPECT_EQ(once.activeVoices(), 0);

    Mixer looped;
    looped.Start(Voice(1, ramp, 1.0f, 1.0f, true));
    out.MixFrom(looped, 1.0f);
    // Sample 0 is itself zero, so this frame looks the same with and without looping; frame 150,
    // back at position 50, tells them apart. Frame 299 ends the third pass.
    EXPECT_EQ(out.Left(100), 0.0f);
    EXPECT_FLOAT_EQ(out.Left(150), 0.25f);
    EXPECT_FLOAT_EQ(out.Left(299), 0.495f);
    EXPECT_EQ(looped.activeVoices(), 1);
}

TEST(Mixer, StopFadesOutWithoutAJumpAndFreesTheVoice) {
    Mixer mixer;
    mixer.Start(Voice(7, ConstantClip("loop", 0.1f, 0.5f), 1.0f, 1.0f, true));
    Buffer out(512);
    out.MixFrom(mixer, 1.0f);
    mixer.Stop(7);
    out.MixFrom(mixer, 1.0f);
    EXPECT_NEAR(out.Left(0), 0.5f, 0.01f);
    for (int f = 1; f < out.frames(); ++f) {
        // A fade may hold or fall but not rise, and no single step may reach 0.01.
        ASSERT_LE(out.Left(f), out.Left(f - 1)) << f;
        ASSERT_LT(out.Left(f - 1) - out.Left(f), 0.01f) << "no step anywhere in the fade";
    }
    EXPECT_EQ(out.Left(Mixer::kRampFrames + 1), 0.0f);
    // Mixing past the end of the fade is enough to free the voice; Reclaim() afterwards finds
    // nothing to do and must leave the count at zero.
    EXPECT_EQ(mixer.activeVoices(), 0);
    mixer.Reclaim();
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(Mixer, PausedVoiceHoldsItsPlaceAndResumes) {
    Mixer mixer;
    VoiceStart v = Voice(1, ConstantClip("dc", 0.05f, 0.5f));  // 2205 frames
    mixer.Start(v);
    Buffer out(1000);
    out.MixFrom(mixer, 1.0f);
    mixer.PauseOwner(1, true);
    // 5000 frames, while at most 1205 of the clip's 2205 are left after the first buffer.
    for (int i = 0; i < 5; ++i) out.MixFrom(mixer, 1.0f);  // far longer than the clip
    EXPECT_EQ(out.Left(999), 0.0f);
    EXPECT_EQ(mixer.activeVoices(), 1);
    mixer.PauseOwner(1, false);
    out.MixFrom(mixer, 1.0f);
    EXPECT_FLOAT_EQ(out.Left(500), 0.5f) << "the rest of the clip is still there";

    mixer.PauseOwner(1, true);
    out.MixFrom(mixer, 1.0f);
    mixer.StopOwner(1);
    // The voice is paused and does not advance, so it would not reach the end of its clip; the
    // stop has to free it anyway.
    out.MixFrom(mixer, 1.0f);
    EXPECT_EQ(mixer.activeVoices(), 0) << "stopping a paused voice frees it";
}

TEST(Mixer, StereoClipsKeepTheirSidesAndOtherRatesAreResampled) {
    auto stereo = std::make_shared<AudioClip>();
    stereo->name = "stereo";
    stereo->channels = 2;
    // Appends one frame per turn, left 0.25 and right -0.5, so swapped or blended sides would
    // show.
    for (int i = 0; i < 100; ++i) stereo->samples.insert(stereo->samples.end(), {0.25f, -0.5f});
    Mixer mixer;
    mixer.Start(Voice(1, stereo));
    Buffer out(200);
    out.MixFrom(mixer, 1.0f);
    EXPECT_FLOAT_EQ(out.Left(20), 0.25f);
    EXPECT_FLOAT_EQ(out.Right(20), -0.5f);

    // 100 frames at 22.05 kHz last 200 output frames; at pitch 2, 100.
    struct Case {
        int rate;
        float pitch;
        int lastFrame;
    };
    // Each output frame advances rate / 44100 × pitch clip frames: 0.5, 2 and 1 here, so 100 clip
    // frames last 200, 50 and 100 output frames.
    for (Case c : {Case{22050, 1.0f, 199}, Case{44100, 2.0f, 49}, Case{22050, 2.0f, 99}}) {
        // A length of 100 / rate seconds gives 100 frames at either rate.
        auto clip = ConstantClip("slow", 100.0f / c.rate, 0.5f, c.rate);
        Mixer m;
        VoiceStart v = Voice(1, clip);
        v.pitch = c.pitch;
        m.Start(v);
        Buffer b(400);
        b.MixFrom(m, 1.0f);
        // Checks one frame before the end and one after it, and asks for just 0.2 of the 0.5,
        // which leaves room for rounding at the very end.
        EXPECT_GT(b.Left(c.lastFrame - 1), 0.2f) << c.rate << " Hz, pitch " << c.pitch;
        EXPECT_EQ(b.Left(c.lastFrame + 1), 0.0f) << c.rate << " Hz, pitch " << c.pitch;
    }
}

TEST(Mixer, FullTableLetsTheOldestOneShotGiveWay) {
    Mixer mixer;
    auto clip = ConstantClip("shot", 1.0f, 0.01f);
    mixer.Start(Voice(1, ConstantClip("music", 1.0f, 0.01f), 1.0f, 1.0f, true));
    // Starts kMaxVoices + 10 one-shots beside the loop, so 11 voices have to give way. The loop is
    // the oldest of all and would go first if age alone decided.
    for (std::uint32_t id = 2; id < 2 + Mixer::kMaxVoices + 10; ++id) mixer.Start(Voice(id, clip));
    EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices);
    // The loop is not the one that gave way: stopping its owner leaves one voice fewer.
    mixer.StopOwner(1);
    Buffer out(1024);
    // Long enough for the stopped loop to fade out, while the one-second shots are all still
    // sounding. Had the loop been dropped earlier, StopOwner(1) would have matched nothing and the
    // count would still be kMaxVoices.
    out.MixFrom(mixer, 1.0f);
    EXPECT_EQ(mixer.activeVoices(), Mixer::kMaxVoices - 1);
}

// A missing clip, a clip without samples and the id 0 must each be dropped before taking a place
// in the table.
TEST(Mixer, UnplayableStartsAreIgnored) {
    Mixer mixer;
    mixer.Start(Voice(1, nullptr));
    mixer.Start(Voice(2, std::make_shared<AudioClip>()));
    mixer.Start(Voice(0, ConstantClip("no-id", 0.1f, 0.5f)));
    EXPECT_EQ(mixer.activeVoices(), 0);
    Buffer out(64);
    out.MixFrom(mixer, 1.0f);
    for (float s : out.samples) EXPECT_EQ(s, 0.0f);
}

}  // namespace
}  // namespace siphon
