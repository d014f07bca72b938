/*
 * Sets up the OpenGL renderer, draws each frame and reads finished frames back. Init builds the
 * scene renderer, the scene target, the ImGui host and the canvas drawer in that order, and Render
 * needs all four. A frame runs from the sorted cameras into the scene target, then the canvases
 * and interface hooks through ImGui onto the window. Reading pixels and writing screenshots depend
 * on a frame having been drawn, which drewFrame_ records.
 */
#include "engine/render/GlRenderWorld.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlSceneRenderer.h"
#include "engine/render/gl/GlSceneTarget.h"
#include "engine/ui/CanvasDrawer.h"

namespace siphon {

// Only the lifetime of this int matters: it is shared with the scene renderer as a sign that the
// GL context still exists.
GlRenderWorld::GlRenderWorld() : context_(std::make_shared<int>(0)) {}

GlRenderWorld::~GlRenderWorld() {
    // The screenshot comes first because it reads the window's framebuffer, and the renderer is
    // still whole here.
    if (!exitScreenshot_.empty()) WriteScreenshot(exitScreenshot_);
    frames_.Drain();
    // Teardown runs against the order of use: the canvas drawer goes before the ImGui host whose
    // draw list it fills.
    canvas_.reset();
    imgui_.reset();
    target_.reset();
    scene_.reset();
    // Meshes that outlive this backend must not delete buffers of a dead context.
    context_.reset();
}

bool GlRenderWorld::Init() {
#ifndef __EMSCRIPTEN__
    // The browser's context is WebGL 2 or none at all; the desktop's may be older.
    if (epoxy_gl_version() < 33) {
        // epoxy packs the version as ten times major plus minor, so 21 is logged as 2.1.
        Log::Error("OpenGL {}.{} is too old: the renderer needs 3.3", epoxy_gl_version() / 10,
                   epoxy_gl_version() % 10);
        return false;
    }
#endif
    scene_ = std::make_unique<GlSceneRenderer>(context_);
    // An early return leaves the later members null, which the destructor's resets accept but
    // Render does not.
    if (!scene_->Init()) return false;
    // A software rasteriser names itself; it pays for every sample it draws.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, and building a std::string from null is undefined.
    const std::string renderer = name ? name : "";
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("SwiftShader") != std::string::npos;
    target_ = std::make_unique<GlSceneTarget>(software);
    target_->Init();
    imgui_ = std::make_unique<ImGuiHost>(true);
    if (!imgui_->ok()) return false;
    canvas_ = std::make_unique<CanvasDrawer>();
    Log::Debug("Renderer: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void GlRenderWorld::Render() {
    frames_.BeforeFrame();
    const std::int64_t positions = stats_.totalPositionUploads;
    const std::int64_t full = stats_.totalFullUploads;
    // Per-frame counters restart at zero, while the two running totals are carried across the
    // reset.
    stats_ = {};
    stats_.totalPositionUploads = positions;
    stats_.totalFullUploads = full;

    // A window of size 0 still gets a 1x1 frame, so no later step sees an empty size.
    const int width = std::max(1, Screen::width);
    const int height = std::max(1, Screen::height);
    std::vector<Camera*> cameras = Camera::allCameras();
    // Lower depth draws first; the stable sort keeps cameras of equal depth in list order, so
    // overlapping ones don't swap between frames.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // The scene goes into its own (multisampled, maybe smaller) buffer; the
    // interface is drawn over it at the window's full resolution.
    int sceneWidth = width, sceneHeight = height;
    target_->Begin(width, height, graphics, sceneWidth, sceneHeight);
    // With no camera, or a first one that clears only depth, nothing else would clear the colour,
    // so the target is cleared to black here.
    if (cameras.empty() || cameras.front()->clearFlags == CameraClear::DepthOnly) {
        glViewport(0, 0, sceneWidth, sceneHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // glClear leaves depth untouched while the depth mask is off.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : cameras) scene_->Draw(*camera, sceneWidth, sceneHeight, stats_);
    target_->End();
    // The scene may have used a smaller viewport; the interface needs the whole window.
    glViewport(0, 0, width, height);

    imgui_->BeginFrame(Time::unscaledDeltaTime, width, height);
    canvas_->DrawAll(ImGui::GetBackgroundDrawList());
    // Hooks may call ImGui only between BeginFrame and EndFrame.
    RunInterfaceHooks();
    imgui_->EndFrame();
    frames_.AfterFrame();
    drewFrame_ = true;
    // A GL error is a renderer bug that a phone driver may not forgive: say so, once.
    if (GLenum error = glGetError(); error != GL_NO_ERROR && !reportedGlError_) {
        reportedGlError_ = true;
        Log::Error("OpenGL error 0x{:04x} in frame {}", static_cast<unsigned>(error),
                   Time::frameCount);
    }
}

int GlRenderWorld::sceneSamples() const {
    return target_ ? target_->samples() : 0;
}

bool GlRenderWorld::sceneEdgeFiltered() const {
    return target_ && target_->edgeFiltered();
}

std::vector<std::uint8_t> GlRenderWorld::ReadPixels(int x, int y, int width, int height) const {
    const int screenW = std::max(1, Screen::width), screenH = std::max(1, Screen::height);
    // The whole rectangle must fit: in a window 800 wide, x 700 with width 100 passes and width
    // 101 returns nothing.
    if (!drewFrame_ || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > screenW ||
        y + height > screenH)
        return {};
    // Four bytes per RGBA pixel; rows run from the bottom up, as glReadPixels delivers them.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool GlRenderWorld::WriteScreenshot(const std::filesystem::path& path) const {
    if (!drewFrame_) {
        Log::Warn("Screenshot {} not written: no frame was drawn", path.string());
        return false;
    }
    const int width = std::max(1, Screen::width), height = std::max(1, Screen::height);
    return WritePng(path, ReadPixels(0, 0, width, height), width, height);
}

}  // namespace siphon
