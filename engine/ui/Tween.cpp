/*
 * Runs timed value changes from one shared list. Tween::Start adds an entry to the current runner,
 * and Advance moves the entries on and calls their callbacks. A TweenHandle holds just an id and
 * looks its entry up on each call, so calls on a tween that has ended find nothing and do nothing.
 * Ending a tween only marks it dead; Advance erases the marked entries after its loop, so
 * callbacks may start or kill tweens while it runs.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace siphon {

TweenRunner* TweenRunner::instance_ = nullptr;

TweenRunner::TweenRunner() {
    instance_ = this;
}

TweenRunner::~TweenRunner() {
    // A newer runner may have taken the slot, and must keep it.
    if (instance_ == this) instance_ = nullptr;
}

TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) {
    for (auto& e : tweens_)
        if (e->id == id && !e->dead) return e.get();
    return nullptr;
}

void TweenRunner::Advance() {
    // Tweens started by callbacks below wait for the next frame.
    std::size_t count = tweens_.size();
    // Indexed because a callback may add a tween and reallocate the list; e stays valid, since
    // each entry is held by its own pointer.
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = tweens_[i].get();
        if (e->dead) continue;
        // hasOwner tells an owner that has gone from one never set. Such a tween stops without a
        // last apply or onComplete.
        if (e->hasOwner && !e->owner) {
            e->dead = true;
            continue;
        }
        float dt = e->unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
        if (e->delay > 0.0f) {
            e->delay -= dt;
            if (e->delay > 0.0f) continue;
            // The part of the frame beyond the delay counts as running time: a delay of 0.010 and
            // a frame of 0.016 leave 0.006.
            dt = -e->delay;
            e->delay = 0.0f;
        }
        e->elapsed += dt;
        // Frame times add up with rounding: a hair short of the end counts as the end.
        constexpr float kEndSlack = 1e-5f;
        // A zero duration takes the first branch, so it is never divided by.
        float t = e->elapsed + kEndSlack >= e->duration ? 1.0f : e->elapsed / e->duration;
        e->apply(t >= 1.0f ? 1.0f : Evaluate(e->ease, t));
        // The apply call may have killed this tween, in which case onComplete is not called.
        if (t >= 1.0f && !e->dead) {
            // Marked before the callback, so its handle already reports the tween as not running
            // there.
            e->dead = true;
            if (e->onComplete) e->onComplete();
        }
    }
    std::erase_if(tweens_, [](const auto& e) { return e->dead; });
}

TweenHandle Tween::Start(float duration, Ease ease, std::function<void(float)> apply) {
    if (!std::isfinite(duration) || duration < 0.0f) {
        Log::Warn("Tween: duration {} is not a time; the tween ends at once", duration);
        duration = 0.0f;
    }
    TweenRunner* runner = TweenRunner::Instance();
    if (!runner) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            Log::Error("Tween: no TweenRunner service; tweens jump to their end");
        }
        apply(1.0f);
        // A finished handle makes a later OnComplete call its callback at once, so chained steps
        // still run.
        return TweenHandle::Finished();
    }
    auto entry = std::make_unique<TweenRunner::Entry>();
    entry->id = runner->nextId_++;
    entry->duration = duration;
    entry->ease = ease;
    entry->apply = std::move(apply);
    // The id is read before the move below empties entry.
    TweenHandle handle(entry->id);
    runner->tweens_.push_back(std::move(entry));
    return handle;
}

TweenHandle Tween::To(float from, float to, float duration, std::function<void(float)> onUpdate,
                      Ease ease) {
    return To<float>(from, to, duration, std::move(onUpdate), ease);
}

void Tween::KillAll(const Behaviour* owner) {
    TweenRunner* runner = TweenRunner::Instance();
    if (!runner || !owner) return;
    // Killed tweens stay at their last applied value, and onComplete does not run.
    for (auto& e : runner->tweens_)
        if (e->hasOwner && e->owner.Get() == owner) e->dead = true;
}

int Tween::runningCount() {
    TweenRunner* runner = TweenRunner::Instance();
    if (!runner) return 0;
    // Dead entries linger until Advance erases them, so they are left out of the count.
    return static_cast<int>(std::count_if(runner->tweens_.begin(), runner->tweens_.end(),
                                          [](const auto& e) { return !e->dead; }));
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (finished_) {
        if (callback) callback();
    } else if (auto* runner = TweenRunner::Instance()) {
        if (auto* e = runner->Find(id_)) e->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetOwner(Behaviour* owner) {
    if (auto* runner = TweenRunner::Instance()) {
        if (auto* e = runner->Find(id_)) {
            e->owner = owner;
            e->hasOwner = owner != nullptr;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto* runner = TweenRunner::Instance())
        if (auto* e = runner->Find(id_)) e->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // A delay set while the tween runs holds it where it stands until the time has passed.
    if (auto* runner = TweenRunner::Instance())
        if (auto* e = runner->Find(id_)) e->delay = std::isfinite(seconds) ? seconds : 0.0f;
    return *this;
}

bool TweenHandle::IsRunning() const {
    auto* runner = TweenRunner::Instance();
    return runner && runner->Find(id_) != nullptr;
}

void TweenHandle::Kill() {
    if (auto* runner = TweenRunner::Instance())
        if (auto* e = runner->Find(id_)) e->dead = true;
}

}  // namespace siphon
