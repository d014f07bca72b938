#pragma once
// The auto-miner's station: a popup of two rows, storage (how many pieces the
// pile holds) and gem production (how often a piece comes). The level state
// stores both levels; each planet caps them. A level's price is the formula's
// value at the level after it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/automation/CappedUpgrade.h"
#include "game/core/GameTuning.h"
#include "game/economy/CoefSet.h"
#include "game/levels/LevelParts.h"

namespace siphon {

class AutoMiner;
class Button;
class GameObject;
class Text;

class AMUpgrader : public Behaviour, public IAutoMinerStation {
  public:
    static constexpr float kFastest = 0.2f;  ///< s, the shortest production interval
    static constexpr float kSlowest = 5.0f;  ///< s, the longest

    Ref<GameObject> UIPopUp;
    Ref<AutoMiner> miner;
    Ref<Button> AMStackUp, AMSpeedUp;
    Ref<Text> AMStackerCost, AMSpeedCost;
    Ref<Text> AMStackerNext, AMSpeedNext;
    Ref<Text> AMStackerLevelText, AMSpeedLevelText;
    int AMStackerLevel = 1, AMSpeedLevel = 1;
    int MaxAMStackerLevel = 0, MaxAMSpeedLevel = 0;

    void CheckValue() override;
    void CheckCosts();
    void UpgradeStacker();
    void UpgradeSpeed();
    void Close();

    int StoragePrice() const;
    int SpeedPrice() const;
    int Storage() const;
    /// The production interval at the current level, kept within kFastest..kSlowest.
    float Interval() const;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

  private:
    void RefreshRow(const CappedUpgrade& row, const std::vector<int>& limits, const Ref<Text>& cost,
                    const Ref<Text>& next);
    void Purchased(const char* type, int price);

    CoefSet AMStackerCosts, AMStackerCount;
    CoefSet AMSpeedCosts, AMSpeedValues;
    FormulaRounding priceRounding_, storageRounding_;  ///< the miner's rows of the ability table
};

}  // namespace siphon
