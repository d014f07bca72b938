/*
 * Assembles the services an Application runs on, as either a windowed set or a headless one. The
 * size is checked and Screen set first, then the window and renderer are tried; if the renderer
 * does not start, both are torn down and the headless set goes in instead. The window reaches the
 * interface and the audio device through raw pointers, which stay in use after ownership has
 * passed to the Application.
 */
#include "engine/platform/Platform.h"

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/DevOverlay.h"
#include "engine/platform/InputFrame.h"
#include "engine/platform/PageDataSync.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderWorld.h"
#include "engine/render/NullRenderWorld.h"
#include "engine/storage/DataFolder.h"

namespace siphon {

namespace {

constexpr int kMinSize = 16;
constexpr int kMaxSize = 8192;

void InstallHeadless(Application& app, const PlatformOptions& options) {
    app.AddService(std::make_unique<InputFrame>());
    app.AddService(CreateAudioDevice(true));
    RegisterSynthClips();
    app.AddService(std::make_unique<NullRenderWorld>());
    if (!options.screenshotPath.empty())
        Log::Warn("--screenshot needs a window: {} is not written in a headless run",
                  options.screenshotPath);
}

}  // namespace

bool InstallPlatform(Application& app, const PlatformOptions& given) {
    PlatformOptions options = given;
    // One side out of range replaces both, so 8000x10 becomes 540x960, not 8000x16.
    if (options.width < kMinSize || options.height < kMinSize || options.width > kMaxSize ||
        options.height > kMaxSize) {
        Log::Warn("Screen size {}x{} is outside {}..{}; using 540x960", options.width,
                  options.height, kMinSize, kMaxSize);
        options.width = 540;
        options.height = 960;
    }
    // Provisional in a windowed run: the window's constructor replaces it with the drawable size
    // in pixels.
    Screen::width = options.width;
    Screen::height = options.height;
    if (options.headless) {
        InstallHeadless(app, options);
        return true;
    }

    std::string error;
    auto window =
        Window::Create(app, {options.width, options.height, options.title, options.vsync}, error);
    std::unique_ptr<GlRenderWorld> renderer;
    if (window) {
        renderer = std::make_unique<GlRenderWorld>();
        renderer->graphics = options.graphics;
        if (!renderer->Init()) error = "the OpenGL renderer did not start (see above)";
    }
    if (!error.empty()) {
        // The renderer goes before the window that holds its context.
        renderer.reset();
        window.reset();
        // The window may have overwritten Screen with its drawable size, so the requested size is
        // put back for the headless run.
        Screen::width = options.width;
        Screen::height = options.height;
        Log::Error("No window ({}); running headless", error);
        InstallHeadless(app, options);
        return false;
    }

    // Moving the unique_ptr further down does not move the renderer itself, so this pointer stays
    // valid.
    window->SetInterface(&renderer->imgui());
    Window* windowService = app.AddService(std::move(window));
    auto audio = CreateAudioDevice(false);
    windowService->SetAudio(audio.get());
    app.AddService(std::move(audio));
    RegisterSynthClips();
    // Has to precede the move below, which leaves renderer null.
    if (!options.screenshotPath.empty()) renderer->SetScreenshotOnExit(options.screenshotPath);
    RenderWorld* render = app.AddService(std::move(renderer));
    app.AddService(std::make_unique<DevOverlay>(app, *render));
#ifdef __EMSCRIPTEN__
    app.AddService(std::make_unique<PageDataSync>(DataFolder::Path()));
#endif
    return true;
}

}  // namespace siphon
