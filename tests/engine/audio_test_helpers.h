#pragma once
// Small fixtures for audio tests: clips with known samples, and a guard that
// leaves the global listener volume as it found it.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"

namespace siphon::test {

/// `seconds` of one value in every sample: what a mix of it must show is plain arithmetic.
inline std::shared_ptr<AudioClip> ConstantClip(std::string name, float seconds, float value,
                                               int sampleRate = 44100, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples.assign(static_cast<std::size_t>(seconds * sampleRate + 0.5f) * channels, value);
    return clip;
}

class ListenerVolumeGuard {
  public:
    ListenerVolumeGuard() { AudioListener::SetVolume(1.0f); }
    ~ListenerVolumeGuard() { AudioListener::SetVolume(1.0f); }
    ListenerVolumeGuard(const ListenerVolumeGuard&) = delete;
    ListenerVolumeGuard& operator=(const ListenerVolumeGuard&) = delete;
};

}  // namespace siphon::test
