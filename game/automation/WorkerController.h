#pragma once
// The worker station: the popup where the player hires the two workers and
// then enlarges their stacks. A worker's level 1 means not hired; the first
// purchase shows it and every purchase raises its stack's capacity. The level
// state stores the levels; the station copies them, changes them and writes
// them back. Each planet caps the levels as it caps the player's upgrades.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/automation/CappedUpgrade.h"
#include "game/core/GameTuning.h"
#include "game/economy/CoefSet.h"
#include "game/levels/LevelParts.h"

namespace siphon {

class Button;
class GameObject;
class Text;
class Worker;

class WorkerController : public Behaviour, public IWorkerStation {
  public:
    Ref<GameObject> UIPopUp;
    Ref<Worker> Worker1, Worker2;
    Ref<Button> W1Up, W2Up;
    Ref<Text> W1Cost, W2Cost;                  ///< price of the next level
    Ref<Text> W1Text, W2Text;                  ///< the level of the next purchase
    Ref<Text> W1CurText, W2CurText;            ///< the current level
    Ref<Text> W1Next, W2Next;                  ///< where a capped row continues
    Ref<GameObject> W1NextLevel, W2NextLevel;  ///< shown while a row is capped
    int W1Level = 1, W2Level = 1;
    int MaxW1Level = 0, MaxW2Level = 0;

    void CheckValue() override;
    void LevelEnd() override;
    void CheckCosts();
    void UpgradeW1();
    void UpgradeW2();
    void Close();

    int W1Price() const { return Price(W1Costs, W1Level); }
    int W2Price() const { return Price(W2Costs, W2Level); }

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

  private:
    struct Side;
    Side Of(int worker);
    int Price(const CoefSet& costs, int level) const;
    int Capacity(const CoefSet& count, int level) const;
    void Upgrade(int worker);
    void RefreshRow(int worker);

    CoefSet W1Costs, W2Costs;
    CoefSet W1StackerCount, W2StackerCount;
    FormulaRounding priceRounding_, countRounding_;  ///< the workers' rows of the ability table
};

}  // namespace siphon
