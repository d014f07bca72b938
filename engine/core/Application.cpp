/*
 * Advances the game one frame at a time and owns the world and the services that take part in each
 * frame. Step does all the work; StepFrames and Run only choose the frame time and decide when to
 * stop. The clocks are accumulated here as doubles and copied into the global Time values as
 * floats, so rounding does not build up over a long run.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>

#include "engine/core/HeapPolicy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace siphon {

Application* Application::instance_ = nullptr;

Application::Application(bool headless) : headless_(headless) {
    KeepLargeBlocksMapped();
    Time::Reset();
    world_ = std::make_unique<World>();
    instance_ = this;
}

// Services are destroyed newest first. The instance pointer stays set until both world and
// services are gone, and is left alone if a later Application has replaced it.
Application::~Application() {
    // Scenes go first: their components may still talk to the services.
    world_.reset();
    while (!services_.empty()) services_.pop_back();
    if (instance_ == this) instance_ = nullptr;
}

void Application::Step(float unscaledDt) {
    unscaledDt = std::max(0.0f, unscaledDt);
    ++Time::frameCount;
    unscaledTime_ += unscaledDt;
    Time::unscaledDeltaTime = unscaledDt;
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    // The cap applies before the scale and only to scaled time: with a cap of 0.1 s and a scale of
    // 0.5, a 2 s stall moves the game by 0.05 s but unscaled time by 2 s.
    float scaledDt = std::min(unscaledDt, Time::maximumDeltaTime) * std::max(0.0f, Time::timeScale);
    double frameTime = time_ + scaledDt;

    world_->SetInFrame(true);
    // Services are walked by index: a hook may add one (services are made on first use).
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->BeginFrame();
    world_->RunStarts();

    // Physics steps catch up with scaled time; none while paused.
    const double fixedDt = Time::fixedDeltaTime;
    // Time short of a full step carries over: with 0.02 s steps and 1/60 s frames, the first frame
    // runs none and the second, at 0.033 s, runs one. The 1e-9 keeps rounding from delaying a step
    // that is due, and the check on fixedDt prevents an endless loop at zero.
    while (fixedDt > 0.0 && fixedTime_ + fixedDt <= frameTime + 1e-9) {
        fixedTime_ += fixedDt;
        Time::inFixedStep = true;
        Time::fixedTime = static_cast<float>(fixedTime_);
        Time::time = Time::fixedTime;
        Time::deltaTime = Time::fixedDeltaTime;
        world_->RunFixedUpdate();
        for (size_t i = 0; i < services_.size(); ++i) services_[i]->FixedStep(Time::fixedDeltaTime);
    }
    Time::inFixedStep = false;
    time_ = frameTime;
    Time::time = static_cast<float>(time_);
    Time::deltaTime = scaledDt;

    world_->RunStarts();
    world_->RunUpdate();
    world_->RunScheduled();
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->AfterUpdate();
    world_->RunLateUpdate();
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->Render();
    world_->EndFrame();
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->EndFrame();
    world_->SetInFrame(false);
    for (auto& hook : frameHooks_) hook();
}

void Application::StepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(kHeadlessFrameTime);
}

void Application::Run(int maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; !quitRequested_ && (maxFrames < 0 || frame < maxFrames); ++frame) {
        float dt = kHeadlessFrameTime;
        if (!headless_ && !fixedFrameTime_) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // Almost no time has passed since the clock was read before the loop, so the first
            // frame gets a nominal length instead.
            if (frame == 0) dt = kHeadlessFrameTime;
        }
        Step(dt);
    }
    Quit();
}

void Application::SetFocus(bool hasFocus) {
    world_->SendFocus(hasFocus);
}
void Application::SetPaused(bool paused) {
    world_->SendPause(paused);
}

void Application::Quit() {
    quitRequested_ = true;
    if (quitSent_) return;
    // Set before the callbacks run, so a Quit call from inside one returns early.
    quitSent_ = true;
    Log::Debug("Application quitting");
    world_->SendQuit();
}

}  // namespace siphon
