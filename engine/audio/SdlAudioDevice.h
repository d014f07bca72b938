#pragma once
// SDL2 output: 44.1 kHz stereo float, pulled by SDL's audio thread from the
// mixer. Opening tries the default driver, then the "dummy" driver, so that a
// machine without sound hardware still runs the full path.
#include <memory>
#include <string>

#include "engine/audio/MixingAudioDevice.h"

namespace siphon {

class SdlAudioDevice : public MixingAudioDevice {
  public:
    /// The opened device, or null when no driver could open one (logged once).
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    std::string BackendName() const override { return "sdl:" + driver_; }

  private:
    SdlAudioDevice() = default;
    /// Inits SDL audio on `driver` (empty: SDL's own choice) and opens the output.
    bool TryOpen(const std::string& driver, std::string& error);
    static void Pull(void* self, unsigned char* stream, int bytes);

    unsigned deviceId_ = 0;
    std::string driver_;
};

}  // namespace siphon
