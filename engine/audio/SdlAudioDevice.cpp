#include "engine/audio/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace siphon {
namespace {

// Without this check SDL falls through to ALSA on a machine with no card, and
// alsa-lib prints a screen of errors before the open fails.
bool HasSoundOutput() {
#if defined(__linux__) && !defined(__ANDROID__)
    namespace fs = std::filesystem;
    std::error_code ec;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        fs::path dir(runtime);
        if (fs::exists(dir / "pulse" / "native", ec) || fs::exists(dir / "pipewire-0", ec))
            return true;
    }
    for (fs::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;  // a playback node
    }
    return false;
#else
    return true;
#endif
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    // An empty name lets SDL choose, honouring SDL_AUDIODRIVER when it is set.
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    std::vector<std::string> drivers;
    if ((chosen && *chosen) || HasSoundOutput()) {
        drivers.push_back("");
    } else {
        Log::Debug("Audio: no sound card or sound server found");
    }
    if (!chosen || std::string(chosen) != "dummy") drivers.push_back("dummy");

    // One line either way: which output runs, and why the ones before it did not.
    std::string errors;
    for (const std::string& driver : drivers) {
        std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
        std::string error;
        if (device->TryOpen(driver, error)) {
            Log::Info("Audio: {} output, {} Hz stereo{}", device->driver_, kSampleRate,
                      errors.empty() ? "" : " (" + errors + ")");
            return device;
        }
        errors += (errors.empty() ? "" : "; ") +
                  (driver.empty() ? std::string("default") : driver) + ": " + error;
    }
    Log::Warn("Audio: no output device ({}); the game runs muted", errors);
    return nullptr;
}

bool SdlAudioDevice::TryOpen(const std::string& driver, std::string& error) {
    if (!driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    int failed = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The driver is chosen by now; a later open starts from the environment again.
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (failed != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kOutputChannels;
    want.samples = 1024;  // ~23 ms: short enough for a click to feel immediate
    want.callback = &SdlAudioDevice::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (deviceId_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "unknown";
    SDL_PauseAudioDevice(deviceId_, 0);
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (deviceId_ == 0) return;
    // Closing waits for the audio thread, so the mixer is no longer read after this.
    SDL_CloseAudioDevice(deviceId_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pull(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kOutputChannels);
    device->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace siphon
