#pragma once
// The mixer behind a lock, fed once per frame. The game's calls queue up
// during the frame and reach the mixer together at the end of it, so the
// output thread waits for the lock at most once per frame. An output (SDL's
// audio thread, or a test) pulls samples with Render.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Ref.h"

namespace siphon {

class MixingAudioDevice : public AudioDevice {
  public:
    explicit MixingAudioDevice(int sampleRate = kSampleRate);
    std::string BackendName() const override { return "mixer"; }
    int sampleRate() const { return sampleRate_; }

    std::uint32_t StartVoice(AudioSource& source, VoiceStart start) override;
    void StopVoice(std::uint32_t id) override;
    void StopOwner(std::uint64_t owner) override;
    void PauseOwner(std::uint64_t owner, bool paused) override;
    void SetPaused(bool paused) override { outputPaused_.store(paused); }

    /// Hands the frame's calls, and volume changes of sounding sources, to the mixer.
    void EndFrame() override;
    /// Overwrites `out` with `frames` interleaved stereo frames under the
    /// listener volume. Safe to call from the output thread.
    void Render(float* out, int frames);
    using AudioDevice::Render;  // the frame's render hook stays reachable beside the mixer's
    int activeVoices() const;

  private:
    struct Command {
        enum class Kind { Start, Stop, StopOwner, Pause, Resume, Gain };
        Kind kind;
        VoiceStart start;
        std::uint32_t id = 0;
        std::uint64_t owner = 0;
        float gain = 0.0f;
    };
    struct Tracked {
        Ref<AudioSource> source;
        std::uint64_t owner;
        float gain;
    };
    void QueueGainChanges();

    int sampleRate_;
    mutable std::mutex mutex_;
    Mixer mixer_;  ///< guarded by mutex_
    std::atomic<bool> outputPaused_{false};
    std::vector<Command> pending_;  ///< game thread only
    std::vector<Tracked> tracked_;  ///< sources that started voices; game thread only
    std::uint32_t nextVoice_ = 1;
};

}  // namespace siphon
