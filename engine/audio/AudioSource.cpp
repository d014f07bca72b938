/*
 * Tracks what a source is playing by end times on the unscaled clock and passes the matching
 * commands to the current AudioDevice, if there is one. Play replaces the single main clip, while
 * PlayOneShot adds overlapping sounds; both drop a pause first. The timing state is updated with
 * or without a device, so isPlaying gives the same answer when muted. Stop, disabling and
 * destruction all end in Silence, which clears the clip and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace siphon {

AudioSource::~AudioSource() {
    if (hasSound()) Silence();
}

float AudioSource::Now() const {
    return Time::unscaledTime;
}

// Generation 2 at index 5, for example, gives 0x0000000200000005.
std::uint64_t AudioSource::OwnerId() const {
    // Index and generation together: a reused slot never inherits old voices.
    return (static_cast<std::uint64_t>(Handle().generation) << 32) | Handle().index;
}

float AudioSource::EffectiveGain() const {
    return mute ? 0.0f : SanitizeGain(volume);
}

// Writes into a ring: once it is full, the oldest entry is overwritten. Refused calls are recorded
// as well, because the callers record before they check.
void AudioSource::Record(Call what, const AudioClip* played, float level) {
    recent_[recentNext_] = {what, played ? played->name : std::string(), level};
    recentNext_ = (recentNext_ + 1) % kRecentCalls;
    recentSize_ = std::min(recentSize_ + 1, kRecentCalls);
}

std::vector<AudioSource::Event> AudioSource::RecentCalls() const {
    std::vector<Event> out;
    out.reserve(recentSize_);
    // Adding kRecentCalls before subtracting keeps the unsigned value from wrapping below zero. In
    // a ring of 8 with 3 entries and the next slot at 3, (3 + 8 - 3) % 8 = 0; when full with the
    // next slot at 2, it is 2, the oldest entry.
    std::size_t first = (recentNext_ + kRecentCalls - recentSize_) % kRecentCalls;
    for (std::size_t i = 0; i < recentSize_; ++i)
        out.push_back(recent_[(first + i) % kRecentCalls]);
    return out;
}

bool AudioSource::CanPlay(const AudioClip* played, const char* what) {
    std::string problem;
    if (!gameObject()->activeInHierarchy() || !enabled())
        problem = "the source is inactive";
    else if (!played)
        problem = "there is no clip";
    else if (const char* clipProblem = played->Problem())
        problem = "clip '" + played->name + "' " + clipProblem;
    if (problem.empty()) return true;
    // A game calls this every frame at times; one line per source says enough.
    if (!warned_) {
        warned_ = true;
        Log::Warn("AudioSource on '{}': {} ignored: {}", name(), what, problem);
    }
    return false;
}

void AudioSource::Play() {
    ++playCount_;
    Record(Call::Play, clip.get(), volume);
    if (!CanPlay(clip.get(), "Play")) return;
    // A pause covers the whole source, so it must be lifted before the new clip starts. StopClip
    // then ends only the previous clip and lets one-shots ring on.
    Resume();
    StopClip();
    float speed = SanitizePitch(pitch);
    playing_ = true;
    // A copy, so changing `loop` during playback does not alter isPlaying until the next Play.
    looping_ = loop;
    // A clip of 2 s at pitch 2, started at 10 s, ends at 11 s. SanitizePitch keeps the divisor
    // above zero. Looping clips ignore this time.
    endTime_ = Now() + clip->length() / speed;
    if (AudioDevice* device = AudioDevice::Instance())
        voice_ =
            device->StartVoice(*this, {0, OwnerId(), clip, EffectiveGain(), 1.0f, speed, loop});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    ++oneShotCount_;
    Record(Call::PlayOneShot, oneShot.get(), volumeScale);
    if (!CanPlay(oneShot.get(), "PlayOneShot")) return;
    Resume();
    float now = Now();
    // Ended one-shots are dropped first, so that they do not count towards the limit.
    std::erase_if(oneShotEnds_, [now](float end) { return end <= now; });
    // The mixer lets the oldest one-shot give way too; keep the count in step.
    if (oneShotEnds_.size() >= kMaxOneShots) oneShotEnds_.erase(oneShotEnds_.begin());
    float speed = SanitizePitch(pitch);
    oneShotEnds_.push_back(now + oneShot->length() / speed);
    if (AudioDevice* device = AudioDevice::Instance())
        device->StartVoice(*this, {0, OwnerId(), std::move(oneShot), EffectiveGain(),
                                   SanitizeGain(volumeScale), speed, false});
}

void AudioSource::StopClip() {
    if (voice_ != 0)
        if (AudioDevice* device = AudioDevice::Instance()) device->StopVoice(voice_);
    voice_ = 0;
    playing_ = false;
}

// Stops by owner, which reaches one-shots too; their voice ids are not kept.
void AudioSource::Silence() {
    if (AudioDevice* device = AudioDevice::Instance()) device->StopOwner(OwnerId());
    voice_ = 0;
    playing_ = false;
    paused_ = false;
    oneShotEnds_.clear();
}

void AudioSource::Stop() {
    ++stopCount_;
    Record(Call::Stop, clip.get(), volume);
    Silence();
}

void AudioSource::Pause() {
    Record(Call::Pause, clip.get(), volume);
    // Pausing twice must not move pausedAt_, or the time held so far would be lost.
    if (paused_ || !hasSound()) return;
    paused_ = true;
    pausedAt_ = Now();
    if (AudioDevice* device = AudioDevice::Instance()) device->PauseOwner(OwnerId(), true);
}

void AudioSource::UnPause() {
    Record(Call::UnPause, clip.get(), volume);
    Resume();
}

void AudioSource::Resume() {
    if (!paused_) return;
    paused_ = false;
    // The clock stood still while paused: every end moves by the pause.
    float held = Now() - pausedAt_;
    // A sound due to end at 12 s, paused at 10 s and resumed at 15 s, now ends at 17 s and still
    // has its 2 s left.
    endTime_ += held;
    for (float& end : oneShotEnds_) end += held;
    if (AudioDevice* device = AudioDevice::Instance()) device->PauseOwner(OwnerId(), false);
}

bool AudioSource::isPlaying() const {
    // Speaks for the main clip only: one-shots do not count, and a paused clip reads as not
    // playing.
    return playing_ && !paused_ && (looping_ || Now() < endTime_);
}

int AudioSource::oneShotsPlaying() const {
    float now = paused_ ? pausedAt_ : Now();
    return static_cast<int>(std::count_if(oneShotEnds_.begin(), oneShotEnds_.end(),
                                          [now](float end) { return end > now; }));
}

// Unlike isPlaying, this counts paused sounds and one-shots, measured at the moment of the pause.
// Pause and the clean-up paths rely on it to find sound that is being held.
bool AudioSource::hasSound() const {
    float now = paused_ ? pausedAt_ : Now();
    return (playing_ && (looping_ || now < endTime_)) || oneShotsPlaying() > 0;
}

void AudioSource::OnEnable() {
    // Goes through Play, so each enabling starts the clip again and is counted.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Calls Silence rather than Stop, so stopCount_ and the recorded calls show only explicit
    // stops.
    if (hasSound()) Silence();
}

}  // namespace siphon
