/*
 * Drives the application's frames, with one implementation per kind of build. On the desktop a
 * single blocking call runs the app, then atEnd, then the app's destruction. Under Emscripten the
 * state moves to a heap-allocated PageLoop, and PageFrame steps the app once per browser callback
 * until a quit request or the frame limit ends it.
 */
#include "engine/platform/MainLoop.h"

#include "engine/core/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/Log.h"
#endif

namespace siphon {

#ifndef __EMSCRIPTEN__

void RunMainLoop(std::unique_ptr<Application> app, int maxFrames, std::function<void()> atEnd) {
    app->Run(maxFrames);
    if (atEnd) atEnd();
    app.reset();
}

#else

namespace {

struct PageLoop {
    std::unique_ptr<Application> app;
    int maxFrames = -1;
    int frame = 0;
    double lastMs = 0.0;
    std::function<void()> atEnd;
};

void PageFrame(void* arg) {
    auto* loop = static_cast<PageLoop*>(arg);
    Application& app = *loop->app;
    // Tested before stepping: maxFrames 2 steps frames 0 and 1, then ends on the third callback. A
    // negative limit is ignored.
    if (app.quitRequested() || (loop->maxFrames >= 0 && loop->frame >= loop->maxFrames)) {
        emscripten_cancel_main_loop();
        app.Quit();
        if (loop->atEnd) loop->atEnd();
        delete loop;
        Log::Info("The game has ended; reload the page to play again");
        return;
    }
    float dt = Application::kHeadlessFrameTime;
    const double now = emscripten_get_now();
    // The first frame has no earlier timestamp, so it keeps the fixed step.
    if (!app.headless() && !app.fixedFrameTime() && loop->frame > 0)
        dt = static_cast<float>((now - loop->lastMs) / 1000.0);
    loop->lastMs = now;
    app.Step(dt);
    ++loop->frame;
}

}  // namespace

void RunMainLoop(std::unique_ptr<Application> app, int maxFrames, std::function<void()> atEnd) {
    auto* loop = new PageLoop{std::move(app), maxFrames, 0, 0.0, std::move(atEnd)};
    // 0 frames per second: the browser's animation frames set the pace. The call does not
    // return, so nothing of the caller's stack may be needed afterwards.
    emscripten_set_main_loop_arg(PageFrame, loop, 0, 1);
}

#endif

}  // namespace siphon
