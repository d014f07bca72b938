/*
 * Plays time-based clips on one object. Play selects a clip by index, rewinds the clock and poses
 * the object at once; Update then advances the clock by the frame's delta and samples again until
 * the clip ends or wraps. playing_ and time_ hold the whole playback state, with -1 in playing_
 * when nothing runs.
 */
#include "engine/ui/Animation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace siphon {

void Animation::AddClip(AnimationClip clip) {
    if (!std::isfinite(clip.length) || clip.length < 0.0f) {
        Log::Warn("Animation '{}': clip '{}' has length {}; using 0", name(), clip.name,
                  clip.length);
        clip.length = 0.0f;
    }
    // Assigning through the existing pointer keeps the clip's slot and address, so a playing_
    // index that refers to it stays valid.
    for (auto& existing : clips_) {
        if (existing->name == clip.name) {
            *existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::make_unique<AnimationClip>(std::move(clip)));
}

const AnimationClip* Animation::GetClip(std::string_view clipName) const {
    for (const auto& c : clips_)
        if (c->name == clipName) return c.get();
    return nullptr;
}

bool Animation::Play(std::string_view clipName) {
    for (int i = 0; i < clipCount(); ++i) {
        if (clips_[i]->name != clipName) continue;
        playing_ = i;
        time_ = 0.0f;
        Sample(*clips_[i], 0.0f);
        return true;
    }
    Log::Warn("Animation '{}': no clip named '{}'", name(), clipName);
    return false;
}

bool Animation::Play() {
    if (clips_.empty()) {
        Log::Warn("Animation '{}': no clip to play", name());
        return false;
    }
    return Play(clips_.front()->name);
}

void Animation::Stop() {
    playing_ = -1;
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return isPlaying() && clips_[playing_]->name == clipName;
}

void Animation::Start() {
    // The isPlaying() test keeps Start from rewinding a clip that is already running.
    if (playAutomatically && !clips_.empty() && !isPlaying()) Play();
}

void Animation::OnEnable() {
    if (playOnEnable && !clips_.empty()) Play();
}

void Animation::Update() {
    if (!isPlaying()) return;
    int index = playing_;
    const AnimationClip& clip = *clips_[index];
    time_ += Time::deltaTime;
    // A looping clip of length 0 fails this test, as fmod by 0 gives NaN, and ends like a one-shot
    // clip.
    if (clip.loop && clip.length > 0.0f) {
        // The overshoot is kept: with length 2, a time of 2.2 wraps to 0.2.
        time_ = std::fmod(time_, clip.length);
        Sample(clip, time_);
        return;
    }
    if (time_ < clip.length) {
        Sample(clip, time_);
        return;
    }
    time_ = clip.length;
    Sample(clip, clip.length);
    // The sample or a listener may have started another clip; only a clip that
    // is still the one that ended stops here.
    if (playing_ != index || time_ != clip.length) return;
    playing_ = -1;
    // playing_ is cleared and the name copied before the signal, so a listener can play or replace
    // clips freely.
    std::string ended = clip.name;
    onClipEnd.Invoke(ended);
}

void Animation::Sample(const AnimationClip& clip, float t) {
    if (clip.sample) clip.sample(*gameObject(), t);
}

}  // namespace siphon
