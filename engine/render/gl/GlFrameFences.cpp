#include "engine/render/gl/GlFrameFences.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

namespace siphon {
namespace {

constexpr GLuint64 kWaitSliceNs = 100'000'000;  // 0.1 s
constexpr int kMaxSlices = 50;  // a driver that never signals is not waited on forever
#ifdef __EMSCRIPTEN__
// A page's frames are paced by the browser, one per animation frame, and WebGL may not
// block on a fence at all: there is nothing to bound there.
constexpr bool kBoundFrames = false;
#else
constexpr bool kBoundFrames = true;
#endif

}  // namespace

GlFrameFences::~GlFrameFences() {
    for (GLsync fence : fences_) glDeleteSync(fence);
}

void GlFrameFences::BeforeFrame() {
    if (!kBoundFrames) return;
    while (fences_.size() >= std::max<std::size_t>(maxInFlight_, 1)) WaitOldest();
}

void GlFrameFences::AfterFrame() {
    if (!kBoundFrames) return;
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!fence) {
        // Without a fence the frame is bounded the plain way.
        glFinish();
        return;
    }
    fences_.push_back(fence);
}

void GlFrameFences::Drain() {
    while (!fences_.empty()) WaitOldest();
}

void GlFrameFences::WaitOldest() {
    GLsync fence = fences_.front();
    fences_.pop_front();
    GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
    for (int slice = 0; slice < kMaxSlices; ++slice) {
        const GLenum result = glClientWaitSync(fence, flags, kWaitSliceNs);
        if (result == GL_ALREADY_SIGNALED || result == GL_CONDITION_SATISFIED) break;
        if (result == GL_WAIT_FAILED) {
            Log::Warn("Renderer: waiting on a frame fence failed; finishing the frame instead");
            glFinish();
            break;
        }
        flags = 0;  // flushed once is enough
        if (slice + 1 == kMaxSlices) {
            Log::Warn("Renderer: a frame took over {} s to finish; going on",
                      kMaxSlices * kWaitSliceNs / 1e9);
            glFinish();
        }
    }
    glDeleteSync(fence);
}

}  // namespace siphon
