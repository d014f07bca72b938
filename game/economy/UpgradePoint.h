#pragma once
// The upgrade station: while the player stands in its trigger volume it shows
// a popup with one row per ability (vacuum power, stack capacity, walking
// speed): the level, the next level's price, a buy button and, when the
// player cannot afford it, a button that grants the level for a rewarded
// video. The level owns the levels; the rows walk the ability table.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Link.h"
#include "game/core/RewardGrants.h"
#include "game/economy/Abilities.h"
#include "game/economy/UpgradeLevel.h"

namespace siphon {

class Button;
class GameObject;
class Text;

/// One ability's row of the popup.
struct UpgradeRow {
    Ref<Button> buy;
    Ref<GameObject> ad;  ///< the video button
    Ref<Text> cost;
    Ref<Text> next;  ///< where a capped row continues
    Ref<Text> level1;
    Ref<Text> level2;  ///< the level on the video button
};

class UpgradePoint : public Behaviour, public IUpgradeAdClear {
  public:
    Ref<GameObject> UIPopUp;
    std::array<UpgradeRow, kAbilityCount> rows;  ///< in Ability order
    Link<IUpgradeLevel> level;                   ///< the station's builder sets it

    // The rows' widgets under their authored names.
    Ref<Button>& SuckerUp = rows[0].buy;
    Ref<Button>& StackUp = rows[1].buy;
    Ref<Button>& SpeedUp = rows[2].buy;
    Ref<GameObject>& SuckerAd = rows[0].ad;
    Ref<GameObject>& StackAd = rows[1].ad;
    Ref<GameObject>& SpeedAd = rows[2].ad;
    Ref<Text>& SuckerCost = rows[0].cost;
    Ref<Text>& StackerCost = rows[1].cost;
    Ref<Text>& SpeedCost = rows[2].cost;
    Ref<Text>& SuckerNext = rows[0].next;
    Ref<Text>& StackerNext = rows[1].next;
    Ref<Text>& SpeedNext = rows[2].next;
    Ref<Text>& SuckerLevel1 = rows[0].level1;
    Ref<Text>& StackerLevel1 = rows[1].level1;
    Ref<Text>& SpeedLevel1 = rows[2].level1;
    Ref<Text>& SuckerLevel2 = rows[0].level2;
    Ref<Text>& StackerLevel2 = rows[1].level2;
    Ref<Text>& SpeedLevel2 = rows[2].level2;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    /// Fills every row from the level: level texts, prices, the buy buttons'
    /// state, video offers and the next-planet notices of capped rows.
    void ShowRows(const IUpgradeLevel& from);
    /// Hides the popup and asks for the "upgradeClosed" interstitial, once per visit.
    void Close();
    /// A buy button: one level, if the row allows it.
    void Buy(Ability ability);
    void UpgradeSucker() { Buy(Ability::Vacuum); }
    void UpgradeStacker() { Buy(Ability::Stack); }
    void UpgradeSpeed() { Buy(Ability::Speed); }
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
