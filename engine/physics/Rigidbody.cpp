/*
 * Wraps one Bullet rigid body as a component and turns mass, drag, constraints and forces into
 * Bullet's terms. The Bullet body exists from construction on, so setters work before a world
 * does; enabling hands it to the world and disabling takes it back. Mass, kinematic state and
 * constraints all lead to ApplyMassAndFlags, which derives the inertia, sweep settings and gravity
 * from them. Forces and velocities go straight to the Bullet body, whereas MovePosition and
 * MoveRotation only store a target and ask the world to apply it.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsInternal.h"

namespace siphon {
namespace {

// Bullet takes a mass of zero to mean an immovable body, so SetMass keeps above it.
constexpr float kMinMass = 1e-4f;
// Bullet sends bodies to sleep below these speeds (m/s, rad/s) after 2 s.
constexpr float kSleepLinear = 0.2f;
constexpr float kSleepAngular = 0.25f;

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Bullet's damping is the fraction of speed lost per second; drag as game
/// editors know it divides the speed by (1 + drag * dt) each step.
float ToBulletDamping(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // Bullet multiplies the speed by (1 - damping) to the power dt in each step, and this is the
    // inverse of that. With drag 1 and dt 0.02 the result is 1 - 1.02^-50, about 0.628, and
    // 0.372^0.02 gives back 0.98, which is 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// Bullet's body keeps plain pointers to the motion state and the compound, so both are made first
// and have to outlive it.
Rigidbody::Rigidbody() : motion_(std::make_unique<MotionState>(this)) {
    compound_ = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, motion_.get(), compound_.get(),
                                                  btVector3(0.1f, 0.1f, 0.1f));
    info.m_friction = 0.6f;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    body_ = std::make_unique<btRigidBody>(info);
    // Without this flag Bullet would give the body the world's gravity and override what
    // ApplyGravity sets for useGravity and kinematic bodies.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setUserIndex(kOwnerBody);
    body_->setUserPointer(this);
}

Rigidbody::~Rigidbody() {
    // OnDisable may have removed the body already; the registered flag keeps it from being removed
    // twice.
    if (world_ && registered_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_ && registered_) world_->RemoveBody(this);
}

// Has to run again whenever the mass, the kinematic state, the constraints or the attached shape
// change, since all the values set here are derived from them.
void Rigidbody::ApplyMassAndFlags() {
    btRigidBody& b = *body_;
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (isKinematic_) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass makes the body immovable for forces and contacts, so that only its given pose
        // moves it.
        b.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        b.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = b.getCollisionShape();
        bool empty = shape->isCompound() &&
                     static_cast<const btCompoundShape*>(shape)->getNumChildShapes() == 0;
        if (!empty) shape->calculateLocalInertia(mass_, inertia);
        // Without colliders a body still turns as a small ball would.
        if (empty || !(inertia.length2() > 0.0f))
            inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);
        b.setMassProps(mass_, inertia);
    }
    b.updateInertiaTensor();
    // A small fast body would pass through a thin tile between two steps:
    // when it moves more than its own half size in a step, Bullet sweeps a
    // ball along the way and stops it at the first thing it meets.
    float half = 0.0f;
    const btCollisionShape* shape = b.getCollisionShape();
    // half stays 0 for a kinematic body or one without colliders, and a zero threshold turns
    // Bullet's sweep off.
    bool hasShape =
        !shape->isCompound() || static_cast<const btCompoundShape*>(shape)->getNumChildShapes() > 0;
    if (hasShape && !isKinematic_) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        // The thinnest side decides. A shape with bounds of 1 x 0.2 x 1 gives half = 0.1, so
        // sweeping starts beyond 0.1 m of motion per step with a ball of radius 0.08.
        half = 0.5f * std::min({size.x(), size.y(), size.z()});
    }
    b.setCcdMotionThreshold(half);
    b.setCcdSweptSphereRadius(half * 0.8f);
    // Bullet multiplies motion along each world axis by these factors, so 0 freezes an axis and 1
    // leaves it free.
    auto freeAxis = [&](std::uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
    b.setLinearFactor(btVector3(freeAxis(kFreezePositionX), freeAxis(kFreezePositionY),
                                freeAxis(kFreezePositionZ)));
    b.setAngularFactor(btVector3(freeAxis(kFreezeRotationX), freeAxis(kFreezeRotationY),
                                 freeAxis(kFreezeRotationZ)));
    // Bullet stores gravity as a force already multiplied by the mass, so it is set again once the
    // mass is final.
    if (world_) ApplyGravity(world_->gravity());
}

void Rigidbody::ApplyDamping(float fixedDt) {
    body_->setDamping(ToBulletDamping(drag_, fixedDt), ToBulletDamping(angularDrag_, fixedDt));
}

void Rigidbody::ApplyGravity(Vec3 gravity) {
    body_->setGravity(useGravity_ && !isKinematic_ ? ToBt(gravity) : btVector3(0, 0, 0));
}

void Rigidbody::SetMass(float mass) {
    // Negative and non-finite masses end up at the minimum too.
    if (!std::isfinite(mass) || mass < kMinMass) {
        Log::Warn("Rigidbody on {}: mass {} is too small; using {}", name(), mass, kMinMass);
        mass = kMinMass;
    }
    mass_ = mass;
    ApplyMassAndFlags();
}

void Rigidbody::SetDrag(float drag) {
    // Negative and non-finite drag both count as no drag.
    drag_ = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    ApplyDamping(StepForDamping());
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::isfinite(angularDrag) ? std::max(0.0f, angularDrag) : 0.0f;
    ApplyDamping(StepForDamping());
}

float Rigidbody::StepForDamping() const {
    float worldStep = world_ ? world_->impl_->dampingDt : 0.0f;
    // Until the world has a step length of its own, the configured one stands in; FixedStep
    // converts the drag again when its dt differs from the one on record.
    return worldStep > 0.0f ? worldStep : Time::fixedDeltaTime;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    ApplyGravity(world_ ? world_->gravity() : Physics::kDefaultGravity);
    // A sleeping body is not simulated, so without this it would hang in the air after gravity is
    // switched on.
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (world_ && registered_) {
        world_->BodyChanged(this);
    } else {
        ApplyMassAndFlags();
    }
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    // Bits outside the known freeze flags are dropped.
    constraints_ = constraints & kFreezeAll;
    ApplyMassAndFlags();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

Vec3 Rigidbody::velocity() const {
    return FromBt(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!Finite(v)) {
        Log::Warn("Rigidbody on {}: velocity is not finite; ignored", name());
        return;
    }
    body_->setLinearVelocity(ToBt(v));
    // Stopping a body is no reason to wake it, but a sleeping one would not act on a new speed.
    if (v != Vec3(0.0f)) WakeUp();
}

Vec3 Rigidbody::angularVelocity() const {
    return FromBt(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!Finite(w)) {
        Log::Warn("Rigidbody on {}: angular velocity is not finite; ignored", name());
        return;
    }
    body_->setAngularVelocity(ToBt(w));
    if (w != Vec3(0.0f)) WakeUp();
}

Vec3 Rigidbody::position() const {
    // A registered body answers with the pose in the motion state it shares with Bullet, and any
    // other with its transform.
    return registered_ ? FromBt(motion_->pose.getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
    return registered_ ? FromBt(motion_->pose.getRotation()) : transform().rotation();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Warn("Rigidbody on {}: force is not finite; ignored", name());
        return;
    }
    if (isKinematic_) return;
    btVector3 f = ToBt(force);
    // Force and Acceleration build up until the next step, while the other two change the speed at
    // once. For a value of 10, a mass of 2 and a step of 0.02 s, the gains are 0.1, 0.2, 5 and 10
    // m/s in the order of the cases.
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Setting a velocity bypasses the frozen axes, so the linear factor is applied by
            // hand.
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
    // The force is given in the body's own axes and turned into world space.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Finite(torque)) {
        Log::Warn("Rigidbody on {}: torque is not finite; ignored", name());
        return;
    }
    if (isKinematic_) return;
    btVector3 t = ToBt(torque);
    // Force and Impulse go through the body's inertia; the other two add to the spin directly and
    // so apply the angular factor themselves.
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Over one step an angular acceleration is a velocity change of a * dt.
            body_->setAngularVelocity(body_->getAngularVelocity() +
                                      t * Time::fixedDeltaTime * body_->getAngularFactor());
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::MovePosition(Vec3 position) {
    if (!Finite(position)) {
        Log::Warn("Rigidbody on {}: MovePosition target is not finite; ignored", name());
        return;
    }
    movePosition_ = position;
    movesPosition_ = true;
    // hasMove_ covers position and rotation together, so the body is queued once even when both
    // are set. A further call before the move is applied just replaces the target.
    if (!hasMove_ && world_) world_->RequestMove(this);
    hasMove_ = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
    float len = glm::length(rotation);
    if (!std::isfinite(len) || len < 1e-6f) {
        Log::Warn("Rigidbody on {}: MoveRotation target is not a rotation; ignored", name());
        return;
    }
    // Only unit quaternions are pure rotations, so the length is divided out; one close to zero
    // holds no direction and was refused above.
    moveRotation_ = rotation / len;
    movesRotation_ = true;
    if (!hasMove_ && world_) world_->RequestMove(this);
    hasMove_ = true;
}

void Rigidbody::Sleep() {
    // The speeds are cleared so that the body does not carry on with its old motion when it wakes.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // The argument forces activation, as Bullet would otherwise skip kinematic bodies; it also
    // restarts the countdown to sleep.
    body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace siphon
