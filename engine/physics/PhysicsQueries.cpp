// Ray casts and overlap tests against the world as the transforms place it.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace siphon {
namespace {

// Bullet needs an end point; rays asked to go on forever stop this far out.
constexpr float kLongestRay = 1.0e5f;

// One NaN or infinite component is enough to make this false. Both queries check their position
// with it before touching Bullet.
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

/// Walks the broadphase along the ray and tests each collider it meets
/// exactly, keeping the nearest hit. Bullet's own ray test reaches box faces
/// only to within its convex-cast tolerance (millimetres).
struct PhysicsWorld::Impl::RayWalker : btBroadphaseRayCallback {
    PhysicsWorld::Impl* impl;
    Vec3 origin, direction;
    btVector3 from, to;
    std::uint32_t mask;
    bool withTriggers;
    // This is the caller's hit. Its distance doubles as the current limit: it starts at the full
    // ray length and does not grow during the walk.
    RaycastHit* best;
    // Scratch storage for rayTestInternal(), kept here so that successive groups reuse one
    // allocation.
    btAlignedObjectArray<const btDbvtNode*> stack;

    RayWalker(PhysicsWorld::Impl* m, Vec3 o, Vec3 d, float length, std::uint32_t layerMask,
              bool triggers, RaycastHit* hit)
        : impl(m), origin(o), direction(d), mask(layerMask), withTriggers(triggers), best(hit) {
        from = ToBt(o);
        to = ToBt(o + d * length);
        for (int i = 0; i < 3; ++i) {
            // A zero component would divide by zero, so a very large number stands in for its
            // inverse. A direction of (0, -0.5, 0.87) gives about (large, -2, 1.15) and signs 0,
            // 1, 0, which tell Bullet which side of a box the ray meets first on each axis. The
            // direction must be a unit vector, because m_lambda_max is compared as a distance.
            m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
        best->distance = length;
    }

    bool Accept(const Collider* c) const {
        return (Physics::LayerBit(c->gameObject()->layer) & mask) &&
               (withTriggers || !c->isTrigger());
    }

    // Tolerates a null collider. The best distance so far goes in as the limit, so with a hit at 5
    // already kept, one at 7 is refused and one at 3 replaces it. A tie goes to the later
    // collider.
    void TestPrimitive(Collider* c, const btTransform& pose) {
        if (!c || !Accept(c)) return;
        Primitive p = c->PrimitiveAt(AxesOf(pose.getBasis()), FromBt(pose.getOrigin()));
        float distance;
        Vec3 normal;
        if (RayHit(p, origin, direction, best->distance, distance, normal) &&
            distance <= best->distance)
            Keep(c, distance, normal);
    }

    // Callers must have checked that the hit is no farther than the kept one, since nothing is
    // compared here. The two distances have to change together, or Bullet would cull against a
    // different limit than the exact tests.
    void Keep(Collider* c, float distance, Vec3 normal) {
        best->collider = c;
        best->distance = distance;
        best->normal = normal;
        m_lambda_max = distance;  // nothing farther matters now
    }

    void TestMesh(Collider* c, const btCollisionObject* o) {
        if (!Accept(c)) return;
        // In the mesh's own frame; the back of a triangle does not stop a ray.
        btTransform toLocal = o->getWorldTransform().inverse();
        // The object's pose only rotates and moves, so lengths in the mesh's frame equal world
        // lengths and a fraction converts straight back to a distance.
        btVector3 a = toLocal * from, b = toLocal * to;
        struct Triangles : btTriangleRaycastCallback {
            using btTriangleRaycastCallback::btTriangleRaycastCallback;
            btVector3 normal;
            bool hit = false;
            // The returned fraction becomes the callback's new m_hitFraction, so later triangles
            // are reported only if they are nearer.
            btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
                hit = true;
                normal = n;
                return fraction;
            }
        } triangles(a, b, btTriangleRaycastCallback::kF_FilterBackfaces);
        float length = (b - a).length();
        // Starting from the best hit so far rules out farther triangles. With a 100 unit ray and a
        // hit kept at 25 this starts at 0.25, and a triangle reported at 0.1 becomes a distance of
        // 10.
        triangles.m_hitFraction = best->distance / length;
        auto* mesh = static_cast<btBvhTriangleMeshShape*>(
            const_cast<btCollisionShape*>(o->getCollisionShape()));
        mesh->performRaycast(&triangles, a, b);
        // The fraction cannot show a miss, because it starts at the earlier hit's value. Only the
        // flag tells the two apart.
        if (!triangles.hit) return;
        Keep(c, triangles.m_hitFraction * length,
             glm::normalize(FromBt(o->getWorldTransform().getBasis() * triangles.normal)));
    }

    // Runs for proxies whose bounds the ray may cross. The user index says what type the user
    // pointer has, so the two must be set consistently or these casts are wrong.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        switch (o->getUserIndex()) {
            case kOwnerGroup: {
                auto* n = static_cast<PhysicsNode*>(o->getUserPointer());
                const btDbvt* tree = n->shape ? n->shape->getDynamicAabbTree() : nullptr;
                // layerBits drops a whole group at once, so it has to cover the layers of the
                // colliders present in it, or rays would miss them.
                if (!tree || !tree->m_root || !(n->layerBits & mask)) break;
                struct Leaves : btDbvt::ICollide {
                    RayWalker* walker;
                    PhysicsNode* n;
                    void Process(const btDbvtNode* leaf) override {
                        // The leaf carries the child's index in the compound, so children must
                        // stay in the same order as the compound's shapes. A forgotten collider
                        // leaves a null here, and an unregistered one may stay in the tree with
                        // present_ false.
                        Collider* c = n->children[static_cast<std::size_t>(leaf->dataAsInt)];
                        if (c && c->present_)
                            walker->TestPrimitive(c, n->shape->getChildTransform(leaf->dataAsInt));
                    }
                } leaves;
                leaves.walker = this;
                leaves.n = n;
                btVector3 zero(0, 0, 0);
                // The world-space ray enters the tree unchanged and child transforms serve as
                // world poses, unlike a body's compound below. The zero extents keep the ray thin.
                // The limit is passed by value, so a hit inside this tree shortens later walks,
                // while best->distance filters the rest of this one.
                tree->rayTestInternal(tree->m_root, from, to, m_rayDirectionInverse, m_signs,
                                      m_lambda_max, zero, zero, stack, leaves);
                break;
            }
            case kOwnerBody: {
                auto* b = static_cast<Rigidbody*>(o->getUserPointer());
                const btTransform& pose = o->getWorldTransform();
                // Without a compound the body has at most one collider to test, and it sits at the
                // body's own pose.
                if (!b->compound_) {
                    if (!b->colliders_.empty()) TestPrimitive(b->colliders_[0], pose);
                    break;
                }
                // Colliders and compound children are paired by index. Taking the smaller count
                // keeps both lookups in range when the lists differ in length.
                int count = std::min(b->compound_->getNumChildShapes(),
                                     static_cast<int>(b->colliders_.size()));
                for (int i = 0; i < count; ++i)
                    TestPrimitive(b->colliders_[static_cast<std::size_t>(i)],
                                  pose * b->compound_->getChildTransform(i));
                break;
            }
            case kOwnerTrigger:
                if (withTriggers)
                    TestPrimitive(static_cast<Collider*>(o->getUserPointer()),
                                  o->getWorldTransform());
                break;
            case kOwnerMesh:
                TestMesh(static_cast<Collider*>(o->getUserPointer()), o);
                break;
            default:
                break;
        }
        return true;
    }
};

// On a miss or unusable input the hit is left in its default state and the result is false.
bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
    hit = {};
    float length = glm::length(ray.direction);
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. An infinite distance passes and is cut to kLongestRay below.
    if (!Finite(ray.origin) || !std::isfinite(length) || length < 1e-12f || !(maxDistance > 0.0f))
        return false;
    // Distances are in world units whatever the direction's length: (0, 0, 2) with a maximum of 10
    // reaches 10 units, not 20.
    Vec3 direction = ray.direction / length;
    float distance = std::min(maxDistance, kLongestRay);
    impl_->Prepare();
    Impl::RayWalker walker(impl_.get(), ray.origin, direction, distance, layerMask,
                           triggers == QueryTriggers::Collide, &hit);
    impl_->broadphase.rayTest(walker.from, walker.to, walker);
    if (!hit.collider) {
        // The walker stored the ray length in hit.distance, so a miss has to clear it again.
        hit = {};
        return false;
    }
    hit.rigidbody = Impl::BodyOf(hit.collider);
    hit.point = ray.origin + direction * hit.distance;
    return true;
}

// Invalid input gives an empty list. A radius of zero is accepted and goes through the same tests.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) return out;
    Impl& m = *impl_;
    m.Prepare();
    Primitive p = Primitive::Sphere(center, radius);
    Aabb box = p.Bounds();
    // Only collects candidates whose bounds touch the sphere's box; the exact tests run after the
    // broadphase walk has ended.
    struct Objects : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> list;
        bool process(const btBroadphaseProxy* proxy) override {
            list.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } objects;
    m.broadphase.aabbTest(ToBt(box.min), ToBt(box.max), objects);
    bool withTriggers = triggers == QueryTriggers::Collide;
    auto accept = [&](const Collider* c) {
        return (Physics::LayerBit(c->gameObject()->layer) & layerMask) &&
               (withTriggers || !c->isTrigger());
    };
    auto emit = [&](Collider* c) { out.push_back(c); };
    int tests = 0;
    for (const btCollisionObject* o : objects.list) m.TestObject(p, box, o, accept, emit, tests);
    return out;
}

}  // namespace siphon
