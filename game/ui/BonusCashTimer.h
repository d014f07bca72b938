#pragma once
// The time left on the cash bonus, counting down in place of the offer
// button. Each frame it hands the time left to the application core, so the
// bonus carries on in the next level; when it runs out the conveyor stops
// paying extra and the offer comes back.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Link.h"
#include "game/ui/CanvasParts.h"

namespace siphon {

class GameObject;
class Text;

class BonusCashTimer : public Behaviour {
  public:
    float timer = 0.0f;              ///< s left
    Ref<GameObject> BonusButton;     ///< the offer, shown again when the time is up
    Ref<Text> timerText;             ///< "4:59"
    Link<ICashBonusConveyor> gears;  ///< pays the extra bills while the time runs

    /// Minutes and two-digit seconds of `seconds` left, never below "0:00".
    static std::string TimerText(float seconds);

    /// Shows the timer and counts down from `seconds`.
    void SetTimer(float seconds);

    void OnEnable() override;

  private:
    Task Countdown(float seconds);
};

}  // namespace siphon
