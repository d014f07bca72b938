#pragma once
// The countdown before an idle interstitial: a filled ring that empties and
// the seconds left in its middle. Built from the kit's indicator template.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace siphon {

class Image;
class Text;

class IKovoInterOnIdleIndicatorController {
  public:
    virtual ~IKovoInterOnIdleIndicatorController() = default;
    /// `deltaTime` is the time left until the interstitial, `timerDuration`
    /// the countdown's length. True when the time is up (the indicator hides).
    virtual bool UpdateIndicatorAndCheck(float deltaTime, float timerDuration) = 0;
    virtual void HideIndicator() = 0;
};

class KovoInterOnIdleIndicatorController : public Behaviour,
                                           public IKovoInterOnIdleIndicatorController {
  public:
    Ref<Image> filledIndicator;
    Ref<Text> indicatorValue;

    void Start() override { HideIndicator(); }
    bool UpdateIndicatorAndCheck(float deltaTime, float timerDuration) override;
    void HideIndicator() override;
};

/// "Prefabs/KovoInterOnIdleIndicatorPanel": the ring and its label, centred
/// on the object it is put under.
Template MakeIdleIndicatorTemplate();

}  // namespace siphon
