// The world's clockwork: scheduled calls and frame tasks, run in scaled
// game time between Update and LateUpdate.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace siphon {

// ---------------------------------------------------------------- scheduled calls

InvokeHandle World::Invoke(Behaviour* owner, std::function<void()> call, float seconds,
                           float repeatRate) {
    std::uint64_t seq = ++callSeq_;
    float due = Time::time + std::max(0.0f, seconds);
    calls_.emplace(std::make_pair(due, seq),
                   ScheduledCall{due, seq, repeatRate, Ref<Behaviour>(owner), owner != nullptr,
                                 std::move(call)});
    return {seq};
}

void World::CancelInvoke(InvokeHandle handle) {
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
        if (it->second.seq == handle.id) {
            calls_.erase(it);
            return;
        }
    }
}

void World::CancelInvokes(Behaviour* owner) {
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->second.hasOwner && it->second.owner == owner) {
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
}

bool World::IsInvoking(const Behaviour* owner) const {
    for (const auto& [key, c] : calls_)
        if (c.hasOwner && c.owner.Get() == owner) return true;
    return false;
}

void World::RunScheduled() {
    if (Time::timeScale <= 0.0f) return;
    // Calls: in order of due time, then of scheduling; calls made now wait for the next frame.
    std::uint64_t lastSeq = callSeq_;
    while (!calls_.empty()) {
        auto it = calls_.begin();
        if (it->first.first > Time::time) break;
        // Skip calls scheduled during this pass (they sort by due time too).
        auto found = calls_.end();
        for (auto jt = calls_.begin(); jt != calls_.end() && jt->first.first <= Time::time; ++jt) {
            if (jt->second.seq <= lastSeq) {
                found = jt;
                break;
            }
        }
        if (found == calls_.end()) break;
        ScheduledCall call = std::move(found->second);
        calls_.erase(found);
        if (call.hasOwner && !call.owner) continue;  // owner destroyed
        if (call.repeatRate > 0.0f) {
            float due = call.due + call.repeatRate;
            std::uint64_t seq = call.seq;  // keeps its place and its handle
            calls_.emplace(
                std::make_pair(due, seq),
                ScheduledCall{due, seq, call.repeatRate, call.owner, call.hasOwner, call.call});
        }
        call.call();
    }

    // Frame tasks: each one that is due resumes once.
    std::uint64_t lastTask = taskSeq_;
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        auto cur = it++;
        if (cur->stopped && !cur->running) {
            FinishTask(cur);
            continue;
        }
        if (cur->id > lastTask || cur->stopped || cur->running) continue;
        if (cur->owner && !cur->owner->gameObject()->activeInHierarchy()) continue;
        auto& p = cur->handle.promise();
        bool ready = Time::frameCount >= p.readyFrame;
        if (ready && p.wait == WaitKind::Seconds) ready = Time::time >= p.wakeTime;
        if (ready && p.wait == WaitKind::Until) ready = p.until && p.until();
        if (!ready) continue;
        Resume(*cur);
        // Stops inside the step only mark tasks, so `it` is still valid here.
        if (cur->stopped || cur->handle.done()) FinishTask(cur);
    }
}

// ---------------------------------------------------------------- frame tasks

Coroutine World::StartCoroutine(Behaviour* owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return {};
    if (owner && !owner->gameObject()->activeInHierarchy()) {
        Log::Warn("Coroutine couldn't be started because {} is inactive", owner->name());
        h.destroy();
        return {};
    }
    tasks_.push_back(RunningTask{++taskSeq_, Ref<Behaviour>(owner), h});
    auto it = std::prev(tasks_.end());
    std::uint64_t id = it->id;
    Resume(*it);
    // Only the new entry can be erased here; passes in progress never point at it.
    if (it->stopped || it->handle.done()) FinishTask(it);
    return {id};
}

void World::Resume(RunningTask& task) {
    task.running = true;
    task.handle.promise().wait = WaitKind::None;
    task.handle.resume();
    task.running = false;
}

void World::FinishTask(std::list<RunningTask>::iterator it) {
    if (it->handle) it->handle.destroy();
    tasks_.erase(it);
}

// A stopped task loses its remaining steps at once (its frame is dropped);
// the list entry goes on the next pass, so passes in progress stay valid.
void World::Stop(RunningTask& task) {
    task.stopped = true;
    if (!task.running && task.handle) {
        task.handle.destroy();
        task.handle = {};
    }
}

void World::StopCoroutine(Coroutine coroutine) {
    for (auto& task : tasks_) {
        if (task.id == coroutine.id) {
            Stop(task);
            return;
        }
    }
}

void World::StopCoroutines(Behaviour* owner) {
    for (auto& task : tasks_)
        if (task.owner == owner && !task.stopped) Stop(task);
}

std::size_t World::RunningCoroutines() const {
    std::size_t n = 0;
    for (const auto& t : tasks_)
        if (!t.stopped) ++n;
    return n;
}

}  // namespace siphon
