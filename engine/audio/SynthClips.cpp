/*
 * Turns the sound recipes into AudioClips and registers them. One table pairs each name with the
 * function that renders it, and listing, lookup and registration all walk that table, so a new row
 * makes a sound known to all three. Registration builds its clips through the same lookup by name
 * that outside callers use.
 */
#include "engine/audio/SynthClips.h"

#include <chrono>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthSounds.h"
#include "engine/core/Log.h"

namespace siphon {
namespace {

struct Recipe {
    std::string_view name;
    std::vector<float> (*make)();
};

constexpr Recipe kRecipes[] = {
    {"click", synth::Click},         {"collect", synth::Collect},
    {"star", synth::Star},           {"use", synth::Use},
    {"upgrade", synth::Upgrade},     {"buy", synth::Buy},
    {"explosion", synth::Explosion}, {"suction", synth::Suction},
    {"fuse", synth::Fuse},           {"music", synth::Music},
};

}  // namespace

std::span<const std::string_view> SynthClipNames() {
    // Built on the first call and kept for the rest of the program, so the returned span stays
    // valid; the views point at string literals.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Recipe& r : kRecipes) out.push_back(r.name);
        return out;
    }();
    return names;
}

std::shared_ptr<AudioClip> SynthesiseClip(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (r.name != name) continue;
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(name);
        clip->sampleRate = synth::kRate;
        clip->channels = 1;
        clip->samples = r.make();
        return clip;
    }
    return nullptr;
}

void RegisterSynthClips() {
    auto began = std::chrono::steady_clock::now();
    int made = 0;
    for (const Recipe& r : kRecipes) {
        // A clip already registered under this name stays, and no time goes into rendering a
        // replacement.
        if (AudioClips::Has(r.name)) continue;
        AudioClips::Register(SynthesiseClip(r.name));
        ++made;
    }
    if (made == 0) return;
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    Log::Debug("Audio: synthesised {} clips in {:.1f} ms", made, ms);
}

}  // namespace siphon
