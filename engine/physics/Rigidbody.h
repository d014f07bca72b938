#pragma once
// A simulated body. Gravity and contacts move it and the physics world writes
// its pose into the transform after each step; moving the transform yourself
// teleports it. A kinematic body follows its transform (or MovePosition) and
// pushes dynamic bodies out of its way. Colliders on the object and on
// objects below it (down to the next Rigidbody) make up the body's shape.
// Removing or disabling the component turns those colliders back into static
// ones. Bodies sleep once they have rested for 2 s; forces, velocities and
// moving their transform wake them.
//
// Bodies turn about their transform's origin, whatever the colliders' centres.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsWorld.h"

class btCompoundShape;
class btRigidBody;

namespace siphon {

class Collider;
struct PhysicsNode;

enum class ForceMode : std::uint8_t {
    Force,           ///< N, applied over the coming step
    Acceleration,    ///< m/s², applied over the coming step whatever the mass
    Impulse,         ///< N·s, changes the velocity at once
    VelocityChange,  ///< m/s, added to the velocity at once whatever the mass
};

/// Degrees of freedom a body may not use, in world axes. Combine with |.
enum RigidbodyConstraints : std::uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Behaviour {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    /// kg; values below 1e-4 (or not finite) are logged and raised to 1e-4.
    void SetMass(float mass);
    /// Linear drag in 1/s: the velocity loses about `drag` times itself per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    std::uint32_t constraints() const { return constraints_; }
    void SetConstraints(std::uint32_t constraints);
    void SetFreezeRotation(bool freeze);

    /// m/s. Setting it wakes the body; a value set in FixedUpdate is the one
    /// the coming step starts from.
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    /// rad/s, world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 angularVelocity);

    /// The body's pose in the simulation (the transform's after each step).
    Vec3 position() const;
    Quat rotation() const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// The force in the body's own axes.
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// World axes; Force in N·m, Impulse in N·m·s, Acceleration and VelocityChange in rad/s² and
    /// rad/s.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    /// Moves the body to `position` in the coming step. A kinematic body moves
    /// there with a velocity that pushes what it meets; a dynamic one is put there.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    class MotionState;

    void ApplyMassAndFlags();
    void ApplyDamping(float fixedDt);
    float StepForDamping() const;
    void ApplyGravity(Vec3 gravity);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::uint32_t constraints_ = kConstraintsNone;

    // Bookkeeping of the physics world; untouched by anyone else.
    PhysicsWorld* world_ = nullptr;
    bool registered_ = false;
    bool shapeDirty_ = true;
    bool moved_ = false;    ///< Bullet wrote a new pose in the last step
    bool hasMove_ = false;  ///< MovePosition/MoveRotation waits for the next step
    Vec3 movePosition_{0.0f};
    Quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool movesPosition_ = false;
    bool movesRotation_ = false;
    int listIndex_ = -1;
    std::uint64_t syncedVersion_ = 0;
    std::uint64_t syncedSubtree_ = 0;
    PhysicsNode* node_ = nullptr;
    std::vector<Collider*> colliders_;  ///< solid colliders, in compound order
    std::vector<Collider*> triggers_;
    std::unique_ptr<MotionState> motion_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
};

}  // namespace siphon
