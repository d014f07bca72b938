#pragma once
// The clip library: clips by name, registered at start-up (the synthesised
// set, see SynthClips.h) and looked up by the components that play them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace siphon {

class AudioClips {
  public:
    /// Adds or replaces the clip under its name. A clip without a name or that
    /// cannot be played is refused with a log line (false).
    static bool Register(std::shared_ptr<const AudioClip> clip);
    /// The clip, or null for an unknown name (logged once per name).
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    /// Like Get, but silent: for code that only asks.
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace siphon
