/*
 * Forwards the static Physics calls to the running PhysicsWorld, which is looked up anew on each
 * call. Setters, ray casts and overlap tests warn when there is none, while the two getters
 * quietly return a default. The Raycast overloads all end in the one that takes QueryTriggers, so
 * a change made there reaches every form.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace siphon {
namespace {

PhysicsWorld* WorldOrWarn(const char* what) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    if (!w) {
        // The flag is shared by all callers: one warning appears per run, naming whichever call
        // came first.
        static bool warned = false;
        if (!warned) Log::Warn("Physics.{}: no PhysicsWorld is running; nothing happens", what);
        warned = true;
    }
    return w;
}

}  // namespace

Transform* RaycastHit::transform() const {
    return collider ? &collider->gameObject()->transform() : nullptr;
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Instance();
    return w ? w->gravity() : kDefaultGravity;
}

void Physics::SetGravity(Vec3 g) {
    if (PhysicsWorld* w = WorldOrWarn("SetGravity")) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = WorldOrWarn("IgnoreLayerCollision"))
        w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::Instance();
    // Without a world no pair of layers counts as ignored.
    return w && w->GetIgnoreLayerCollision(a, b);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit, QueryTriggers triggers) {
    // Cleared up front, so that without a world the caller does not find the result of an earlier
    // cast in hit.
    hit = {};
    PhysicsWorld* w = WorldOrWarn("Raycast");
    return w && w->Raycast(Ray{origin, direction}, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    // Leaves triggers at its default, Ignore; code that wants to hit triggers has to call the
    // longer form.
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggers triggers) {
    PhysicsWorld* w = WorldOrWarn("OverlapSphere");
    return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>();
}

}  // namespace siphon
