/*
 * Turns down, move and up events into one phase per touch per frame. BeginFrame has to run ahead
 * of a frame's events: it retires what the last frame showed, steps the survivors and starts
 * queued downs, after which the event handlers change the phases that readers see. What cannot be
 * shown yet waits: an early up as endPending on its record, a repeated down of the same finger in
 * queued_.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace siphon {

// An endPending touch still shows Began although its finger is already up, so lookups by finger
// must pass over it.
bool TouchTracker::Finished(const Record& r) const {
    return r.endPending || r.touch.phase == TouchPhase::Ended ||
           r.touch.phase == TouchPhase::Canceled;
}

TouchTracker::Record* TouchTracker::FindLiveRecord(int fingerId) {
    for (Record& r : touches_)
        if (r.touch.fingerId == fingerId && !Finished(r)) return &r;
    return nullptr;
}

const Touch* TouchTracker::FindLive(int fingerId) const {
    for (const Record& r : touches_)
        if (r.touch.fingerId == fingerId && !Finished(r)) return &r.touch;
    return nullptr;
}

void TouchTracker::BeginFrame() {
    // Erasing comes before stepping: the other way round, a touch turned Ended below would vanish
    // before anyone saw it.
    std::erase_if(touches_, [](const Record& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (Record& r : touches_) {
        r.touch.deltaPosition = Vec2(0.0f);
        if (r.endPending) {
            r.endPending = false;
            r.touch.phase = TouchPhase::Ended;
        } else {
            r.touch.phase = TouchPhase::Stationary;
        }
    }
    std::vector<QueuedDown> queued;
    queued.swap(queued_);
    for (const QueuedDown& q : queued) Begin(q.fingerId, q.position, q.upQueued);
}

void TouchTracker::Begin(int fingerId, Vec2 position, bool endPending) {
    // Touches that ended this frame still sit in touches_ and count towards the limit.
    if (count() >= kMaxTouches) {
        Log::Warn("Input: more than {} touches at once, finger {} ignored", kMaxTouches, fingerId);
        return;
    }
    Record r;
    r.touch.fingerId = fingerId;
    r.touch.position = position;
    r.touch.phase = TouchPhase::Began;
    r.endPending = endPending;
    touches_.push_back(r);
}

void TouchTracker::Down(int fingerId, Vec2 position) {
    if (Record* live = FindLiveRecord(fingerId)) {
        // The platform lost this finger's up event: end the old touch now and
        // start the new one next frame so both phases are seen.
        Log::Debug("Input: finger {} went down twice; ending the first touch", fingerId);
        if (live->touch.phase == TouchPhase::Began)
            live->endPending = true;
        else
            live->touch.phase = TouchPhase::Ended;
        queued_.push_back({fingerId, position, false});
        return;
    }
    // The ended record has to stay visible until the next BeginFrame, so the finger's new touch
    // waits in the queue.
    for (const Record& r : touches_) {
        if (r.touch.fingerId == fingerId) {  // ended earlier this frame
            queued_.push_back({fingerId, position, false});
            return;
        }
    }
    Begin(fingerId, position, false);
}

void TouchTracker::Move(int fingerId, Vec2 position) {
    // A queued down is newer than this finger's records, so it takes the event first. It has not
    // begun yet, so the move just shifts its starting point and leaves no delta.
    for (QueuedDown& q : queued_) {
        if (q.fingerId == fingerId && !q.upQueued) {
            q.position = position;
            return;
        }
    }
    Record* r = FindLiveRecord(fingerId);
    if (!r) {
        Log::Debug("Input: move of finger {} that is not down, ignored", fingerId);
        return;
    }
    // Deltas add up within a frame: moves from x 10 to 14 and on to 15 give 4 + 1 = 5.
    r->touch.deltaPosition += position - r->touch.position;
    r->touch.position = position;
    if (r->touch.phase != TouchPhase::Began) r->touch.phase = TouchPhase::Moved;
}

void TouchTracker::Up(int fingerId, Vec2 position) {
    for (QueuedDown& q : queued_) {
        if (q.fingerId == fingerId && !q.upQueued) {
            q.position = position;
            // This touch will show Began next frame and Ended the frame after.
            q.upQueued = true;
            return;
        }
    }
    Record* r = FindLiveRecord(fingerId);
    if (!r) {
        Log::Debug("Input: up of finger {} that is not down, ignored", fingerId);
        return;
    }
    r->touch.deltaPosition += position - r->touch.position;
    r->touch.position = position;
    if (r->touch.phase == TouchPhase::Began)
        r->endPending = true;
    else
        r->touch.phase = TouchPhase::Ended;
}

void TouchTracker::CancelAll() {
    // Queued downs never showed Began, so they are dropped without a Canceled phase.
    queued_.clear();
    for (Record& r : touches_) {
        if (r.touch.phase == TouchPhase::Ended) continue;
        r.endPending = false;
        r.touch.phase = TouchPhase::Canceled;
    }
}

void TouchTracker::Clear() {
    touches_.clear();
    queued_.clear();
}

}  // namespace siphon
