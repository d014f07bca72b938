#include "engine/render/gl/GlSceneTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace siphon {

namespace {

#ifdef __EMSCRIPTEN__
// A page's window buffer has no alpha, and WebGL copies a multisampled buffer only into
// one of the very same format: the samples resolve into a plain buffer first.
constexpr bool kResolveBeforeWindow = true;
#else
constexpr bool kResolveBeforeWindow = false;
#endif

void Delete(GLuint& fbo, GLuint& color, GLuint& depth) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    GLuint buffers[] = {color, depth};
    glDeleteRenderbuffers(2, buffers);
    fbo = color = depth = 0;
}

// One framebuffer of a colour and a depth buffer; false when the driver refuses it.
bool Make(GLuint& fbo, GLuint& color, GLuint& depth, int width, int height, int samples,
          bool withDepth) {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (withDepth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A refused size or sample count is not an error the frame should report.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!complete) Delete(fbo, color, depth);
    return complete;
}

}  // namespace

GlSceneTarget::~GlSceneTarget() {
    Release();
}

void GlSceneTarget::Release() {
    Delete(scene_.fbo, scene_.color, scene_.depth);
    Delete(resolved_.fbo, resolved_.color, resolved_.depth);
}

bool GlSceneTarget::Build(int width, int height, int samples) {
    Release();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The largest count the driver offers up to the wanted one, halving on refusal.
    int s = std::min(samples, static_cast<int>(maxSamples));
    if (s < 2) s = 0;
    for (; s >= 2; s /= 2)
        if (Make(scene_.fbo, scene_.color, scene_.depth, width, height, s, true)) break;
    if (s < 2) {
        s = 0;
        const bool scaled = width != screenWidth_ || height != screenHeight_;
        if (!scaled || !Make(scene_.fbo, scene_.color, scene_.depth, width, height, 0, true))
            return false;
    }
    if (s > 0 && (width != screenWidth_ || height != screenHeight_ || kResolveBeforeWindow) &&
        !Make(resolved_.fbo, resolved_.color, resolved_.depth, width, height, 0, false)) {
        Release();
        return false;
    }
    samples_ = s;
    return true;
}

void GlSceneTarget::Begin(int screenWidth, int screenHeight, const GraphicsSettings& settings,
                          int& width, int& height) {
    auto usable = [](float s) { return std::isfinite(s) ? std::clamp(s, 0.5f, 1.0f) : 1.0f; };
    float scale = usable(settings.resolutionScale);
    if (software_ && !settings.multisampleInSoftware)
        scale = std::min(scale, usable(settings.softwareResolutionScale));
    width = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenWidth) * scale)));
    height = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenHeight) * scale)));
    int wanted = std::max(0, settings.msaaSamples);
    if (software_ && !settings.multisampleInSoftware) wanted = 0;
    if (width != width_ || height != height_ || screenWidth != screenWidth_ ||
        screenHeight != screenHeight_ || wanted != wantedSamples_) {
        width_ = width;
        height_ = height;
        screenWidth_ = screenWidth;
        screenHeight_ = screenHeight;
        wantedSamples_ = wanted;
        samples_ = 0;
        direct_ = (wanted < 2 && width == screenWidth && height == screenHeight) ||
                  !Build(width, height, wanted);
        if (direct_) {
            Release();
            width_ = width = screenWidth;
            height_ = height = screenHeight;
        }
        Log::Debug("Scene target: {}x{}, {} samples{}", width, height, samples_,
                   direct_ ? ", drawn straight into the window" : "");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : scene_.fbo);
}

void GlSceneTarget::End() {
    if (direct_) return;
    const bool scaled = width_ != screenWidth_ || height_ != screenHeight_;
    GLuint source = scene_.fbo;
    if (samples_ > 0 && (scaled || kResolveBeforeWindow)) {
        // A multisampled buffer resolves only at its own size; the scaling is a second copy.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolved_.fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth_, screenHeight_, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace siphon
