#pragma once
// An ore piece: the gem that digging frees and every carrier moves. The piece
// owns its movement; a carrier only names a parent and a local slot, and the
// piece flies there in a frame task of its own. A sold piece pays the
// conveyor it was sold to and goes back to the pool it came from (which also
// gives it the parent of loose pieces); one swallowed by the black hole pays
// the hole and is destroyed.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/Link.h"
#include "game/core/Payees.h"

namespace siphon {

class Collider;
class GemPool;
class Transform;

class Ore : public Behaviour {
  public:
    static constexpr float kSlotFlight = 2.0f;     ///< s, the longest flight into a slot
    static constexpr float kSnapDistance = 0.25f;  ///< m from the slot where a flight snaps
    static constexpr float kApproach = 8.0f;       ///< per s, share of the way covered
    static constexpr float kTurn = 30.0f;          ///< per s, share of the turn covered

    int Cost = 1;            ///< value in units, 1..13; also the pool it belongs to
    bool isStacked = false;  ///< belongs to a stack (carried, flying in, or pulled)
    bool isMined = false;    ///< put down by a machine, not lying free
    Ref<GemPool> pool;       ///< where it goes back after a sale; the pool sets it

    /// The local rotation every flight ends with.
    static Quat StackRotation();
    /// The Cost of the piece a template builds (0 when it builds none), read
    /// from a copy made under a hidden holder, so nothing in it wakes.
    static int CostOf(const Template& piece);

    /// Takes a landed piece into a stack under `st`; false if it is stacked or has not landed.
    bool Stack(Transform* st, Vec3 offset);
    /// A saved stack's piece, put into its slot at once.
    void PlaceInStack(Vec3 offset);
    /// A machine's saved pile, put down at once.
    void PlaceOnGround(Vec3 offset);
    /// A machine's new piece, flown to its spot (the pool already set the parent).
    void Place(Vec3 offset);
    /// A sale: flies to `offset` under `st`, pays `payee` and returns to its pool.
    void Collect(Transform* st, Vec3 offset, Link<ICashConveyor> payee = {});
    /// Pulls a landed piece into the black hole under `center`, which it pays
    /// at the end; false if it has not landed.
    bool BlackHole(Transform* center, Link<IBlackHoleManager> hole = {});
    /// The black hole closed first: the piece drops where it is, still landed.
    void BlackHoleOff();

    bool landed() const { return Active; }
    bool inFlight() const { return isInCo; }
    bool soldOnce() const { return inPool; }

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const Collision& collision) override;

  private:
    Task StackCo(Vec3 offset, bool Die);
    Task BlackHoleCo();
    void StartFlight(Task flight);
    void RemoveBody();
    void AddBody();
    void SetColliderEnabled(bool enabled);
    Collider* GetCol();
    Transform* OresParent() const;

    bool Active = false;
    Coroutine flight_;
    bool isInCo = false;
    bool inPool = false;
    Vec3 coOffset{0.0f};
    Ref<Collider> col;
    bool coDie = false;
    Link<ICashConveyor> payee_;
    Link<IBlackHoleManager> hole_;
    // The template's body settings, so a body added back behaves the same.
    float bodyMass_ = 1.0f;
    float bodyDrag_ = 0.0f;
    float bodyAngularDrag_ = 0.05f;
};

}  // namespace siphon
