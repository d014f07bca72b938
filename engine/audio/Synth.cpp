/*
 * Synthesizes sound into float buffers. AddTone and AddBurst add to what a buffer already holds,
 * so layers build up by repeated calls, and the functions at the end finish the result by
 * rotating, scaling or fading it. With wrap set, whatever runs past the end continues at the
 * start, which lets the tail of a loop sound under its beginning. Tones come from rotating phasors
 * shaped by an envelope in short blocks; bursts are filtered noise with an attack and an
 * exponential decay.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace siphon::synth {
namespace {

constexpr int kTableSize = 4096;
constexpr float kTwoPi = 6.28318530718f;

// Built on the first call. The extra entry closes the cycle, so interpolating from index 4095 can
// read index 4096 without wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kTableSize));
        return t;
    }();
    return table;
}

}  // namespace

float MidiToHz(float note) {
    // Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Xorshift generator: a state of zero would stay zero. With a 32-bit state the upper 24 bits
// convert to float exactly, so the result lies in [0, 1).
float Noise::Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

float Sine(float phase) {
    const auto& table = SineTable();
    // Phase counts cycles and its whole part is dropped: 1.25 and -0.75 both land on table index
    // 1024, the crest.
    float p = (phase - std::floor(phase)) * kTableSize;
    int i = static_cast<int>(p);
    float frac = p - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

void OnePole::SetCutoff(float hz) {
    // The clamp bounds the coefficient; at the upper limit it is about 0.954.
    a_ = 1.0f - std::exp(-kTwoPi * std::clamp(hz, 1.0f, kRate * 0.49f) / kRate);
}

namespace {

// Four floats, one per sample of a step (GCC and Clang vector extension).
using Float4 = float __attribute__((vector_size(16)));

// A tone's partials as rotating phasors: a few multiplies per step instead of
// a sine. Each partial runs four phasors a sample apart, advanced four
// samples at a time, so the steps do not wait on each other and vectorise.

template <int Lanes>
struct Phasors {
    static constexpr int kStep = 4;
    float amp[Lanes] = {};
    float ratio[Lanes] = {};
    Float4 re[Lanes] = {};
    Float4 im[Lanes] = {};
    float rotRe[Lanes] = {};
    float rotIm[Lanes] = {};

    /// Sample 0 keeps its phase; the others follow it one sample apart at `freq`.
    void Tune(float freq) {
        for (int k = 0; k < Lanes; ++k) {
            double w = 2.0 * 3.14159265358979323846 * freq * ratio[k] / kRate;
            // Scaling back to unit length removes accumulated rounding. It divides by the length
            // of sample 0, so that phasor must not be zero, even in an unused lane.
            float norm = 1.0f / std::sqrt(re[k][0] * re[k][0] + im[k][0] * im[k][0]);
            float r0 = re[k][0] * norm, i0 = im[k][0] * norm;
            for (int j = 0; j < kStep; ++j) {
                float c = static_cast<float>(std::cos(w * j)),
                      s = static_cast<float>(std::sin(w * j));
                re[k][j] = r0 * c - i0 * s;
                im[k][j] = r0 * s + i0 * c;
            }
            rotRe[k] = static_cast<float>(std::cos(w * kStep));
            rotIm[k] = static_cast<float>(std::sin(w * kStep));
        }
    }
    /// The next four samples.
    Float4 Step() {
        Float4 sum = {};
        for (int k = 0; k < Lanes; ++k) {
            // The output is the imaginary part, read before rotating, so the first sample after
            // tuning has the phase that Tune kept.
            sum += amp[k] * im[k];
            // Complex multiplication by the four-sample rotation. The new real part waits in r
            // because the imaginary part still needs the old one.
            Float4 r = re[k] * rotRe[k] - im[k] * rotIm[k];
            im[k] = re[k] * rotIm[k] + im[k] * rotRe[k];
            re[k] = r;
        }
        return sum;
    }
};

template <int Lanes>
void RenderTone(std::vector<float>& out, const Tone& tone, bool wrap) {
    using Osc = Phasors<Lanes>;
    constexpr int kStep = Osc::kStep;
    auto roundToStep = [](int n) {
        // Rounds to the nearest multiple of four, but at least four: 5 gives 4, 6 gives 8 and 0
        // gives 4.
        return std::max(Osc::kStep, (n + Osc::kStep / 2) / Osc::kStep * Osc::kStep);
    };
    const int size = static_cast<int>(out.size());
    const int first = Frames(tone.start);
    // Segment edges on whole steps: a tenth of a millisecond is not heard.
    const int attack = roundToStep(Frames(tone.env.attack));
    // Counted from the start of the tone, so the attack is part of the duration and is never cut
    // short by it.
    const int held = std::max(attack, roundToStep(Frames(tone.duration)));
    const int release = std::max(1, Frames(tone.env.release));
    // A wrapped tone renders its whole release; otherwise it stops at the end of the buffer.
    const int total = wrap ? held + release : std::min(held + release, size - first);
    const float tau = std::max(tone.env.decay, 1e-4f) * kRate;
    const float sustain = tone.env.sustain;
    // The level the decay has reached when the release begins, so the two segments join without a
    // jump.
    const float heldLevel = sustain + (1.0f - sustain) * std::exp(-(held - attack) / tau);
    auto envelope = [&](int n) {
        if (n <= attack) return static_cast<float>(n) / attack;
        if (n <= held) return sustain + (1.0f - sustain) * std::exp(-(n - attack) / tau);
        return std::max(0.0f, heldLevel * (1.0f - static_cast<float>(n - held) / release));
    };
    const bool glides = tone.freqEnd > 0.0f && tone.freqEnd != tone.freq;

    Osc osc;
    int count = 0;
    // Checking against the higher end of a glide keeps a partial from crossing the limit partway
    // through.
    const float top = std::max(tone.freq, tone.freqEnd);
    for (const Partial& p : tone.partials) {
        // Partials at or above Nyquist would fold back as harsh tones.
        if (count == Lanes || p.ratio * top >= kRate * 0.45f) continue;
        osc.amp[count] = p.amp;
        osc.ratio[count] = p.ratio;
        ++count;
    }
    // Pointing every lane at phase zero starts the sines at 0 and gives Tune a nonzero length,
    // also for lanes without a partial.
    for (int k = 0; k < Lanes; ++k) osc.re[k][0] = 1.0f;
    osc.Tune(tone.freq);

    // Blocks end on segment edges; inside one the envelope is a straight line
    // between exact values, and a glide holds its pitch. Steady phasors are
    // never retuned: over a note of a few seconds their rounding stays far
    // below a hundredth of the level.
    constexpr int kBlock = 64;
    alignas(16) float block[kBlock];
    int at = first % size;
    for (int n = 0; n < total;) {
        // Stopping exactly on each edge keeps one straight line from spanning two segments, and
        // makes the n == held test below succeed.
        const int edge = n < attack ? attack : n < held ? held : total;
        const int len = std::min({kBlock, edge - n, total - n});
        const float e0 = envelope(n);
        const float slope = (envelope(n + len) - e0) / len;
        if (glides && n < held) {
            // Pitch is taken at the middle of the block and moves by equal ratios: from 220 to 880
            // Hz, halfway is 440 Hz.
            float t = (n + len * 0.5f) / held;
            osc.Tune(tone.freq * std::pow(tone.freqEnd / tone.freq, t));
        } else if (glides && n == held) {
            osc.Tune(tone.freqEnd);
        }
        // Rounded up because the final block may not be a multiple of four; the surplus samples
        // are computed but not added to the output.
        const int steps = (len + kStep - 1) / kStep;
        Float4 gain = tone.amp * (e0 + slope * Float4{0.0f, 1.0f, 2.0f, 3.0f});
        const float gainStep = tone.amp * slope * kStep;
        for (int st = 0; st < steps; ++st) {
            Float4 samples = osc.Step() * gain;
            std::memcpy(block + st * kStep, &samples, sizeof samples);
            gain += gainStep;
        }
        // Copies in runs that end at the buffer's edge. A wrapped tone longer than the buffer laps
        // it and adds to itself.
        for (int i = 0; i < len;) {
            const int run = std::min(len - i, size - at);
            for (int r = 0; r < run; ++r) out[at + r] += block[i + r];
            i += run;
            at = (at + run) % size;
        }
        n += len;
    }
}

}  // namespace

void AddTone(std::vector<float>& out, const Tone& tone, bool wrap) {
    if (out.empty() || (!wrap && Frames(tone.start) >= static_cast<int>(out.size()))) return;
    // Up to four partials use the narrower version, which avoids rotating empty lanes.
    if (tone.partials.size() <= 4) {
        RenderTone<4>(out, tone, wrap);
    } else {
        RenderTone<kMaxPartials>(out, tone, wrap);
    }
}

void AddBurst(std::vector<float>& out, const Burst& burst, Noise& noise, bool wrap) {
    const int size = static_cast<int>(out.size());
    const int first = Frames(burst.start);
    if (size == 0 || (!wrap && first >= size)) return;
    const int attack = std::max(1, Frames(burst.attack));
    int length = attack + Frames(burst.decay * 7.0f);  // e^-7: below a thousandth
    // Each frame draws from the shared noise, so shortening a burst also changes the values that
    // later bursts receive.
    if (!wrap) length = std::min(length, size - first);
    const float decayStep = std::exp(-1.0f / (std::max(burst.decay, 1e-4f) * kRate));
    // When a filter is off, its fallback cutoff merely constructs the object; the loop skips it.
    OnePole low(burst.lowpass > 0.0f ? burst.lowpass : kRate * 0.49f);
    OnePole high(burst.highpass > 0.0f ? burst.highpass : 1.0f);
    float decay = 1.0f;
    int at = first % size;
    for (int n = 0; n < length; ++n) {
        float x = noise.Next();
        if (burst.lowpass > 0.0f) x = low.Lowpass(x);
        if (burst.highpass > 0.0f) x = high.Highpass(x);
        // The decay is multiplied only once the attack is over, so it starts from full level
        // whatever the attack's length.
        float level = n < attack ? static_cast<float>(n) / attack : (decay *= decayStep);
        out[at] += burst.amp * level * x;
        if (++at == size) at = 0;
    }
}

// Treats the buffer as a loop and moves its start to a sign change within the last searchSeconds,
// so playback begins near zero. Among the crossings it picks the one whose louder neighbour is
// quietest: -0.05 to 0.08 costs 0.08 and beats -0.3 to 0.1 at 0.3. Without a crossing the buffer
// stays as it is.
void StartAtZeroCrossing(std::vector<float>& x, float searchSeconds) {
    const std::size_t n = x.size();
    if (n < 2) return;
    std::size_t search = std::min(n, static_cast<std::size_t>(std::max(1, Frames(searchSeconds))));
    std::size_t best = 0;
    float bestCost = std::numeric_limits<float>::max();
    for (std::size_t i = n - search; i < n; ++i) {
        // When the search covers the whole buffer, the first sample is compared with the last, its
        // neighbour in the loop.
        float before = x[i == 0 ? n - 1 : i - 1];
        float after = x[i];
        if ((before < 0.0f) == (after < 0.0f)) continue;
        float cost = std::max(std::fabs(before), std::fabs(after));
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    if (bestCost < std::numeric_limits<float>::max())
        std::rotate(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(best), x.end());
}

void Normalize(std::vector<float>& x, float peak) {
    float top = 0.0f;
    for (float v : x) top = std::max(top, std::fabs(v));
    // Silence is left alone, which also avoids dividing by zero.
    if (top <= 0.0f) return;
    float k = peak / top;
    for (float& v : x) v *= k;
}

void FadeOut(std::vector<float>& x, float seconds) {
    std::size_t fade = std::min(x.size(), static_cast<std::size_t>(std::max(1, Frames(seconds))));
    std::size_t start = x.size() - fade;
    // Using i + 1 brings the last sample to exactly zero: a fade of four samples scales by 0.75,
    // 0.5, 0.25 and 0.
    for (std::size_t i = 0; i < fade; ++i)
        x[start + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(fade);
}

}  // namespace siphon::synth
