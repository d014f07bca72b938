#pragma once
// A counter that is seen to earn: a gain rolls the number up to the new
// amount, pops a "+N" beside it that adds up the gains of one burst of
// payments, and swells the counter for a moment. A spend, and the first
// amount the level shows, are written at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Text;

class CounterRoll : public Behaviour {
  public:
    float rollSeconds = 0.6f;   ///< s a gain takes to roll in
    float popSeconds = 1.0f;    ///< s the "+N" shows after the last gain
    float popRise = 60.0f;      ///< canvas units the "+N" drifts up (negative: down) over its time
    float swell = 0.15f;        ///< scale added by a pulse
    float swellSeconds = 0.3f;  ///< s a pulse takes to settle
    Ref<Text> label;            ///< the amount
    Ref<Text> pop;              ///< the "+N", built hidden

    /// The amount the counter is to show.
    void Show(int value);
    /// Swells the counter (a payment landing).
    void Pulse();

    int target() const { return target_; }
    /// The amount the label shows now.
    int shown() const;
    /// What the "+N" says: the gains of the current burst.
    int popAmount() const { return popAmount_; }
    bool rolling() const { return shown_ != target_; }

    void Update() override;

  private:
    void Write();
    void ShowPop(int gain);

    double shown_ = 0.0;
    int target_ = 0;
    bool known_ = false;
    double rate_ = 0.0;  ///< units per second of the current roll
    int popAmount_ = 0;
    float popAge_ = 0.0f;
    float swell_ = 0.0f;
    Vec2 popHome_{0.0f};
    bool popHomeKnown_ = false;
};

}  // namespace siphon
