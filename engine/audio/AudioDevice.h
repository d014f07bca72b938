#pragma once
// The audio service under the AudioSource components. Backends:
//   NullAudioDevice    headless runs and tests, or no output could be opened: plays nothing
//   MixingAudioDevice  the mixer and its command queue, with no output of its own
//   SdlAudioDevice     a MixingAudioDevice fed to an SDL2 output device
//
// Sources know when their sounds end from their own clock (unscaled time), so
// every backend agrees on isPlaying; a backend only has to make the sound.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/EngineService.h"

namespace siphon {

class AudioSource;

class AudioDevice : public EngineService {
  public:
    static constexpr int kSampleRate = 44100;  ///< Hz, stereo output

    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The device sources talk to: the one made last (null once it is gone).
    static AudioDevice* Instance() { return instance_; }
    const char* ServiceName() const override { return "AudioDevice"; }
    /// "null", "muted", "mixer", or "sdl:" and the SDL driver ("sdl:pulseaudio", "sdl:dummy").
    virtual std::string BackendName() const = 0;

    // From sources. StartVoice returns the voice id, 0 when nothing will sound.
    virtual std::uint32_t StartVoice(AudioSource& source, VoiceStart start) = 0;
    virtual void StopVoice(std::uint32_t id) = 0;
    virtual void StopOwner(std::uint64_t owner) = 0;
    virtual void PauseOwner(std::uint64_t owner, bool paused) = 0;

    /// Holds the whole output, e.g. while the app is in the background.
    virtual void SetPaused(bool paused) = 0;

  protected:
    AudioDevice();

  private:
    static inline AudioDevice* instance_ = nullptr;
};

/// For the platform: headless → a null backend. Otherwise SDL2 output on the
/// default driver, then on the "dummy" driver; when neither opens, a muted
/// null backend (one log line). Needs no window. The device owns SDL's audio
/// subsystem: do not init SDL_INIT_AUDIO elsewhere.
std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless);

}  // namespace siphon
