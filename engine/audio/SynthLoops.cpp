// The two noise loops: the vacuum's suction and the bomb's fuse. Every
// periodic part has a whole number of cycles in the loop, and the filters
// run as though the loop had already played, so the seam cannot be heard.
#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthSounds.h"

namespace siphon::synth {

std::vector<float> Suction() {
    const float length = 2.0f;  // 100 Hz hum, 4 Hz flutter and 1 Hz swell all fit whole
    std::vector<float> air(Frames(length));
    Noise noise(77);
    for (float& v : air) v = noise.Next();
    // Rushing air: noise between 300 Hz and 2.5 kHz, and a low rumble.
    OnePole top(2500.0f), bottom(300.0f), rumble(150.0f);
    FilterLooped(air, [&](float x) {
        float band = top.Lowpass(x);
        band -= bottom.Lowpass(band);
        return band + 1.5f * rumble.Lowpass(x);
    });
    std::vector<float> x(air.size());
    for (std::size_t n = 0; n < x.size(); ++n) {
        float t = static_cast<float>(n) / kRate;
        float swell = 1.0f + 0.2f * Sine(1.0f * t);
        float flutter = 1.0f + 0.15f * Sine(4.0f * t);
        float hum = Sine(100.0f * t) + 0.5f * Sine(200.0f * t) + 0.3f * Sine(300.0f * t) +
                    0.15f * Sine(400.0f * t);
        x[n] = 1.4f * swell * air[n] + 0.12f * flutter * hum;
    }
    Normalize(x, 0.5f);
    StartAtZeroCrossing(x, 0.05f);
    return x;
}

std::vector<float> Fuse() {
    const float length = 3.0f;  // as long as a bomb's fuse burns
    std::vector<float> x(Frames(length));
    Noise noise(4242);
    // Hiss that flickers with the flame.
    std::vector<float> flicker(x.size());
    for (float& v : flicker) v = noise.Next();
    OnePole slow(8.0f);
    FilterLooped(flicker, [&](float v) { return slow.Lowpass(v); });
    float deepest = 0.0f;
    for (float v : flicker) deepest = std::fmax(deepest, std::fabs(v));
    for (float& v : x) v = noise.Next();
    OnePole hissHigh(3000.0f), hissLow(9000.0f);
    FilterLooped(x, [&](float v) { return hissLow.Lowpass(hissHigh.Highpass(v)); });
    for (std::size_t n = 0; n < x.size(); ++n) x[n] *= 0.3f * (0.6f + 0.4f * flicker[n] / deepest);
    // Crackles: tiny sparks at random, a few deeper pops; they wrap over the seam.
    const int sparks = static_cast<int>(35 * length);
    for (int i = 0; i < sparks; ++i) {
        AddBurst(x,
                 {.start = length * noise.Uniform(),
                  .decay = 0.0008f + 0.003f * noise.Uniform(),
                  .amp = 0.3f + 0.7f * noise.Uniform(),
                  .highpass = 1500.0f},
                 noise, true);
    }
    for (int i = 0; i < 8; ++i) {
        AddBurst(
            x, {.start = length * noise.Uniform(), .decay = 0.015f, .amp = 1.5f, .lowpass = 800.0f},
            noise, true);
    }
    Normalize(x, 0.5f);
    StartAtZeroCrossing(x, 0.05f);
    return x;
}

}  // namespace siphon::synth
