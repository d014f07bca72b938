#pragma once
// The frame loop. Headless runs (tests, benchmarks, the bot) step with a
// frame time of exactly 1/60 s and use null render and audio backends.
//
// One frame: starts → FixedUpdate and the physics step (zero or more times)
// → starts of components made during the steps → Update → scheduled calls
// and frame tasks → LateUpdate → render → deferred destroys and scene loads.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/World.h"

namespace siphon {

class Application {
  public:
    static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

    explicit Application(bool headless = true);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Instance() { return instance_; }
    bool headless() const { return headless_; }
    World& world() { return *world_; }

    template <class T>
    T* AddService(std::unique_ptr<T> service) {
        T* raw = service.get();
        services_.push_back(std::move(service));
        return raw;
    }
    template <class T>
    T* GetService() const {
        for (const auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// One frame of `unscaledDt` seconds.
    void Step(float unscaledDt);
    /// `frames` frames of 1/60 s each.
    void StepFrames(int frames);
    /// Steps until quit is requested or `maxFrames` frames ran (-1: no limit),
    /// headless at 1/60 s per frame, otherwise with the measured frame time.
    /// Ends with the quit callbacks, as a player quitting would.
    void Run(int maxFrames = -1);
    /// Steps every frame at exactly 1/60 s even with a window, so that a run
    /// of N frames (a screenshot, a demo) shows the same game time every time.
    void SetFixedFrameTime(bool fixed) { fixedFrameTime_ = fixed; }
    bool fixedFrameTime() const { return fixedFrameTime_; }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Application events from the platform; they reach every live behaviour.
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    /// Sends OnApplicationQuit once.
    void Quit();

    /// Called once per frame after the frame (for drivers such as the bot or screenshots).
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

  private:
    static Application* instance_;
    bool headless_;
    bool fixedFrameTime_ = false;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::vector<std::function<void()>> frameHooks_;
};

}  // namespace siphon
