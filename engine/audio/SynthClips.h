#pragma once
// The game's sounds, made in code at start-up so that it ships no sound
// files: "click", "collect", "star", "use", "upgrade", "buy" (interface
// one-shots), "explosion" (one-shot), "suction", "fuse" and "music" (loops).
#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace siphon {

std::span<const std::string_view> SynthClipNames();
/// A fresh clip for one of SynthClipNames (the same samples every time), or null.
std::shared_ptr<AudioClip> SynthesiseClip(std::string_view name);
/// Makes and registers in AudioClips every synthesised clip not registered yet.
void RegisterSynthClips();

}  // namespace siphon
