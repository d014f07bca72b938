#pragma once
// The upgrade station: while the player stands in its trigger volume it shows
// a popup with one row per ability (vacuum power, stack capacity, walking
// speed): the level, the next level's price, a buy button and, when the
// player cannot afford it, a button that grants the level for a rewarded
// video. The level state owns the levels and fills the rows (CheckCosts).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/RewardGrants.h"

namespace siphon {

class Button;
class GameObject;
class Text;

class UpgradePoint : public Behaviour, public IUpgradeAdClear {
  public:
    Ref<GameObject> UIPopUp;
    Ref<Button> SuckerUp;
    Ref<Button> StackUp;
    Ref<Button> SpeedUp;
    Ref<GameObject> SuckerAd;
    Ref<GameObject> StackAd;
    Ref<GameObject> SpeedAd;
    Ref<Text> SuckerCost;
    Ref<Text> StackerCost;
    Ref<Text> SpeedCost;
    Ref<Text> SuckerNext;  ///< where a capped row continues
    Ref<Text> StackerNext;
    Ref<Text> SpeedNext;
    Ref<Text> SuckerLevel1;
    Ref<Text> StackerLevel1;
    Ref<Text> SpeedLevel1;
    Ref<Text> SuckerLevel2;
    Ref<Text> StackerLevel2;
    Ref<Text> SpeedLevel2;

    void OnEnable() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    /// Hides the popup and asks for the "upgradeClosed" interstitial, once per visit.
    void Close();
    // Buy buttons.
    void UpgradeSucker();
    void UpgradeStacker();
    void UpgradeSpeed();
    /// Video buttons: 0 vacuum, 1 stack, 2 speed.
    void UpgradeAd(int value);
    /// The video was watched to the end: one video upgrade of the pending row.
    void UpgradeAdClear() override;

    int pendingAdUpgrade() const { return adUpgrade; }

  private:
    int adUpgrade = 0;
    bool playerInside_ = false;
    bool popupOpen_ = false;
};

}  // namespace siphon
