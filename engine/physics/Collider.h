#pragma once
// The base of the collision shapes: box, sphere, capsule and static mesh.
// A collider joins the physics world while it is enabled on an active
// object and leaves it when it is disabled, deactivated or destroyed.
// Without a Rigidbody on its object or above it, a collider is static: the
// world groups the static colliders that share a parent into one Bullet
// compound (a chunk's thousand tiles cost one broadphase entry), and moving
// a static collider's transform moves it in the world at the next step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Primitive.h"

class btCollisionObject;
class btCollisionShape;

namespace siphon {

class Rigidbody;
struct PhysicsNode;
struct TriggerState;

enum class ColliderType : std::uint8_t { Box, Sphere, Capsule, Mesh };

class Collider : public Behaviour {
  public:
    ~Collider() override;

    ColliderType type() const { return type_; }

    /// A trigger reports OnTriggerEnter, OnTriggerStay (once per physics step)
    /// and OnTriggerExit instead of blocking. Triggers report contacts with
    /// solid colliders when at least one of the two has a Rigidbody (kinematic
    /// counts); two triggers never report each other.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    /// Offset of the shape from the object's origin, in the object's own axes.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);

    /// The body this collider moves with: a Rigidbody on its object or on the
    /// nearest object above it; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// Box around the shape in world space, as its transform places it now.
    Aabb bounds() const;
    /// The shape in world space for exact overlap tests; false for meshes.
    bool WorldPrimitive(Primitive& out) const;
    /// Appends the solid shape in world space as triangles (three indices each,
    /// offset by the vertices already in the list). For each triangle (a, b, c)
    /// the normal cross(b - a, c - a) points out of the shape. Spheres and
    /// capsules come as coarse meshes.
    virtual void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;

    /// Moves on whenever the shape or the trigger flag changes (not the pose: that
    /// is the transform's version). Mirrors of the shape compare it; being enabled
    /// or not only marks the object's subtree as changed.
    std::uint32_t changeCount() const { return changeCount_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    explicit Collider(ColliderType type);

    /// Sizes in world units after the object's scale; meshes report none.
    struct Dims {
        Vec3 half{0.0f};
        float radius = 0.0f;
        float halfHeight = 0.0f;
        int axis = 1;
    };
    virtual Dims ScaledDims(Vec3 scale) const = 0;
    /// The Bullet shape at this world scale; the base builds boxes, spheres and capsules.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale);
    /// A size, centre or radius changed: the world rebuilds the shape before
    /// the next step or query.
    void ShapeChanged();
    /// Takes the collider out of the physics world for good (destructors).
    void LeaveWorld();
    void NoteChanged();

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    friend class Rigidbody;

    enum class Placement : std::uint8_t { None, Static, Body, Trigger, Mesh };

    /// Pose of the shape's origin in world space: the object's pose with the
    /// centre offset applied.
    void ShapePose(Quat& rotation, Vec3& origin) const;
    Primitive PrimitiveAt(const Mat3& axes, Vec3 origin) const;

    ColliderType type_;
    std::uint32_t changeCount_ = 0;
    bool isTrigger_ = false;
    Vec3 center_{0.0f};

    // Bookkeeping of the physics world; untouched by anyone else.
    PhysicsWorld* world_ = nullptr;  ///< set while the world knows this collider
    bool registered_ = false;        ///< in the world (enabled on an active object)
    bool pending_ = false;           ///< waits in the world's queue to be placed
    bool shapeDirty_ = true;
    bool present_ = false;  ///< static: wanted in its group's compound
    Placement placement_ = Placement::None;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    int child_ = -1;               ///< index in the group's compound, or in its queue of additions
    bool queued_ = false;          ///< `child_` indexes the queue of additions
    int insideCount_ = 0;          ///< how many triggers hold this collider right now
    PhysicsNode* node_ = nullptr;  ///< static or watched: the group of its parent
    Rigidbody* body_ = nullptr;
    std::uint64_t syncedVersion_ = 0;
    Vec3 builtScale_{1.0f};
    Dims dims_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  ///< own Bullet object: trigger ghost or mesh
    std::unique_ptr<TriggerState> trigger_;
};

}  // namespace siphon
