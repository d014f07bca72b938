#pragma once
// The level's sound effects (stars, clicks, collecting, upgrades, buying), as
// every level scene holds them.
namespace siphon {

class AudioManager;

/// A root object with the audio manager and its source; clips this build lacks stay silent.
AudioManager* BuildAudioManager();

}  // namespace siphon
