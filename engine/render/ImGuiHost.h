#pragma once
// The Dear ImGui context: fonts, the interface frame and, with a GL context,
// the OpenGL3 backend that draws it. The pointer comes from our own input
// (mouse or first touch), since the SDL backend knows no touches.
//
// Fonts in the atlas, all DejaVu Sans: Fonts[0] regular and Fonts[1] bold at
// kCanvasFontSize (the canvas scales them down, so large text stays sharp),
// Fonts[2] regular at kOverlayFontSize for developer windows. Fonts[0] is the
// default font.
#include <vector>

#include "engine/core/Math.h"

struct ImFont;

namespace siphon {

class ImGuiHost {
  public:
    static constexpr float kCanvasFontSize = 64.0f;   ///< px
    static constexpr float kOverlayFontSize = 16.0f;  ///< px

    /// With `withGl` the GL context must be current; false leaves drawing out.
    explicit ImGuiHost(bool withGl);
    ~ImGuiHost();
    ImGuiHost(const ImGuiHost&) = delete;
    ImGuiHost& operator=(const ImGuiHost&) = delete;

    /// False when the GL backend could not start.
    bool ok() const { return ok_; }

    /// Pointer in screen pixels (origin bottom-left, y up).
    void SetPointer(Vec2 screenPos, bool down);
    void AddWheel(float steps) { wheel_ += steps; }

    /// Starts the interface frame; ImGui calls are valid until EndFrame.
    void BeginFrame(float dt, int width, int height);
    /// Ends it and, with GL, draws it over the current framebuffer.
    void EndFrame();

    /// nullptr while no host lives.
    static ImFont* CanvasFont(bool bold);
    static ImFont* OverlayFont();

  private:
    void LoadFonts();

    bool withGl_;
    bool ok_ = true;
    Vec2 pointer_{-1.0f};
    bool pointerDown_ = false;
    float wheel_ = 0.0f;
    int height_ = 1;
    std::vector<std::vector<unsigned char>> fontData_;  // the atlas keeps pointers into these
};

}  // namespace siphon
