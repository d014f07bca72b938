#pragma once
// The physics world's private parts, shared by its source files. Game code
// never includes this.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace siphon {

/// Removes one pointer from a small list, if it is there.
template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

inline btVector3 ToBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(Quat q, Vec3 p) {
    return btTransform(ToBt(q), ToBt(p));
}
inline Mat3 AxesOf(const btMatrix3x3& m) {
    // Columns of the basis are the shape's axes in world space.
    return Mat3(FromBt(m.getColumn(0)), FromBt(m.getColumn(1)), FromBt(m.getColumn(2)));
}

/// What a btCollisionObject stands for; kept in its user index, with the
/// owner in its user pointer.
enum OwnerKind : int { kOwnerGroup = 1, kOwnerBody = 2, kOwnerTrigger = 3, kOwnerMesh = 4 };

/// A compound of static colliders whose bounds come straight from its tree,
/// so removing or moving a child never walks all the others.
class GroupShape : public btCompoundShape {
  public:
    GroupShape() : btCompoundShape(true, 0) {}
    void FitToTree();
};

/// The colliders and bodies whose transforms hang directly under one parent
/// (or, for root objects, the object itself). The parent's subtree version
/// tells at a glance whether any of them moved. Its static solid colliders
/// form one Bullet compound in world space.
struct PhysicsNode {
    Transform* key = nullptr;
    Ref<GameObject> keyObject;
    std::uint64_t seen = 0;  ///< key's subtree version when last synced
    int listIndex = -1;

    std::unique_ptr<GroupShape> shape;
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    std::vector<Collider*> children;  ///< compound order; null: destroyed, shape kept until flush
    std::vector<Collider*> adds;      ///< waiting to join the compound
    int present = 0;                  ///< children and adds that want to be in the world
    int absent = 0;                   ///< children out of the world but kept in the compound
    int dead = 0;
    std::uint32_t layerBits = 0;

    std::vector<Collider*> watched;  ///< triggers without a body, meshes
    std::vector<Rigidbody*> bodies;

    bool dirty = false;  ///< queued for the next flush
    bool boundsDirty = false;
    bool membersChanged = false;
    bool hasWake = false;
    btVector3 wakeMin, wakeMax;  ///< where bodies must wake: a child moved or left

    bool Empty() const {
        return children.empty() && adds.empty() && watched.empty() && bodies.empty();
    }
};

struct TriggerState {
    std::vector<btCollisionObject*> candidates;  ///< broadphase overlaps, kept by the pair callback
    std::vector<std::uint64_t> inside;           ///< keys of the colliders inside, sorted
    std::vector<std::uint64_t> scratch;
    int listIndex = -1;
};

/// Hands Bullet's new poses of awake bodies to the world after each step.
class Rigidbody::MotionState : public btMotionState {
  public:
    explicit MotionState(Rigidbody* owner) : owner(owner) { pose.setIdentity(); }
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform& t) override;

    Rigidbody* owner;
    btTransform pose;
};

struct PhysicsWorld::Impl {
    using Placement = Collider::Placement;
    explicit Impl(PhysicsWorld* owner);
    ~Impl();

    // ---- Bullet plumbing
    /// Keeps, per pair of Bullet objects, the contact manifolds made for it:
    /// compound pairs hide theirs deep inside their child algorithms.
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* config, Impl* impl)
            : btCollisionDispatcher(config), impl(impl) {}
        btPersistentManifold* getNewManifold(const btCollisionObject* b0,
                                             const btCollisionObject* b1) override;
        void releaseManifold(btPersistentManifold* manifold) override;
        Impl* impl;
    };
    struct PairFilter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };
    /// Sees every pair the broadphase adds or drops: keeps the triggers'
    /// candidate lists and forgets solid contacts of pairs that part.
    struct PairCallback : btOverlappingPairCallback {
        Impl* impl = nullptr;
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
        void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                    btDispatcher* dispatcher) override;
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
    };
    /// Bullet's world, minus the step's cheapest waste: it integrates sleeping
    /// bodies too (to a standstill), which with hundreds of resting gems is
    /// a third of the step.
    struct DynamicsWorld : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void predictUnconstraintMotion(btScalar timeStep) override;
    };
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

    PhysicsWorld* self;
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;
    PairFilter filter;
    PairCallback pairCallback;
    btShapePairCallback previousChildCallback = nullptr;
    btShapePairCallback previousChildChildCallback = nullptr;

    // ---- settings
    Vec3 gravity = Physics::kDefaultGravity;
    std::uint32_t collidesWith[32];

    // ---- registry
    std::vector<std::uint32_t> generations;  ///< by slot
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t KeyOf(const Collider* c) const {
        return (std::uint64_t(c->slot_) << 32) | c->generation_;
    }
    Collider* Lookup(std::uint64_t key) const;
    void AssignSlot(Collider* c);
    void ReleaseSlot(Collider* c);

    std::unordered_map<const Transform*, std::unique_ptr<PhysicsNode>> nodes;
    std::vector<PhysicsNode*> nodeList;
    std::vector<Ref<Collider>> pending;
    std::vector<PhysicsNode*> dirtyNodes;
    std::vector<Ref<Rigidbody>> dirtyBodies;
    std::vector<std::unique_ptr<btCollisionShape>> graveyard;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> triggers;  ///< registered triggers, placed or waiting to be
    std::vector<Rigidbody*> moved;    ///< bodies Bullet moved in this step
    std::vector<Ref<Rigidbody>> moveRequests;
    bool bodyTriggerMoved = false;
    bool shuttingDown = false;
    bool refilter = false;
    float dampingDt = 0.0f;  ///< the step the bodies' damping was converted for

    // ---- placement (PhysicsPlacement.cpp)
    static Transform* GroupKeyOf(Transform& t) { return t.parent() ? t.parent() : &t; }
    static Rigidbody* FindBody(const Collider* c);
    PhysicsNode* NodeFor(Transform* key);
    void MarkPending(Collider* c);
    void MarkNodeDirty(PhysicsNode* n);
    void MarkBodyDirty(Rigidbody* b);
    /// Brings Bullet up to date with the scene: placements, then poses.
    void Prepare();
    void Flush();
    void Resolve(Collider* c);
    void Leave(Collider* c);
    void RebuildShape(Collider* c);
    void FlushNode(PhysicsNode* n);
    void RemoveChild(PhysicsNode* n, int index);
    void DestroyNode(PhysicsNode* n);
    void AddWake(PhysicsNode* n, const btVector3& min, const btVector3& max);
    void WakeBodiesIn(const btVector3& min, const btVector3& max);
    void RebuildBody(Rigidbody* b);
    void AddOwnObject(Collider* c, int kind);
    void RemoveOwnObject(Collider* c);
    void Enter(Collider* c, Collider::Placement want, Rigidbody* body, Transform* key);
    void AddChild(PhysicsNode* n, Collider* c);
    void AddToTriggerList(Collider* c);
    void RemoveFromTriggerList(Collider* c);
    void UpdateBodyChildren(Rigidbody* b);
    void Sync();
    void SyncStatic(PhysicsNode* n, Collider* c);
    void SyncOwn(Collider* c);
    void SyncBody(Rigidbody* b);
    void ApplyMoves();
    void WriteBack();
    void PlaceOwnObject(Collider* c);
    static btTransform ShapeTransform(const Collider* c);
    void RefilterAll();

    // ---- contacts (PhysicsContacts.cpp)
    /// One report for both sides. A step's reports name colliders by their
    /// registration (which lapses when a collider leaves during the reports);
    /// the exits of a leaving collider hold handles instead.
    struct Event {
        enum class Type : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
        Type type;
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint64_t keyA = 0, keyB = 0;  ///< 0: checked through the handles below
        Ref<Collider> refA, refB;
        GameObject* bodyA = nullptr;  ///< the body's object when it differs from the collider's
        GameObject* bodyB = nullptr;
        Vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
    };
    bool StillValid(const Event& e) const {
        if (e.keyA) return Lookup(e.keyA) == e.a && Lookup(e.keyB) == e.b;
        return e.refA.Get() == e.a && e.refB.Get() == e.b;
    }
    struct TouchKey {
        std::uint64_t a, b;
        bool operator==(const TouchKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& p) const {
            auto x = reinterpret_cast<std::uintptr_t>(p.first);
            auto y = reinterpret_cast<std::uintptr_t>(p.second);
            return std::size_t(x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull + (x << 6)));
        }
    };
    using ObjectPair = std::pair<const void*, const void*>;
    struct PairRecord {
        std::vector<btPersistentManifold*> manifolds;
        std::vector<TouchKey> touching;  ///< collider pairs in solid contact at the last look
    };
    std::unordered_map<ObjectPair, PairRecord, PairHash> records;
    std::unordered_map<const btPersistentManifold*, ObjectPair> manifoldPairs;
    std::vector<Event> exitEvents, enterEvents, stayEvents, collisionEvents;
    std::uint64_t releases = 0;  ///< colliders taken out of the world so far
    struct TouchScratch {
        TouchKey key;
        Collider* a;
        Collider* b;
        Vec3 point, normal, relativeVelocity;
    };
    std::vector<TouchScratch> touchScratch;
    btAlignedObjectArray<const btDbvtNode*> treeStack;

    static Collider* ColliderOf(const btCollisionObject* object, int index);
    static bool Registered(const Collider* c) { return c->registered_; }
    static Rigidbody* BodyOf(const Collider* c) { return c->body_; }
    static ObjectPair PairOf(const void* a, const void* b) {
        return a < b ? std::pair(a, b) : std::pair(b, a);
    }
    bool LayersCollide(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && (collidesWith[a] >> b & 1u);
    }
    bool LayerBitsCollide(std::uint32_t a, std::uint32_t b) const;
    std::uint32_t LayerBitsOf(const btCollisionObject* o) const;
    bool SolidPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    void GatherTouches(btBroadphasePair& pair);
    void ProcessTriggers();
    void DeliverStep();
    void TestTrigger(Collider* t);
    void ExitAllFor(Collider* c, std::vector<Event>& out);
    void Deliver(std::vector<Event>& list);
    void DeliverOne(const Event& e);
    Event MakeEvent(Event::Type type, Collider* a, Collider* b, bool checkKeys) const;

    // ---- exact overlap of one primitive with what one Bullet object holds
    /// Calls `emit(collider)` for each collider of `object` that `accept`s and
    /// that the primitive touches, counting the exact tests in `tests`. `box`
    /// is the primitive's bounds.
    template <class Accept, class Emit>
    void TestObject(const Primitive& p, const Aabb& box, const btCollisionObject* object,
                    Accept&& accept, Emit&& emit, int& tests);
    bool TouchesMesh(const Primitive& p, const Collider* mesh);
    struct RayWalker;

    PhysicsStats stats;
    int triggerTests = 0;
    int touchingPairs = 0;
    int collisionEnters = 0;
};

template <class Accept, class Emit>
void PhysicsWorld::Impl::TestObject(const Primitive& p, const Aabb& box,
                                    const btCollisionObject* object, Accept&& accept, Emit&& emit,
                                    int& tests) {
    auto test = [&](Collider* c, const btTransform& pose) {
        if (!c || !accept(c)) return;
        ++tests;
        if (Overlaps(p, c->PrimitiveAt(AxesOf(pose.getBasis()), FromBt(pose.getOrigin())))) emit(c);
    };
    switch (object->getUserIndex()) {
        case kOwnerGroup: {
            auto* n = static_cast<PhysicsNode*>(object->getUserPointer());
            const btDbvt* tree = n->shape ? n->shape->getDynamicAabbTree() : nullptr;
            if (!tree || !tree->m_root) return;
            struct Leaves : btDbvt::ICollide {
                PhysicsNode* n;
                decltype(test)* f;
                void Process(const btDbvtNode* leaf) override {
                    Collider* c = n->children[static_cast<std::size_t>(leaf->dataAsInt)];
                    if (c && c->present_) (*f)(c, n->shape->getChildTransform(leaf->dataAsInt));
                }
            } leaves;
            leaves.n = n;
            leaves.f = &test;
            tree->collideTVNoStackAlloc(tree->m_root,
                                        btDbvtVolume::FromMM(ToBt(box.min), ToBt(box.max)),
                                        treeStack, leaves);
            return;
        }
        case kOwnerBody: {
            auto* b = static_cast<Rigidbody*>(object->getUserPointer());
            const btTransform& pose = object->getWorldTransform();
            if (!b->compound_) {
                if (!b->colliders_.empty()) test(b->colliders_[0], pose);
                return;
            }
            int count =
                std::min(b->compound_->getNumChildShapes(), static_cast<int>(b->colliders_.size()));
            for (int i = 0; i < count; ++i)
                test(b->colliders_[static_cast<std::size_t>(i)],
                     pose * b->compound_->getChildTransform(i));
            return;
        }
        case kOwnerTrigger:
            test(static_cast<Collider*>(object->getUserPointer()), object->getWorldTransform());
            return;
        case kOwnerMesh: {
            auto* c = static_cast<Collider*>(object->getUserPointer());
            if (!accept(c)) return;
            ++tests;
            if (TouchesMesh(p, c)) emit(c);
            return;
        }
        default:
            return;
    }
}

}  // namespace siphon
