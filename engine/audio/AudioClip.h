#pragma once
// A sound in memory: float PCM, mono or interleaved stereo. Clips are shared
// read-only (std::shared_ptr<const AudioClip>) between sources and the mixer.
#include <string>
#include <vector>

namespace siphon {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;      ///< frames per second
    int channels = 1;            ///< 1 (mono) or 2 (interleaved left, right)
    std::vector<float> samples;  ///< -1..1, frames() * channels values

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    /// s of playback at normal pitch.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
    /// Why the clip cannot be played, or nullptr when it can.
    const char* Problem() const;
};

}  // namespace siphon
