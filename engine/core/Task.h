#pragma once
// Frame tasks: C++20 coroutines owned by a component.
//
//   Task Cleaner() {
//       while (true) { Sweep(); co_await WaitForSeconds(0.05f); }
//   }
//   StartCoroutine(Cleaner());
//
// The first step runs inside StartCoroutine; each co_await then waits for the
// next frame, for seconds of scaled game time, or for a condition.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/StdCompat.h"

namespace siphon {

/// Resume on the next frame.
struct NextFrame {};
/// Resume once this many seconds of scaled time have passed.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
/// Resume on the first frame where the condition holds (checked once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

enum class WaitKind { None, NextFrame, Seconds, Until };

class Task {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float wakeTime = 0.0f;
        std::int64_t readyFrame = 0;
        std::function<bool()> until;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

/// A running frame task, as returned by StartCoroutine.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace siphon
