/*
 * Picks the framebuffer a frame's scene is drawn into and brings the result to the window. Begin
 * derives size, sample count and filter use from the settings, calls Build when they differ from
 * the stored ones and a separate target is needed, and binds the target. End then filters,
 * resolves or stretches the picture onto framebuffer 0. It relies on the sizes and flags Begin
 * stored, so Begin must come first in each frame.
 */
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
// Here a multisampled scene of the window's size is resolved by the copy to the window itself.
constexpr bool kResolveBeforeWindow = false;
#endif

// Zeroes the caller's names, so a second call does nothing; GL ignores the name 0 among the
// renderbuffers.
void Delete(GLuint& fbo, GLuint& color, GLuint& depth) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    GLuint buffers[] = {color, depth};
    glDeleteRenderbuffers(2, buffers);
    fbo = color = depth = 0;
}

void DropErrors() {
    // glGetError hands out one recorded error per call, so it is read until none is left.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Attaches to whichever framebuffer is bound, so the caller binds its own first. The sample count
// must equal that of the colour buffer or the framebuffer is incomplete.
void AttachDepth(GLuint& depth, int width, int height, int samples) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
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
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (withDepth) AttachDepth(depth, width, height, samples);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A refused size or sample count is not an error the frame should report.
    DropErrors();
    // Leaves the names at 0, so Build can try again with fewer samples without leaking.
    if (!complete) Delete(fbo, color, depth);
    return complete;
}

// A single-sample framebuffer whose colour is a texture the edge filter reads, pixel by pixel.
bool MakeTextured(GLuint& fbo, GLuint& texture, GLuint& depth, int width, int height) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    AttachDepth(depth, width, height, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DropErrors();
    if (!complete) {
        // The colour is a texture here, not a renderbuffer, so Delete gets 0 in its place and the
        // texture is deleted separately.
        GLuint none = 0;
        Delete(fbo, none, depth);
        glDeleteTextures(1, &texture);
        texture = 0;
    }
    return complete;
}

}  // namespace

GlSceneTarget::~GlSceneTarget() {
    Release();
}

void GlSceneTarget::Init() {
    filterReady_ = filter_.Init();
    if (!filterReady_) Log::Warn("The edge filter is not available; unsampled edges stay hard");
}

// Works for both kinds of target: with the filter scene_.color is 0 and the colour lives in
// sceneTexture_. The stored sizes and sample counts stay as they are.
void GlSceneTarget::Release() {
    Delete(scene_.fbo, scene_.color, scene_.depth);
    Delete(resolved_.fbo, resolved_.color, resolved_.depth);
    if (sceneTexture_) glDeleteTextures(1, &sceneTexture_);
    sceneTexture_ = 0;
    filtered_ = false;
}

bool GlSceneTarget::Build(int width, int height, int samples, bool filter) {
    Release();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The largest count the driver offers up to the wanted one, halving on refusal.
    int s = std::min(samples, static_cast<int>(maxSamples));
    // A single sample smooths nothing, so 1 counts as none.
    if (s < 2) s = 0;
    // Wanting 8 where the driver allows 4 tries 4, then 2; if both are refused s ends at 1, which
    // the test below reads as failure.
    for (; s >= 2; s /= 2)
        if (Make(scene_.fbo, scene_.color, scene_.depth, width, height, s, true)) break;
    if (s < 2) {
        s = 0;
        // No samples to be had (or none wanted): the edge filter smooths instead, pixel for
        // pixel, so only a scene at the window's own size.
        const bool scaled = width != screenWidth_ || height != screenHeight_;
        if (filter && !scaled &&
            MakeTextured(scene_.fbo, sceneTexture_, scene_.depth, width, height)) {
            samples_ = 0;
            filtered_ = true;
            return true;
        }
        // An unscaled scene with neither samples nor filter gains nothing from its own buffer;
        // false makes Begin draw into the window.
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
    // Infinite or NaN scales become 1 and the rest is held between 0.5 and 1, so 0.3 gives 0.5.
    auto usable = [](float s) { return std::isfinite(s) ? std::clamp(s, 0.5f, 1.0f) : 1.0f; };
    float scale = usable(settings.resolutionScale);
    if (software_ && !settings.multisampleInSoftware)
        scale = std::min(scale, usable(settings.softwareResolutionScale));
    // Rounded to the nearest pixel, so 1281 at 0.5 gives 641; at least 1, since a window may have
    // no width.
    width = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenWidth) * scale)));
    height = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenHeight) * scale)));
    int wanted = std::max(0, settings.msaaSamples);
    if (software_ && !settings.multisampleInSoftware) wanted = 0;
    const bool filter = settings.edgeFilter && filterReady_;
    if (width != width_ || height != height_ || screenWidth != screenWidth_ ||
        screenHeight != screenHeight_ || wanted != wantedSamples_ || filter != wantedFilter_) {
        width_ = width;
        height_ = height;
        // Stored before the call to Build, which compares against them to tell whether the scene
        // is scaled.
        screenWidth_ = screenWidth;
        screenHeight_ = screenHeight;
        wantedSamples_ = wanted;
        wantedFilter_ = filter;
        samples_ = 0;
        const bool scaled = width != screenWidth || height != screenHeight;
        direct_ = (wanted < 2 && !filter && !scaled) || !Build(width, height, wanted, filter);
        // Build may have been skipped, so a target from earlier settings is freed here, which also
        // clears filtered_. The size goes back to the window's, so the caller's viewport fits what
        // is bound.
        if (direct_) {
            Release();
            width_ = width = screenWidth;
            height_ = height = screenHeight;
        }
        Log::Debug("Scene target: {}x{}, {} samples{}{}", width, height, samples_,
                   filtered_ ? ", edges smoothed by the filter" : "",
                   direct_ ? ", drawn straight into the window" : "");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, direct_ ? 0 : scene_.fbo);
}

void GlSceneTarget::End() {
    // Begin already bound the window's framebuffer.
    if (direct_) return;
    if (filtered_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenWidth_, screenHeight_);
        filter_.Draw(sceneTexture_);
        return;
    }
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
    // The source can still be multisampled here, but only when the sizes match, as GL requires for
    // a resolve; a stretched copy always reads a single-sample buffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth_, screenHeight_, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    // Binds the window for reading as well, which the copies had left on the source.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace siphon
