#pragma once
// The cash conveyor beside the selling station. Sold units queue up here and
// become cash bills, one per block of `PerBloackCash` units, laid in a pile;
// when the player walks into its pickup zone the bills fly to the cash
// counter and pay. What a pickup pays always adds up to the units sold: every
// bill is worth a full block except one, which carries the newest bill's share
// (`LastCost`). The bills come from the cash pool and pay the wallet, both
// linked by the scene builder.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/GameTuning.h"
#include "game/core/Link.h"
#include "game/core/Payees.h"
#include "game/core/SavedParts.h"
#include "game/ui/CanvasParts.h"

namespace siphon {

class Camera;
class CashPool;
class GameObject;

class Gears : public Behaviour, public ICashConveyor, public ISavedCash, public ICashBonusConveyor {
  public:
    static constexpr int kUnitsPerFrame = 18;      ///< bill making per frame
    static constexpr int kTakeOffsPerFrame = 9;    ///< bills leaving the pile per frame
    static constexpr float kPayAt = 0.6f;          ///< flight progress at which a bill pays
    static constexpr float kCounterDepth = 25.0f;  ///< m in front of the camera
    static constexpr float kBonusShare = GameTuning{}.bonusShare;  ///< the untuned bonus share
    /// A restored pile larger than this is cut (logged): a damaged file must not stall the level.
    static constexpr int kMaxRestoredBills = 20000;

    int PerBloackCash = GameTuning{}.billValue;  ///< units per bill, and what a full bill pays
    Ref<GameObject> SpawnPoint;                  ///< where a new bill appears
    Ref<Camera> cam;                             ///< projects the cash counter into the world
    bool HasBonus = false;                       ///< the cash bonus runs
    Template BonusObj;                           ///< the marker made when bonus units are released
    float bonusShare = kBonusShare;              ///< bonus units per unit sold while the bonus runs
    Link<ICashPayee> payee;                      ///< the wallet the bills pay into
    Ref<CashPool> pool;                          ///< where bills come from and go back to
    Link<ICashFlight> flight;  ///< shows the bills flying into the counter; none: they fly here

    /// Where bill k rests: 3 x 3 per layer, 65 layers a column.
    static Vec3 PileSlot(int k);

    void Spawn(int units) override;
    void SetHasBonus(bool on) override { HasBonus = on; }
    CashData GetCashData() override;
    void LoadCashData(int objects, int lastCost) override;
    void LoadCashData(CashData cd) { LoadCashData(cd.objects, cd.lastCost); }

    int queued() const { return toSapwn; }
    int resting() const { return placed; }
    int onConveyor() const { return static_cast<int>(gearsList.size()); }
    int flying() const { return static_cast<int>(gears2List.size()); }
    int lastCost() const { return LastCost; }
    bool collecting() const { return Collect; }
    float bonus() const { return Bonus; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

  private:
    void MakeBills();
    void ReleaseBonus();
    void PlaceBills();
    void TakeOff();
    void HandOver(GameObject* bill);
    void Fly();
    void Pay();
    Vec3 CounterPoint() const;

    int LastCost = 5;
    std::vector<Ref<GameObject>> gearsList;
    std::vector<float> fac;
    std::vector<Ref<GameObject>> gears2List;
    std::vector<float> fac2;
    int toSapwn = 0;
    int placed = 0;
    bool Collect = false;
    float Bonus = 0.0f;
    bool restored_ = false;  ///< a save set LastCost before the first frame
};

}  // namespace siphon
