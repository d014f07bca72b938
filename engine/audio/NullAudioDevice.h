#pragma once
// The backend for headless runs, and the muted fallback when no output opens.
// Sources still keep their clocks, so isPlaying ends as it would with sound.
#include <string>

#include "engine/audio/AudioDevice.h"

namespace siphon {

class NullAudioDevice : public AudioDevice {
  public:
    explicit NullAudioDevice(std::string name = "null") : name_(std::move(name)) {}
    std::string BackendName() const override { return name_; }

    std::uint32_t StartVoice(AudioSource&, VoiceStart) override { return 0; }
    void StopVoice(std::uint32_t) override {}
    void StopOwner(std::uint64_t) override {}
    void PauseOwner(std::uint64_t, bool) override {}
    void SetPaused(bool) override {}

  private:
    std::string name_;
};

}  // namespace siphon
