// Ray casts and overlap tests against the world as the transforms place it.
#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace siphon {
namespace {

// Bullet needs an end point; rays asked to go on forever stop this far out.
constexpr float kLongestRay = 1.0e5f;

struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* impl;
    std::uint32_t mask;
    bool withTriggers;
    Collider* best = nullptr;
    btVector3 normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kOwnerTrigger && !withTriggers) return false;
        return (impl->LayerBitsOf(o) & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c =
            PhysicsWorld::Impl::ColliderOf(o, o->getCollisionShape()->isCompound() ? index : -1);
        // Groups mix layers; each child answers for its own.
        if (!c || !PhysicsWorld::Impl::Registered(c) ||
            !(Physics::LayerBit(c->gameObject()->layer) & mask) ||
            (c->isTrigger() && !withTriggers) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = o;
        best = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
    hit = {};
    float length = glm::length(ray.direction);
    if (!Finite(ray.origin) || !std::isfinite(length) || length < 1e-12f || !(maxDistance > 0.0f))
        return false;
    Vec3 direction = ray.direction / length;
    float distance = std::min(maxDistance, kLongestRay);
    impl_->Flush();
    RayCallback cb;
    cb.impl = impl_.get();
    cb.mask = layerMask;
    cb.withTriggers = triggers == QueryTriggers::Collide;
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + direction * distance);
    impl_->world.rayTest(from, to, cb);
    if (!cb.best) return false;
    hit.collider = cb.best;
    hit.rigidbody = Impl::BodyOf(cb.best);
    hit.distance = cb.m_closestHitFraction * distance;
    hit.point = ray.origin + direction * hit.distance;
    hit.normal = glm::normalize(FromBt(cb.normal));
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) return out;
    Impl& m = *impl_;
    m.Flush();
    Primitive p = Primitive::Sphere(center, radius);
    Aabb box = p.Bounds();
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
    for (const btCollisionObject* o : objects.list) m.TestObject(p, box, o, accept, emit);
    return out;
}

}  // namespace siphon
