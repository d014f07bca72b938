#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace siphon {
namespace {

// Read by the mixing thread on every buffer, written by the game.
std::atomic<float>& Volume() {
    static std::atomic<float> volume{1.0f};
    return volume;
}

}  // namespace

float AudioListener::volume() {
    return Volume().load(std::memory_order_relaxed);
}

void AudioListener::SetVolume(float volume) {
    if (std::isnan(volume)) {
        Log::Warn("AudioListener: volume is not a number; muting");
        volume = 0.0f;
    }
    Volume().store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

}  // namespace siphon
