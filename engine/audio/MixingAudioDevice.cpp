/*
 * Carries game calls to the mixer as queued commands. Starting, stopping and pausing append to a
 * pending list, EndFrame adds gain changes and replays the list under the lock, and Render mixes
 * under the same lock. A command has no audible effect until the next EndFrame.
 */
#include "engine/audio/MixingAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"

namespace siphon {

MixingAudioDevice::MixingAudioDevice(int sampleRate)
    : sampleRate_(sampleRate), mixer_(sampleRate) {}

std::uint32_t MixingAudioDevice::StartVoice(AudioSource& source, VoiceStart start) {
    start.id = nextVoice_++;
    // Skips 0 on wraparound, because Mixer::Start rejects that id.
    if (nextVoice_ == 0) nextVoice_ = 1;
    // One entry per owner is enough, since gain commands address all of an owner's voices.
    bool known = std::any_of(tracked_.begin(), tracked_.end(),
                             [&](const Tracked& t) { return t.owner == start.owner; });
    if (!known) tracked_.push_back({&source, start.owner, start.ownerGain});
    // Copied first because start is moved from on the next line.
    std::uint32_t id = start.id;
    pending_.push_back({Command::Kind::Start, std::move(start)});
    return id;
}

void MixingAudioDevice::StopVoice(std::uint32_t id) {
    pending_.push_back({Command::Kind::Stop, {}, id});
}

void MixingAudioDevice::StopOwner(std::uint64_t owner) {
    pending_.push_back({Command::Kind::StopOwner, {}, 0, owner});
}

void MixingAudioDevice::PauseOwner(std::uint64_t owner, bool paused) {
    pending_.push_back({paused ? Command::Kind::Pause : Command::Kind::Resume, {}, 0, owner});
}

void MixingAudioDevice::QueueGainChanges() {
    // Volume and mute are plain fields on the source; changes reach the mixer here.
    for (std::size_t i = 0; i < tracked_.size();) {
        Tracked& t = tracked_[i];
        AudioSource* source = t.source.Get();
        if (!source || !source->hasSound()) {
            // The last entry takes this slot, so i stays put and that entry is checked next.
            tracked_[i] = tracked_.back();
            tracked_.pop_back();
            continue;
        }
        float gain = source->EffectiveGain();
        if (gain != t.gain) {
            t.gain = gain;
            pending_.push_back({Command::Kind::Gain, {}, 0, t.owner, gain});
        }
        ++i;
    }
}

void MixingAudioDevice::EndFrame() {
    // Runs after the frame's calls are queued, so a gain change also reaches voices started in
    // this frame.
    QueueGainChanges();
    std::lock_guard lock(mutex_);
    // Comes before the replay so that new voices find the freed slots.
    mixer_.Reclaim();
    // Replay keeps call order: a Stop queued after its Start finds the voice already in the table.
    for (Command& c : pending_) {
        switch (c.kind) {
            case Command::Kind::Start:
                mixer_.Start(std::move(c.start));
                break;
            case Command::Kind::Stop:
                mixer_.Stop(c.id);
                break;
            case Command::Kind::StopOwner:
                mixer_.StopOwner(c.owner);
                break;
            case Command::Kind::Pause:
                mixer_.PauseOwner(c.owner, true);
                break;
            case Command::Kind::Resume:
                mixer_.PauseOwner(c.owner, false);
                break;
            case Command::Kind::Gain:
                mixer_.SetOwnerGain(c.owner, c.gain);
                break;
        }
    }
    pending_.clear();
}

void MixingAudioDevice::Render(float* out, int frames) {
    // Voices do not advance while the output is paused, so they resume where they were.
    if (outputPaused_.load()) {
        std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * Mixer::kOutputChannels, 0.0f);
        return;
    }
    std::lock_guard lock(mutex_);
    mixer_.Mix(out, frames, AudioListener::volume());
}

int MixingAudioDevice::activeVoices() const {
    std::lock_guard lock(mutex_);
    return mixer_.activeVoices();
}

}  // namespace siphon
