/*
 * Checks the registry of named clips and the synthesised sounds that fill it. The registry is
 * reached through static calls and outlives a single test, so the first tests use names of their
 * own. The parameterised suite registers the synthesised clips once, then measures the samples of
 * one clip per case for length, loudness, headroom and clicks. The remaining tests compare
 * repeated synthesis and repeated registration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Log.h"
#include "tests/engine/audio_test_helpers.h"

namespace siphon {
namespace {

TEST(AudioClips, UnknownNameIsNullWithOneLogLine) {
    LogCapture log;
    EXPECT_EQ(AudioClips::Get("no-such-clip"), nullptr);
    EXPECT_EQ(AudioClips::Get("no-such-clip"), nullptr);
    EXPECT_FALSE(AudioClips::Has("no-such-clip"));
    EXPECT_EQ(log.Count("no clip named 'no-such-clip'"), 1);
}

TEST(AudioClips, RegisterReplacesByNameAndRefusesUnplayableClips) {
    auto first = test::ConstantClip("clips-test-tone", 0.1f, 0.5f);
    auto second = test::ConstantClip("clips-test-tone", 0.2f, 0.5f);
    EXPECT_TRUE(AudioClips::Register(first));
    EXPECT_TRUE(AudioClips::Register(second));
    // Lookup compares pointers, so this proves the later clip took the name over.
    EXPECT_EQ(AudioClips::Get("clips-test-tone"), second);

    struct Case {
        const char* label;
        std::shared_ptr<AudioClip> clip;
        const char* logged;
    };
    // Builds a clip under one shared name, so a single Has() at the end shows that none of the bad
    // ones slipped in. 31 samples in two channels make 15.5 frames, which is the partial frame
    // case.
    auto make = [](int channels, int rate, std::size_t samples) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "clips-test-bad";
        clip->channels = channels;
        clip->sampleRate = rate;
        clip->samples.assign(samples, 0.1f);
        return clip;
    };
    auto unnamed = make(1, 44100, 10);
    unnamed->name.clear();
    std::vector<Case> cases = {
        {"null", nullptr, "null clip"},
        {"unnamed", unnamed, "without a name"},
        {"empty", make(1, 44100, 0), "has no samples"},
        {"three channels", make(3, 44100, 30), "neither one nor two channels"},
        {"partial frame", make(2, 44100, 31), "partial frame"},
        {"zero rate", make(1, 0, 10), "sample rate"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps one case's message out of the next one's count.
        LogCapture log;
        EXPECT_FALSE(AudioClips::Register(c.clip)) << c.label;
        EXPECT_EQ(log.Count(c.logged), 1) << c.label;
    }
    EXPECT_FALSE(AudioClips::Has("clips-test-bad"));
}

struct SynthCase {
    const char* name;
    float minLength, maxLength;  // s
    bool loop;
};

class SynthClip : public ::testing::TestWithParam<SynthCase> {
  protected:
    // Runs once before the suite's first case, so the lookups by name below find their clips.
    static void SetUpTestSuite() { RegisterSynthClips(); }
};

TEST_P(SynthClip, IsRegisteredAudibleAndClickFree) {
    const SynthCase& c = GetParam();
    auto clip = AudioClips::Get(c.name);
    // Asserted, because the lines below dereference the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Problem(), nullptr);
    EXPECT_GE(clip->length(), c.minLength);
    EXPECT_LE(clip->length(), c.maxLength);

    const auto& s = clip->samples;
    double energy = 0.0;
    float peak = 0.0f;
    std::vector<float> jumps;
    jumps.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        energy += s[i] * s[i];
        peak = std::max(peak, std::fabs(s[i]));
        if (i > 0) jumps.push_back(std::fabs(s[i] - s[i - 1]));
    }
    // Root mean square over the whole clip, so a single loud sample in a silent clip does not
    // count as audible.
    EXPECT_GT(std::sqrt(energy / s.size()), 0.02) << "audible";
    EXPECT_LE(peak, 0.95f) << "headroom left for the mix";

    // A click is a jump between neighbouring samples far above the clip's own.
    if (c.loop) {
        // A loop goes from its last sample straight to its first, so that pair is a jump like the
        // others.
        jumps.push_back(std::fabs(s.front() - s.back()));  // the seam
        EXPECT_LT(std::fabs(s.front()), 0.02f) << "starts near zero";
        EXPECT_LT(std::fabs(s.back()), 0.02f) << "ends near zero";
    } else {
        EXPECT_LT(std::fabs(s.front()), 1e-3f) << "starts from silence";
        EXPECT_LT(std::fabs(s.back()), 1e-3f) << "ends in silence";
    }
    std::vector<float> sorted = jumps;
    // Takes the 99.9th percentile as the usual jump. With 44099 jumps that is index 44054, leaving
    // 44 above it, so a lone click cannot raise the limit it is measured against. The reordering
    // is done on a copy.
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() * 999 / 1000, sorted.end());
    float usual = sorted[sorted.size() * 999 / 1000];
    EXPECT_LE(*std::max_element(jumps.begin(), jumps.end()), 4.0f * usual) << "no click anywhere";
}

// The clip names also become test names, where GoogleTest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    All, SynthClip,
    ::testing::Values(SynthCase{"click", 0.02f, 0.15f, false},
                      SynthCase{"collect", 0.1f, 0.5f, false}, SynthCase{"star", 0.3f, 1.5f, false},
                      SynthCase{"use", 0.1f, 0.6f, false}, SynthCase{"upgrade", 0.3f, 1.2f, false},
                      SynthCase{"buy", 0.2f, 1.0f, false},
                      SynthCase{"explosion", 0.8f, 3.0f, false},
                      SynthCase{"suction", 1.0f, 4.0f, true}, SynthCase{"fuse", 1.0f, 4.0f, true},
                      SynthCase{"music", 8.0f, 16.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SynthClips, EveryNameIsCoveredAndSynthesisIsDeterministic) {
    // Matches the ten cases above; a new clip fails here until it gets a case and the count is
    // raised.
    EXPECT_EQ(SynthClipNames().size(), 10u);
    EXPECT_EQ(SynthesiseClip("no-such-sound"), nullptr);
    for (const char* name : {"buy", "fuse"}) {
        auto a = SynthesiseClip(name);
        auto b = SynthesiseClip(name);
        ASSERT_NE(a, nullptr);
        // Sample for sample, so synthesis may not depend on state left by an earlier call.
        EXPECT_EQ(a->samples, b->samples) << name;
    }
}

TEST(SynthClips, RegisteringAgainKeepsTheClipsThere) {
    RegisterSynthClips();
    auto before = AudioClips::Get("music");
    RegisterSynthClips();
    // Same pointer, not just equal sound: unlike Register, a second RegisterSynthClips must not
    // replace clips already there.
    EXPECT_EQ(AudioClips::Get("music"), before);
}

}  // namespace
}  // namespace siphon
