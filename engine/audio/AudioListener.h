#pragma once
// The global listener volume: every sound passes through it, so 0 silences
// the whole game at once (loops already playing included) without stopping
// anything. The settings switch and advertisements drive it.
namespace siphon {

class AudioListener {
  public:
    /// 0..1.
    static float volume();
    /// Clamped to 0..1; a value that is not a number mutes, with a log line.
    static void SetVolume(float volume);
};

}  // namespace siphon
