#pragma once
// The selling station. While a carrier stands in its trigger volume, two
// pieces per physics step leave the top of its stack and fly to the collect
// point, where each pays its value into the cash conveyor. The station's
// builder links it to its conveyor and to the player's stack.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Link.h"
#include "game/core/Payees.h"

namespace siphon {

class Animation;
class GameObject;

/// A worker's stack as the station unloads it.
class IWorkerStack {
  public:
    virtual ~IWorkerStack() = default;
    /// The node whose children are the carried pieces.
    virtual Transform* StackAnchor() = 0;
    /// The station took `count` pieces away.
    virtual void RemoveObj(int count) = 0;
};

class DropPoint : public Behaviour {
  public:
    static constexpr int kPassesPerStep = 2;  ///< pieces unloaded per physics step

    Ref<GameObject> CollectPoint;  ///< where sold pieces fly to
    Ref<Animation> anim;           ///< the station working while the player sells
    Ref<Animation> anim2;
    Link<ICashConveyor> conveyor;  ///< where sold pieces pay; the station's builder sets it
    Ref<GameObject> Stacker;       ///< the player's stack anchor; the scene builder sets it

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

  private:
    Transform* PlayerAnchor() const;
    Transform* Target();
    void UnloadPlayer();
    void UnloadWorker(IWorkerStack& worker);
    void PlayAnims(bool play);
};

}  // namespace siphon
