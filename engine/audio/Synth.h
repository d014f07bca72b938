#pragma once
// A small toolbox for making the game's sounds in code: table sines, tones
// with partials and envelopes, filtered noise bursts, and helpers that make
// loops seamless. Everything is deterministic: the same call gives the same
// samples on every machine and run.
#include <cstdint>
#include <span>
#include <vector>

namespace siphon::synth {

constexpr int kRate = 44100;  ///< Hz; every synthesised clip is mono at this rate

inline int Frames(float seconds) {
    return static_cast<int>(seconds * kRate + 0.5f);
}
float MidiToHz(float note);

/// White noise in [-1, 1] from a xorshift generator.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() { return Uniform() * 2.0f - 1.0f; }
    /// [0, 1).
    float Uniform();

  private:
    std::uint32_t state_;
};

/// sin(2π·phase) for a phase in cycles, from a table: cheap enough for the
/// thousands of partials of the music loop.
float Sine(float phase);

/// One-pole filter; the high-pass is what the low-pass leaves.
class OnePole {
  public:
    explicit OnePole(float cutoffHz = 1000.0f) { SetCutoff(cutoffHz); }
    void SetCutoff(float hz);
    float Lowpass(float x) { return z_ += a_ * (x - z_); }
    float Highpass(float x) { return x - Lowpass(x); }

  private:
    float a_ = 1.0f;
    float z_ = 0.0f;
};

struct Partial {
    float ratio;  ///< of the tone's frequency
    float amp;
};
inline constexpr Partial kPureSine[] = {{1.0f, 1.0f}};

/// Linear attack, exponential decay towards a sustain level, linear release
/// after the note's duration.
struct Envelope {
    float attack = 0.005f;  ///< s
    float decay = 0.2f;     ///< s, time constant of the fall to `sustain`
    float sustain = 0.0f;   ///< 0..1
    float release = 0.05f;  ///< s after the duration
};

struct Tone {
    float start = 0.0f;     ///< s
    float duration = 0.1f;  ///< s before the release
    float freq = 440.0f;    ///< Hz at the start
    float freqEnd = 0.0f;   ///< Hz at the end of `duration`, gliding exponentially; 0: steady
    float amp = 1.0f;
    Envelope env;
    std::span<const Partial> partials = kPureSine;
};

constexpr int kMaxPartials = 8;  ///< a tone's partials beyond this are left out

/// Adds the tone to `out`. With `wrap`, samples past the end continue at the
/// start, so notes ring over the seam of a loop.
void AddTone(std::vector<float>& out, const Tone& tone, bool wrap);

struct Burst {
    float start = 0.0f;      ///< s
    float attack = 0.0005f;  ///< s
    float decay = 0.01f;     ///< s, time constant
    float amp = 1.0f;
    float lowpass = 0.0f;   ///< Hz; 0: none
    float highpass = 0.0f;  ///< Hz; 0: none
};

/// Adds a decaying burst of filtered noise, cut off once it is inaudible.
void AddBurst(std::vector<float>& out, const Burst& burst, Noise& noise, bool wrap);

/// Runs a stateful filter over `x` as though the loop had already played
/// once, so its state at the end matches the start and the seam disappears.
template <class Filter>
void FilterLooped(std::vector<float>& x, Filter&& filter) {
    std::size_t warm = x.size() < 8192 ? x.size() : 8192;
    for (std::size_t i = x.size() - warm; i < x.size(); ++i) (void)filter(x[i]);
    for (float& v : x) v = filter(v);
}

/// Rotates a seamless loop so that it starts at its quietest zero crossing
/// within the last `searchSeconds`: playback then begins and ends near zero.
void StartAtZeroCrossing(std::vector<float>& x, float searchSeconds);

/// Scales to the given peak (a silent buffer stays silent).
void Normalize(std::vector<float>& x, float peak);

/// Linear fade to zero over the last `seconds`, so a one-shot ends without a click.
void FadeOut(std::vector<float>& x, float seconds);

}  // namespace siphon::synth
