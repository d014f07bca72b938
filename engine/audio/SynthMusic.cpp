// The background music: 8 bars at 120 beats a minute (16 s) over
// C G Am F | C Am F G, with a pad, a plucked arpeggio, a bass and soft
// drums. Notes that ring past the end continue at the start, so the loop
// joins without a seam.
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthSounds.h"

namespace siphon::synth {
namespace {

constexpr float kBeat = 0.5f;  // s
constexpr int kBars = 8;
constexpr float kBar = 4 * kBeat;

struct Chord {
    float root;      ///< midi note of the bass
    float tones[3];  ///< midi notes of the pad, around middle C
};
// C, G, Am, F, C, Am, F, G: rooted, with voicings that move little.
constexpr Chord kChords[kBars] = {
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
    {36, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}},
};

constexpr Partial kPad[] = {{1.0f, 1.0f}, {2.0f, 0.2f}, {3.0f, 0.06f}};
constexpr Partial kPluck[] = {{1.0f, 1.0f}, {2.0f, 0.35f}, {3.0f, 0.12f}, {4.0f, 0.05f}};
constexpr Partial kBass[] = {{1.0f, 1.0f}, {2.0f, 0.5f}, {3.0f, 0.22f}, {4.0f, 0.08f}};

void AddPad(std::vector<float>& x, int bar, const Chord& chord) {
    for (int k = 0; k < 3; ++k) {
        // A few cents apart per voice, so the chord breathes a little.
        float detune = (k - 1) * 0.04f;
        AddTone(x,
                {.start = bar * kBar,
                 .duration = kBar,
                 .freq = MidiToHz(chord.tones[k] + detune),
                 .amp = 0.05f,
                 .env = {0.25f, 1.2f, 0.6f, 0.5f},
                 .partials = kPad},
                true);
    }
}

void AddArpeggio(std::vector<float>& x, int bar, const Chord& chord) {
    // Up and back through the chord an octave above the pad; the second half answers higher.
    static constexpr int kUp[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    static constexpr int kAnswer[8] = {2, 3, 4, 3, 2, 3, 1, 2};
    const int* pattern = bar < kBars / 2 ? kUp : kAnswer;
    for (int step = 0; step < 8; ++step) {
        int degree = pattern[step];
        float note = chord.tones[degree % 3] + 12.0f * (1 + degree / 3);
        float accent = step % 2 == 0 ? 1.0f : 0.75f;
        AddTone(x,
                {.start = bar * kBar + step * kBeat / 2,
                 .duration = 0.18f,
                 .freq = MidiToHz(note),
                 .amp = 0.07f * accent,
                 .env = {0.003f, 0.15f, 0.0f, 0.12f},
                 .partials = kPluck},
                true);
    }
}

void AddBassLine(std::vector<float>& x, int bar, const Chord& chord) {
    struct Hit {
        float beat, length, interval;
    };
    static constexpr Hit kHits[] = {
        {0.0f, 0.7f, 0}, {1.5f, 0.2f, 0}, {2.0f, 0.45f, 0}, {3.5f, 0.2f, 7}};
    for (const Hit& h : kHits) {
        AddTone(x,
                {.start = bar * kBar + h.beat * kBeat,
                 .duration = h.length,
                 .freq = MidiToHz(chord.root + h.interval),
                 .amp = 0.16f,
                 .env = {0.006f, 0.3f, 0.5f, 0.06f},
                 .partials = kBass},
                true);
    }
}

void AddDrums(std::vector<float>& x, int bar, Noise& noise) {
    for (int beat = 0; beat < 4; ++beat) {
        float at = bar * kBar + beat * kBeat;
        if (beat % 2 == 0) {
            AddTone(x,
                    {.start = at,
                     .duration = 0.15f,
                     .freq = 110.0f,
                     .freqEnd = 45.0f,
                     .amp = 0.25f,
                     .env = {0.001f, 0.12f, 0.0f, 0.05f}},
                    true);
        } else {
            AddBurst(x,
                     {.start = at,
                      .attack = 0.001f,
                      .decay = 0.07f,
                      .amp = 0.06f,
                      .lowpass = 3000.0f,
                      .highpass = 800.0f},
                     noise, true);
            AddTone(x,
                    {.start = at,
                     .duration = 0.04f,
                     .freq = 190.0f,
                     .amp = 0.05f,
                     .env = {0.001f, 0.04f, 0.0f, 0.03f}},
                    true);
        }
        // Hats: soft on the beat, a little brighter between.
        AddBurst(x, {.start = at, .decay = 0.012f, .amp = 0.02f, .highpass = 7000.0f}, noise, true);
        AddBurst(x, {.start = at + kBeat / 2, .decay = 0.02f, .amp = 0.035f, .highpass = 7000.0f},
                 noise, true);
    }
}

}  // namespace

std::vector<float> Music() {
    std::vector<float> x(Frames(kBars * kBar));
    Noise noise(2024);
    for (int bar = 0; bar < kBars; ++bar) {
        AddPad(x, bar, kChords[bar]);
        AddArpeggio(x, bar, kChords[bar]);
        AddBassLine(x, bar, kChords[bar]);
        AddDrums(x, bar, noise);
    }
    Normalize(x, 0.35f);
    StartAtZeroCrossing(x, 0.03f);
    return x;
}

}  // namespace siphon::synth
