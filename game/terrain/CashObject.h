#pragma once
// A buried cash object (some are treasure stones): its parts break one by one
// while the vacuum touches it, and when the last one goes, a burst of bills
// flies to the cash counter on screen, each paying one cash. The scene
// builder links it to its level, the wallet and the cash pool.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Link.h"
#include "game/core/Payees.h"
#include "game/core/SavedParts.h"
#include "game/terrain/IDigObject.h"
#include "game/terrain/TerrainLevel.h"

namespace siphon {

class Animation;
class CashPool;
class GameObject;

class CashObject : public Behaviour, public IDigObject, public ISavedCashObject {
  public:
    static constexpr float kBurstRadius = 2.0f;    ///< m, where the bills appear around the object
    static constexpr float kCounterDepth = 25.0f;  ///< m in front of the camera, under the counter
    static constexpr float kPayAt = 0.8f;          ///< flight progress at which a bill pays

    float DigTime = 3.0f;   ///< s of vacuum contact per part
    int CashValue = 5;      ///< bills released, one cash each
    int CollectEffect = 0;  ///< the vacuum's StoneCollect burst played per part
    bool isTreasureStone = false;
    Ref<Animation> anim;                 ///< played at each part break
    std::vector<Ref<GameObject>> Parts;  ///< broken in this order
    Link<ITerrainLevel> level;           ///< for the vacuum's burst and the counter's place
    Link<ICashPayee> payee;              ///< what the bills pay
    Ref<CashPool> pool;                  ///< where the bills come from

    void Activate() override { Active = true; }
    void Deactivate() override { Active = false; }
    bool isCollected() const { return Collecting; }
    int GetState() override { return i; }
    /// A restore: the first `value` parts are gone; all gone means done, without paying again.
    void SetState(int value) override;

    bool active() const { return Active; }
    int billsInFlight() const { return static_cast<int>(gearsList.size()); }

    void Update() override;

  private:
    void StartCollecting();
    Task Collection();
    void RemoveCollider();

    float t = 0.0f;
    int i = 0;
    bool Active = false;
    bool Collecting = false;
    std::vector<Ref<GameObject>> gearsList;  ///< bills in flight
    std::vector<float> fac;                  ///< their flight progress
};

}  // namespace siphon
