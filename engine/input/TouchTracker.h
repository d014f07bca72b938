#pragma once
// Keeps the touches of one source (the fingers, or the mouse acting as a
// finger) and steps their phases from frame to frame. A finger that goes down
// and up between two frames still shows Began for one frame and Ended on the
// next, so a quick tap is never lost.
#include <vector>

#include "engine/input/Touch.h"

namespace siphon {

class TouchTracker {
  public:
    static constexpr int kMaxTouches = 16;

    /// Start of a frame: drops finished touches, Began/Moved become
    /// Stationary, deferred ends and queued downs take effect.
    void BeginFrame();
    void Down(int fingerId, Vec2 position);
    void Move(int fingerId, Vec2 position);
    void Up(int fingerId, Vec2 position);
    /// Every live touch ends as Canceled this frame (focus lost, window closed).
    void CancelAll();
    void Clear();

    int count() const { return static_cast<int>(touches_.size()); }
    const Touch& at(int index) const { return touches_[index].touch; }
    /// The touch of this finger that is still down, or nullptr.
    const Touch* FindLive(int fingerId) const;

  private:
    struct Record {
        Touch touch;
        bool endPending = false;  ///< went up in the frame it began
    };
    struct QueuedDown {
        int fingerId;
        Vec2 position;
        bool upQueued;
    };
    Record* FindLiveRecord(int fingerId);
    bool Finished(const Record& r) const;
    void Begin(int fingerId, Vec2 position, bool endPending);

    std::vector<Record> touches_;
    std::vector<QueuedDown> queued_;
};

}  // namespace siphon
