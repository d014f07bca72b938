// The one-shots: short, bright interface sounds and the bomb's explosion.
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthSounds.h"

namespace siphon::synth {
namespace {

constexpr Partial kWarm[] = {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.1f}};
constexpr Partial kBell[] = {
    {1.0f, 1.0f}, {2.0f, 0.45f}, {3.0f, 0.2f}, {4.2f, 0.12f}, {5.4f, 0.06f}};
constexpr Partial kSquarish[] = {{1.0f, 1.0f}, {3.0f, 0.3f}, {5.0f, 0.12f}};
// Inharmonic partials of a struck metal bar: the "ching" of the till.
constexpr Partial kMetal[] = {{1.0f, 1.0f}, {2.76f, 0.5f}, {5.4f, 0.25f}, {8.93f, 0.1f}};

// The fade comes after the scaling and covers the last 176 frames, so it brings the end to zero
// without changing the gain of the rest.
std::vector<float> Finish(std::vector<float> x, float peak) {
    Normalize(x, peak);
    FadeOut(x, 0.004f);
    return x;
}

}  // namespace

std::vector<float> Click() {
    std::vector<float> x(Frames(0.05f));
    // The env values are attack, decay, sustain and release in that order. With sustain 0 the tone
    // dies away by itself, and duration plus release (0.045 s) fits in the 0.05 s buffer.
    AddTone(x, {.duration = 0.04f, .freq = 2300.0f, .env = {0.0004f, 0.007f, 0.0f, 0.005f}}, false);
    AddTone(
        x, {.duration = 0.04f, .freq = 950.0f, .amp = 0.5f, .env = {0.0006f, 0.012f, 0.0f, 0.005f}},
        false);
    // The fixed seed makes every rendering of the click identical.
    Noise noise(11);
    AddBurst(x, {.attack = 0.0003f, .decay = 0.0015f, .amp = 0.3f, .highpass = 2000.0f}, noise,
             false);
    return Finish(std::move(x), 0.8f);
}

std::vector<float> Collect() {
    std::vector<float> x(Frames(0.26f));
    Envelope pluck{0.002f, 0.09f, 0.0f, 0.04f};
    AddTone(x, {.duration = 0.05f, .freq = MidiToHz(88), .env = pluck, .partials = kWarm}, false);
    // Starts while the first note is still releasing (that one ends at 0.05 + 0.04 = 0.09 s), so
    // the two overlap. This one ends at 0.225 s, inside the 0.26 s buffer.
    AddTone(
        x,
        {.start = 0.055f, .duration = 0.13f, .freq = MidiToHz(95), .env = pluck, .partials = kWarm},
        false);
    return Finish(std::move(x), 0.8f);
}

std::vector<float> Star() {
    std::vector<float> x(Frames(1.0f));
    const float notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // Each note starts 0.07 s later and is 0.07 s shorter, so all four reach their release
    // together at 0.6 s and are over by 0.7 s.
    for (int i = 0; i < 4; ++i) {
        AddTone(x,
                {.start = 0.07f * i,
                 .duration = 0.6f - 0.07f * i,
                 .freq = MidiToHz(notes[i]),
                 .amp = 0.8f,
                 .env = {0.002f, 0.3f, 0.0f, 0.1f},
                 .partials = kBell},
                false);
    }
    AddTone(x,
            {.start = 0.3f,
             .duration = 0.4f,
             .freq = MidiToHz(103),
             .amp = 0.25f,
             .env = {0.003f, 0.15f, 0.0f, 0.1f}},
            false);
    return Finish(std::move(x), 0.85f);
}

std::vector<float> Use() {
    std::vector<float> x(Frames(0.3f));
    // Glides up to three times its starting pitch over 0.16 s; the higher tone below enters at
    // 0.12 s, before the glide has finished.
    AddTone(x,
            {.duration = 0.16f,
             .freq = 320.0f,
             .freqEnd = 960.0f,
             .env = {0.004f, 0.08f, 0.0f, 0.05f},
             .partials = kWarm},
            false);
    AddTone(x,
            {.start = 0.12f,
             .duration = 0.1f,
             .freq = 1280.0f,
             .amp = 0.5f,
             .env = {0.002f, 0.05f, 0.0f, 0.05f}},
            false);
    return Finish(std::move(x), 0.8f);
}

std::vector<float> Upgrade() {
    std::vector<float> x(Frames(0.75f));
    const float notes[] = {79, 84, 88, 91, 96};  // G5 C6 E6 G6 C7, rising
    for (int i = 0; i < 5; ++i) {
        // The first four notes last 0.07 s at a spacing of 0.06 s, so each runs into the next. The
        // last one rings longer and ends at 0.24 + 0.3 + 0.08 = 0.62 s.
        bool last = i == 4;
        AddTone(x,
                {.start = 0.06f * i,
                 .duration = last ? 0.3f : 0.07f,
                 .freq = MidiToHz(notes[i]),
                 .amp = 0.6f,
                 .env = {0.003f, last ? 0.2f : 0.08f, 0.0f, 0.08f},
                 .partials = kSquarish},
                false);
    }
    return Finish(std::move(x), 0.85f);
}

std::vector<float> Buy() {
    std::vector<float> x(Frames(0.6f));
    Noise noise(23);
    AddBurst(x, {.decay = 0.02f, .amp = 0.5f, .highpass = 4000.0f}, noise, false);
    AddTone(x,
            {.duration = 0.15f,
             .freq = MidiToHz(91),
             .amp = 0.6f,
             .env = {0.001f, 0.1f, 0.0f, 0.05f},
             .partials = kMetal},
            false);
    // Takes its samples from the same generator as the first burst, which has moved on, so the two
    // strikes do not repeat the same noise.
    AddBurst(x, {.start = 0.09f, .decay = 0.03f, .amp = 0.5f, .highpass = 4000.0f}, noise, false);
    AddTone(x,
            {.start = 0.09f,
             .duration = 0.4f,
             .freq = MidiToHz(96),
             .amp = 0.7f,
             .env = {0.001f, 0.22f, 0.0f, 0.1f},
             .partials = kMetal},
            false);
    return Finish(std::move(x), 0.85f);
}

// The roar is assigned to the buffer while the thump and the debris are added to it, so the roar
// has to be written first. All random values come from one generator, so changing the number or
// order of draws changes everything drawn after them.
std::vector<float> Explosion() {
    const float length = 1.8f;
    std::vector<float> x(Frames(length));
    Noise noise(1234);
    // Roar: noise whose brightness falls from a crack to a rumble.
    OnePole a, b;
    const int attack = Frames(0.002f);
    for (int n = 0; n < static_cast<int>(x.size()); ++n) {
        float t = static_cast<float>(n) / kRate;
        // Recomputing the cutoff every 16 samples, about 0.36 ms, saves an exponential per sample
        // and is still fine enough for a smooth sweep. It starts at 5150 Hz, is near 1990 Hz after
        // 0.18 s and settles towards 150 Hz. Both filters share it, in series, for a steeper slope
        // than one gives.
        if (n % 16 == 0) {
            float cutoff = 150.0f + 5000.0f * std::exp(-t / 0.18f);
            a.SetCutoff(cutoff);
            b.SetCutoff(cutoff);
        }
        // A fast decay for the blast plus a slow one for the tail; the weights add up to 1 at t =
        // 0, and by 0.45 s almost only the slow part is left, at about 0.15.
        float env = 0.6f * std::exp(-t / 0.08f) + 0.4f * std::exp(-t / 0.45f);
        // Ramps the first 88 samples up from zero, so the sound does not open with a jump.
        if (n < attack) env *= static_cast<float>(n) / attack;
        x[n] = env * b.Lowpass(a.Lowpass(noise.Next())) * 2.0f;
    }
    // Thump: a falling sub tone under the roar.
    AddTone(x,
            {.duration = 0.6f,
             .freq = 80.0f,
             .freqEnd = 28.0f,
             .amp = 0.9f,
             .env = {0.002f, 0.25f, 0.0f, 0.2f}},
            false);
    // Debris: a few late crackles.
    for (int i = 0; i < 14; ++i) {
        // Starts fall between 0.1 and 0.9 s, which keeps the amplitude below positive: from about
        // 0.225 for the earliest crackle down to 0.025 for the latest.
        float start = 0.1f + 0.8f * noise.Uniform();
        AddBurst(x,
                 {.start = start,
                  .decay = 0.004f + 0.01f * noise.Uniform(),
                  .amp = 0.25f * (1.0f - start),
                  .lowpass = 3000.0f},
                 noise, false);
    }
    Normalize(x, 0.9f);
    // Longer than the fade in Finish, because the roar's slow tail has not quite died out when the
    // buffer ends.
    FadeOut(x, 0.15f);
    return x;
}

}  // namespace siphon::synth
