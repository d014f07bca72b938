/*
 * Checks a clip's format and returns the first problem found; the channel test comes first so that
 * the modulo below never divides by zero.
 */
#include "engine/audio/AudioClip.h"

namespace siphon {

const char* AudioClip::Problem() const {
    if (channels != 1 && channels != 2) return "has neither one nor two channels";
    if (sampleRate < 1000 || sampleRate > 384000) return "has a sample rate out of range";
    if (samples.empty()) return "has no samples";
    if (samples.size() % static_cast<std::size_t>(channels) != 0) return "has a partial frame";
    return nullptr;
}

}  // namespace siphon
