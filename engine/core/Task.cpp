/*
 * Notes in the promise what a suspended task is waiting for, and keeps an exception inside the
 * task that threw it. Each co_await on a wait type goes through an await_transform overload, which
 * sets the wait kind and its fields and then suspends.
 */
#include "engine/core/Task.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace siphon {

void Task::promise_type::unhandled_exception() {
    // A task that throws ends there; the game goes on.
    try {
        // Throws the current exception again so that the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::Error("A frame task stopped with an exception: {}", e.what());
    } catch (...) {
        Log::Error("A frame task stopped with an unknown exception");
    }
    wait = WaitKind::None;
}

std::suspend_always Task::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    readyFrame = Time::frameCount + 1;
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    wakeTime = Time::time + w.seconds;
    // Even a wait of 0 seconds names the next frame as the earliest.
    readyFrame = Time::frameCount + 1;
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    until = std::move(w.predicate);
    readyFrame = Time::frameCount + 1;
    return {};
}

}  // namespace siphon
