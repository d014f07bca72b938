#pragma once
// One coin of a coin burst: it leaps out of the burst's point with a random
// sideways and upward speed, spins, and falls under a steady pull. A coin
// with a counter to reach turns at the top of its leap and flies into the
// counter instead, which swells as it lands; one without falls off the
// bottom of the screen. Speeds are in steps of the screen's width / 72, so
// the burst looks the same on every phone.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class CounterRoll;
class RectTransform;

class UICoin : public Behaviour {
  public:
    static constexpr float kDrag = 0.3f;          ///< sideways slow-down per frame
    static constexpr float kPull = 1.5f;          ///< upward slow-down per frame
    static constexpr float kSpinDegrees = 50.0f;  ///< rotation per second at a factor of 1
    static constexpr float kHomeSeconds = 0.45f;  ///< the flight from the leap's top to the counter
    static constexpr float kBelowScreen = -10.0f;  ///< px; a falling coin is gone past this

    Ref<RectTransform> target;  ///< the counter to fly into; none: the coin falls away
    Ref<CounterRoll> counter;   ///< swells when the coin lands

    /// Sets the leap by hand (tests, a scripted burst).
    void Launch(float x, float y);
    float xFactor() const { return xFac; }
    float yFactor() const { return yFac; }
    bool homing() const { return homing_; }

    void OnEnable() override;
    void Update() override;

  private:
    void Fall(float dt);
    void Home(float dt);

    float xFac = 0.0f;
    float yFac = 0.0f;
    float xRot = 0.0f;
    float yRot = 0.0f;
    Vec2 angles_{0.0f};  ///< degrees about x and y, shown as the coin's squash
    float Factor = 15.0f;
    bool homing_ = false;
    float homeTime_ = 0.0f;
    Vec2 homeFrom_{0.0f};
};

}  // namespace siphon
