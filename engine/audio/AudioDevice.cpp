/*
 * Tracks the device made last and picks the backend, falling back to a muted null device so that
 * callers always get one.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"

namespace siphon {

AudioDevice::AudioDevice() {
    instance_ = this;
}

AudioDevice::~AudioDevice() {
    // Destroying an older device must not clear the pointer to a newer one.
    if (instance_ == this) instance_ = nullptr;
}

std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless) {
    if (headless) return std::make_unique<NullAudioDevice>();
    if (auto device = SdlAudioDevice::Open()) return device;
    return std::make_unique<NullAudioDevice>("muted");
}

}  // namespace siphon
