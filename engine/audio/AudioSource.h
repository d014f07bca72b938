#pragma once
// A component that plays clips: one clip at a time through Play (looping or
// not) and any number of overlapping one-shots through PlayOneShot.
//
// The source keeps its own clock in unscaled time: isPlaying turns false once
// the clip's length has passed (pausing the game's time scale does not pause
// sound), whatever the backend. Deactivating or destroying the source stops
// everything it plays. It also keeps a short record of what it was told, for
// tests and the developer overlay.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace siphon {

class AudioSource : public Behaviour {
  public:
    enum class Call { Play, Stop, Pause, UnPause, PlayOneShot };
    struct Event {
        Call what;
        std::string clipName;  ///< empty when there was no clip
        float volume;          ///< the source's volume, or the one-shot's volume scale
    };
    static constexpr std::size_t kRecentCalls = 32;
    static constexpr std::size_t kMaxOneShots = 16;  ///< overlapping one-shots per source

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;       ///< 0..1; applies at once to everything the source plays
    float pitch = 1.0f;        ///< playback speed; read when a sound starts
    bool loop = false;         ///< read when Play starts the clip
    bool mute = false;         ///< silences without stopping
    bool playOnAwake = false;  ///< Play whenever the source becomes active

    ~AudioSource() override;

    /// Plays `clip` from its start (again, if it was playing). Playing
    /// anything resumes a paused source.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

    /// The clip started by Play sounds (one-shots do not count); false while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    int oneShotsPlaying() const;
    /// Something started here has not ended yet (paused sounds included).
    bool hasSound() const;
    /// What the mixer applies to this source's sounds: 0 when muted.
    float EffectiveGain() const;

    /// Oldest first; at most kRecentCalls.
    std::vector<Event> RecentCalls() const;
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }
    int stopCount() const { return stopCount_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Record(Call what, const AudioClip* played, float level);
    bool CanPlay(const AudioClip* played, const char* what);
    void StopClip();
    void Silence();
    void Resume();
    float Now() const;
    std::uint64_t OwnerId() const;

    bool playing_ = false;
    bool looping_ = false;
    bool paused_ = false;
    bool warned_ = false;
    float endTime_ = 0.0f;  ///< unscaled s when the clip ends (not looping)
    float pausedAt_ = 0.0f;
    std::uint32_t voice_ = 0;
    std::vector<float> oneShotEnds_;  ///< unscaled s when each one-shot ends

    std::array<Event, kRecentCalls> recent_{};
    std::size_t recentNext_ = 0;
    std::size_t recentSize_ = 0;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    int stopCount_ = 0;
};

}  // namespace siphon
