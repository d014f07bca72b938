#pragma once
// The voice table and the mixing function, free of devices and threads so
// that tests can mix into a buffer. The owner (MixingAudioDevice) guards it
// with a lock: control calls come from the game, Mix from the output thread.
//
// The output thread never allocates or frees: finished voices keep their
// clip until the game side calls Reclaim.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace siphon {

/// Everything the mixer needs to start one sound.
struct VoiceStart {
    std::uint32_t id = 0;     ///< unique per device; 0 is never used
    std::uint64_t owner = 0;  ///< the source it belongs to
    std::shared_ptr<const AudioClip> clip;
    float ownerGain = 1.0f;  ///< the source's volume, 0 when muted; 0..1
    float scale = 1.0f;      ///< one-shot volume scale; 0..1
    float pitch = 1.0f;      ///< playback speed
    bool loop = false;
};

/// Linear up to a knee, then bends smoothly towards ±1 so that many loud
/// sounds at once saturate instead of wrapping.
float SoftClip(float x);

class Mixer {
  public:
    static constexpr int kMaxVoices = 48;
    static constexpr int kOutputChannels = 2;
    static constexpr int kRampFrames = 256;  ///< gain changes, stops and pauses glide over ~6 ms
    static constexpr float kKnee = 0.8f;     ///< SoftClip is exact below this

    explicit Mixer(int outputRate = 44100);
    int outputRate() const { return outputRate_; }

    // Control, from the game side.
    /// When every voice is busy the oldest one-shot (else the oldest loop) gives way.
    void Start(VoiceStart start);
    /// Fades the voice out and ends it.
    void Stop(std::uint32_t id);
    void StopOwner(std::uint64_t owner);
    void PauseOwner(std::uint64_t owner, bool paused);
    void SetOwnerGain(std::uint64_t owner, float gain);
    /// Frees the slots of ended voices and drops their clips.
    void Reclaim();
    /// Voices that still sound or hold a paused position.
    int activeVoices() const;

    /// Overwrites `out` with `frames` interleaved stereo frames and advances
    /// every voice. Sum of voices × listener volume, then SoftClip.
    void Mix(float* out, int frames, float listenerVolume);

  private:
    struct Voice {
        bool used = false;  ///< holds a clip (perhaps ended, waiting for Reclaim)
        bool ended = false;
        bool stopping = false;
        bool paused = false;
        bool loop = false;
        std::uint32_t id = 0;
        std::uint64_t owner = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  ///< clip frames
        double step = 1.0;      ///< clip frames per output frame
        float ownerGain = 1.0f;
        float scale = 1.0f;
        float gain = 0.0f;  ///< what is applied now; glides towards the target
    };
    Voice* FreeSlot();
    void MixVoice(Voice& v, float* out, int frames);

    int outputRate_;
    std::vector<Voice> voices_;
    float listenerGain_ = -1.0f;  ///< negative until the first buffer
};

}  // namespace siphon
