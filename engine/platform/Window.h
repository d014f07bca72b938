#pragma once
// The game window with its OpenGL 3.3 core context (in a browser: WebGL 2, which is
// OpenGL ES 3.0), and the event pump: keys,
// mouse and touches go to Input, focus, minimise and quit to the Application.
// A frame is presented at the start of the next one, so until then the last
// frame can still be read back (screenshots, tests).
#include <memory>
#include <string>

#include "engine/core/EngineService.h"
#include "engine/platform/SdlMapping.h"

struct SDL_Window;
union SDL_Event;

namespace siphon {

class Application;
class AudioDevice;
class ImGuiHost;

struct WindowSettings {
    int width = 540;  ///< window points; portrait by default
    int height = 960;
    std::string title = "Siphon";
    bool vsync = true;
};

class Window : public EngineService {
  public:
    /// Opens the window and makes its context current; null with `error` filled when it cannot.
    static std::unique_ptr<Window> Create(Application& app, const WindowSettings& settings,
                                          std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const char* ServiceName() const override { return "Window"; }
    /// Presents the previous frame, then pumps this frame's events.
    void BeginFrame() override;
    void EndFrame() override { framePending_ = true; }
#ifdef __EMSCRIPTEN__
    /// The page was shown or hidden (another tab, the phone locked, the tab closing).
    void PageVisible(bool visible);
#endif

    /// Where the interface pointer goes (the developer overlay's clicks).
    void SetInterface(ImGuiHost* host) {
        interface_ = host;
    }
    /// Paused with the app while it is minimised or in the background.
    void SetAudio(AudioDevice* audio) {
        audio_ = audio;
    }

    const PixelMapping& mapping() const {
        return mapping_;
    }

  private:
    Window(Application& app, SDL_Window* window, void* context);
    void HandleEvent(const SDL_Event& event);
    void UpdateScreenSize();
    void SetPaused(bool paused);

    Application& app_;
    SDL_Window* window_;
    void* context_;
    PixelMapping mapping_;
    ImGuiHost* interface_ = nullptr;
    AudioDevice* audio_ = nullptr;
    bool framePending_ = false;
    bool paused_ = false;
    bool minimised_ = false;
};

}  // namespace siphon
