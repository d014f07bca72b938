#pragma once
// One call that puts the platform under an Application: the window and its
// events, audio, the renderer and the developer overlay, or their headless
// stand-ins.
#include <string>

#include "engine/render/GraphicsSettings.h"

namespace siphon {

class Application;

struct PlatformOptions {
    bool headless = false;  ///< no window, no GL, no sound device; components still work
    int width = 540;        ///< window (or headless screen) size in points; portrait
    int height = 960;
    std::string title = "Siphon";
    std::string screenshotPath;  ///< PNG of the last frame, written when the app shuts down
    bool vsync = true;           ///< off for benchmarks
    GraphicsSettings graphics;   ///< the scene's antialiasing and resolution
};

/// Adds, in order: the window with its event pump (headless: an input frame
/// service), audio (CreateAudioDevice, and the synthesised clips), the
/// renderer (GL, or null headless) and the developer overlay (F1). Sets
/// Screen to the drawable size (headless: width x height).
///
/// Returns false, with one log line, when no window or GL context could be
/// made; the headless backends are then installed in their place, so the app
/// runs on without a picture. Call it once per Application.
bool InstallPlatform(Application& app, const PlatformOptions& options);

}  // namespace siphon
