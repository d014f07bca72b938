#pragma once
// The cash-bonus offer: for a video, five minutes during which the selling
// conveyor pays extra bills. A bonus still running from the previous level
// carries on at once, with its timer in the button's place.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Link.h"
#include "game/core/RewardGrants.h"
#include "game/ui/CanvasParts.h"

namespace siphon {

class BonusCashTimer;

class BonusCashButton : public Behaviour, public IUseClear {
  public:
    static constexpr float kBonusSeconds = 300.0f;

    Ref<BonusCashTimer> timer;
    Link<ICashBonusConveyor> gears;

    void Start() override;
    void OnEnable() override;
    /// The offer: a video at "cashBonus".
    void Use();
    void UseClear() override;

  private:
    void Run(float seconds);

    bool started_ = false;
};

}  // namespace siphon
