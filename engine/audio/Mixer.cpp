/*
 * Mixes the active voices into one stereo buffer. Control calls set flags and gains on voices, and
 * the next Mix acts on them: MixVoice glides each voice's gain towards its target, resamples the
 * clip and adds the result to the buffer. A voice that finishes is marked ended, and its slot is
 * emptied later by Reclaim or by FreeSlot. Nothing here locks, so callers must keep control calls
 * and Mix from overlapping.
 */
#include "engine/audio/Mixer.h"

#include <cmath>

#include "engine/audio/AudioMath.h"

namespace siphon {

float SoftClip(float x) {
    float a = std::fabs(x);
    if (a <= Mixer::kKnee) return x;
    // NaN fails the comparison above and lands here, becoming silence instead of passing through
    // tanh to the output.
    if (std::isnan(x)) return 0.0f;
    // tanh above the knee keeps slope 1 at the knee, so there is no kink.
    constexpr float room = 1.0f - Mixer::kKnee;
    // For x = 1.0 this is 0.8 + 0.2 * tanh(1), about 0.952.
    float bent = Mixer::kKnee + room * std::tanh((a - Mixer::kKnee) / room);
    return x < 0.0f ? -bent : bent;
}

Mixer::Mixer(int outputRate)
    : outputRate_(outputRate > 0 ? outputRate : 44100), voices_(kMaxVoices) {}

Mixer::Voice* Mixer::FreeSlot() {
    for (Voice& v : voices_)
        if (!v.used) return &v;
    for (Voice& v : voices_) {
        if (v.ended) {
            v = Voice{};
            return &v;
        }
    }
    // Here every slot holds a live voice. The lowest id counts as the oldest, and the chosen voice
    // is cut without a fade.
    Voice* oldest = nullptr;
    for (Voice& v : voices_)
        if (!v.loop && (!oldest || v.id < oldest->id)) oldest = &v;
    if (!oldest)
        for (Voice& v : voices_)
            if (!oldest || v.id < oldest->id) oldest = &v;
    *oldest = Voice{};
    return oldest;
}

void Mixer::Start(VoiceStart start) {
    if (!start.clip || start.clip->Problem() || start.id == 0) return;
    Voice& v = *FreeSlot();
    v.used = true;
    v.id = start.id;
    v.owner = start.owner;
    v.loop = start.loop;
    // A 22050 Hz clip into a 44100 Hz output with a sanitized pitch of 1 steps 0.5, so each clip
    // frame spans two output frames.
    v.step = static_cast<double>(start.clip->sampleRate) / outputRate_ * SanitizePitch(start.pitch);
    v.ownerGain = SanitizeGain(start.ownerGain);
    v.scale = SanitizeGain(start.scale);
    v.gain = v.ownerGain * v.scale;  // clips carry their own attack
    v.clip = std::move(start.clip);
}

void Mixer::Stop(std::uint32_t id) {
    for (Voice& v : voices_)
        if (v.used && v.id == id) v.stopping = true;
}

void Mixer::StopOwner(std::uint64_t owner) {
    for (Voice& v : voices_)
        if (v.used && v.owner == owner) v.stopping = true;
}

void Mixer::PauseOwner(std::uint64_t owner, bool paused) {
    for (Voice& v : voices_)
        if (v.used && v.owner == owner) v.paused = paused;
}

void Mixer::SetOwnerGain(std::uint64_t owner, float gain) {
    for (Voice& v : voices_)
        if (v.used && v.owner == owner) v.ownerGain = SanitizeGain(gain);
}

void Mixer::Reclaim() {
    for (Voice& v : voices_)
        if (v.used && v.ended) v = Voice{};
}

int Mixer::activeVoices() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.used && !v.ended;
    return n;
}

void Mixer::MixVoice(Voice& v, float* out, int frames) {
    const float target = (v.stopping || v.paused) ? 0.0f : v.ownerGain * v.scale;
    if (v.stopping && v.gain == 0.0f) {
        v.ended = true;
        return;
    }
    if (v.paused && v.gain == 0.0f) return;  // holds its place until resumed
    const AudioClip& clip = *v.clip;
    const int n = clip.frames();
    const int ch = clip.channels;
    const float* data = clip.samples.data();
    // The ramp is planned anew from the current gain on each call, so it completes within a buffer
    // of at least kRampFrames frames.
    const float rampStep = (target - v.gain) / kRampFrames;
    int rampLeft = v.gain != target ? kRampFrames : 0;

    for (int f = 0; f < frames; ++f) {
        if (rampLeft > 0) {
            v.gain += rampStep;
            // Landing exactly on the target removes rounding error, which the comparisons with
            // 0.0f rely on.
            if (--rampLeft == 0) v.gain = target;
        }
        const int i = static_cast<int>(v.position);
        const float frac = static_cast<float>(v.position - i);
        int j = i + 1;
        // After the last frame a loop blends into frame 0, while a one-shot blends into silence.
        if (j >= n) j = v.loop ? 0 : -1;
        // Linear interpolation covers pitch and clips at other sample rates.
        float left0 = data[i * ch];
        // With one channel this is the left sample again, so mono plays on both sides.
        float right0 = data[i * ch + ch - 1];
        float left1 = j >= 0 ? data[j * ch] : 0.0f;
        float right1 = j >= 0 ? data[j * ch + ch - 1] : 0.0f;
        out[2 * f] += (left0 + (left1 - left0) * frac) * v.gain;
        out[2 * f + 1] += (right0 + (right1 - right0) * frac) * v.gain;

        v.position += v.step;
        if (v.position >= n) {
            if (!v.loop) {
                v.ended = true;
                return;
            }
            // The fraction is kept so that loops stay in time: with n = 100, position 99.5 and
            // step 1.5 give 101, which becomes 1.
            v.position = std::fmod(v.position, static_cast<double>(n));
        }
        if (v.gain == 0.0f && rampLeft == 0) {
            if (v.stopping) {
                v.ended = true;
                return;
            }
            if (v.paused) return;
        }
    }
}

void Mixer::Mix(float* out, int frames, float listenerVolume) {
    if (frames <= 0) return;
    // MixVoice adds to the buffer, so it must start at zero.
    for (int s = 0; s < frames * kOutputChannels; ++s) out[s] = 0.0f;
    for (Voice& v : voices_)
        if (v.used && !v.ended) MixVoice(v, out, frames);

    const float target = SanitizeGain(listenerVolume);
    // The first buffer takes the listener volume directly instead of gliding up from the -1
    // marker.
    if (listenerGain_ < 0.0f) listenerGain_ = target;
    const float rampStep = (target - listenerGain_) / kRampFrames;
    int rampLeft = listenerGain_ != target ? kRampFrames : 0;
    for (int f = 0; f < frames; ++f) {
        if (rampLeft > 0) {
            listenerGain_ += rampStep;
            if (--rampLeft == 0) listenerGain_ = target;
        }
        out[2 * f] = SoftClip(out[2 * f] * listenerGain_);
        out[2 * f + 1] = SoftClip(out[2 * f + 1] * listenerGain_);
    }
}

}  // namespace siphon
