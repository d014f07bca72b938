#pragma once
// The physics service: one per running app, added by the game at start-up.
// Each fixed step it places colliders that joined or moved, steps Bullet
// once, writes the poses of dynamic bodies into their transforms and then
// reports contacts: trigger exits, enters and stays, then collision enters.
// A collider inside a trigger gets a stay in every step it is inside, the
// step it entered included. Reports go to every enabled behaviour on the
// collider's object and, for a collider of a body's compound, on the body's
// object too; both sides hear of a trigger contact.
//
// Contact callbacks may destroy, deactivate or move objects and add or remove
// colliders; what they change counts from the next step. When a collider
// leaves (disabled, deactivated or destroyed) the triggers it was in, and the
// colliders inside it when it is a trigger, get OnTriggerExit at once, while
// both sides still exist.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace siphon {

class Collider;
class Rigidbody;

/// Counts of the last step, for the developer overlay.
struct PhysicsStats {
    int bodies = 0;           ///< registered Rigidbodies
    int awakeBodies = 0;      ///< of those, not sleeping
    int staticColliders = 0;  ///< solid colliders without a body
    int staticGroups = 0;     ///< Bullet compounds they are batched into
    int triggers = 0;
    int broadphasePairs = 0;   ///< object pairs whose boxes overlap
    int contactManifolds = 0;  ///< Bullet's contact sets, sleeping ones included
    int touchingPairs = 0;     ///< collider pairs in solid contact among the awake ones
    int triggerContacts = 0;   ///< colliders inside triggers
    int triggerTests = 0;      ///< exact trigger overlap tests run
    int collisionEnters = 0;
    double stepMilliseconds = 0.0;
};

class PhysicsWorld : public EngineService {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of the running app, or null before one is added.
    static PhysicsWorld* Instance() { return instance_; }

    const char* ServiceName() const override { return "Physics"; }
    void FixedStep(float dt) override;

    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);
    /// Layers 0..31; other values are logged and ignored.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    const PhysicsStats& stats() const;

    /// Every collider in the world (enabled on an active object), triggers
    /// included. The callback must not add or remove colliders.
    template <class F>
    void ForEachCollider(F&& f) const {
        for (Collider* c : colliders_)
            if (c) f(c);
    }
    std::vector<Collider*> AllColliders() const;

    struct Impl;  ///< Bullet and the bookkeeping; private to engine/physics

  private:
    friend class Collider;
    friend class Rigidbody;

    // Called by the components.
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Forget(Collider* c);
    void ShapeChanged(Collider* c);
    void TriggerChanged(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void BodyChanged(Rigidbody* b);
    void RequestMove(Rigidbody* b);

    static PhysicsWorld* instance_;
    std::vector<Collider*> colliders_;  ///< by slot; null where free
    std::unique_ptr<Impl> impl_;
};

}  // namespace siphon
