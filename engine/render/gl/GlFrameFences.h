#pragma once
// Keeps the driver at most a few frames behind the game. Some drivers (the
// offscreen one, some phone and desktop ones) return from the buffer swap at
// once, so without a bound frames queue in the driver and memory grows with
// every frame. A fence closes each frame; before a new frame is submitted the
// oldest fence is waited on while the queue is full. In a browser page the
// browser paces the frames itself, so there no fences are set.
#include <cstddef>
#include <deque>

typedef struct __GLsync* GLsync;

namespace siphon {

class GlFrameFences {
  public:
    explicit GlFrameFences(std::size_t maxInFlight = 2) : maxInFlight_(maxInFlight) {}
    ~GlFrameFences();
    GlFrameFences(const GlFrameFences&) = delete;
    GlFrameFences& operator=(const GlFrameFences&) = delete;

    /// Before a frame's commands: waits until fewer than the maximum are in flight.
    void BeforeFrame();
    /// After a frame's commands: closes the frame with a fence.
    void AfterFrame();
    /// Waits for every frame in flight (before the context goes away).
    void Drain();

    std::size_t inFlight() const { return fences_.size(); }

  private:
    void WaitOldest();

    std::size_t maxInFlight_;
    std::deque<GLsync> fences_;
};

}  // namespace siphon
