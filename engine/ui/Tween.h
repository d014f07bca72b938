#pragma once
// Value tweens: a value runs from `from` to `to` over `duration` seconds of
// scaled time (or unscaled, for UI that moves while the game is paused) and is
// handed to onUpdate every frame, eased (cubic ease-out unless told
// otherwise). The last update is exactly `to`, then onComplete runs. A tween
// with an owner stops silently once the owner is destroyed; Kill stops one
// without completing it.
//
//   Tween::To(0.0f, 1.0f, 0.5f, [this](float v) { bar->fillAmount = v; })
//       .SetOwner(this)
//       .OnComplete([this] { ShowStars(); });
//
// Tweens run in the TweenRunner service, which the app adds next to the
// EventSystem: app.AddService(std::make_unique<TweenRunner>()). Without a
// runner a tween jumps to its end at once, with a log line.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Ease.h"

namespace siphon {

class Behaviour;

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}
    /// A tween that already ran to its end (no runner): OnComplete calls at once.
    static TweenHandle Finished() {
        TweenHandle h;
        h.finished_ = true;
        return h;
    }
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return IsRunning(); }

    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& SetOwner(Behaviour* owner);
    TweenHandle& SetUnscaled(bool unscaled = true);
    /// s of waiting before the first update.
    TweenHandle& SetDelay(float seconds);
    bool IsRunning() const;
    void Kill();

  private:
    std::uint64_t id_ = 0;
    bool finished_ = false;
};

class Tween {
  public:
    static TweenHandle To(float from, float to, float duration, std::function<void(float)> onUpdate,
                          Ease ease = Ease::OutCubic);
    template <class T>
    static TweenHandle To(T from, T to, float duration,
                          std::function<void(std::type_identity_t<T>)> onUpdate,
                          Ease ease = Ease::OutCubic) {
        return Start(duration, ease, [from, to, onUpdate = std::move(onUpdate)](float e) {
            if (onUpdate) onUpdate(e == 1.0f ? to : from + (to - from) * e);
        });
    }
    static void Kill(TweenHandle handle) { handle.Kill(); }
    /// Kills every tween of this owner.
    static void KillAll(const Behaviour* owner);
    static int runningCount();

  private:
    static TweenHandle Start(float duration, Ease ease, std::function<void(float)> apply);
};

class TweenRunner : public EngineService {
  public:
    TweenRunner();
    ~TweenRunner() override;
    const char* ServiceName() const override { return "TweenRunner"; }
    /// After Update and frame tasks, so LateUpdate sees this frame's values.
    void AfterUpdate() override { Advance(); }
    static TweenRunner* Instance() { return instance_; }

    void Advance();

  private:
    friend class Tween;
    friend class TweenHandle;
    struct Entry {
        std::uint64_t id = 0;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::OutCubic;
        bool unscaled = false;
        bool hasOwner = false;
        bool dead = false;
        Ref<Behaviour> owner;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
    };
    Entry* Find(std::uint64_t id);

    static TweenRunner* instance_;
    std::vector<std::unique_ptr<Entry>> tweens_;
    std::uint64_t nextId_ = 1;
};

}  // namespace siphon
