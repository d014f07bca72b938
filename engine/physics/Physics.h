#pragma once
// Scene-wide physics settings and queries, as most game code reaches them:
// gravity, the layer collision matrix, ray casts and overlap tests. They go
// to the running PhysicsWorld; without one they log once and do nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace siphon {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the collider's body; null for a static collider
    Vec3 point{0.0f};                ///< m, where the ray met the surface
    Vec3 normal{0.0f};               ///< unit, the surface normal there
    float distance = 0.0f;           ///< m from the ray's origin
    Transform* transform() const;
};

/// Whether a query sees trigger colliders.
enum class QueryTriggers : std::uint8_t { Ignore, Collide };

struct Physics {
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    static constexpr std::uint32_t LayerBit(int layer) {
        return layer >= 0 && layer < 32 ? 1u << layer : 0u;
    }

    /// m/s², (0, -9.81, 0) unless changed.
    static Vec3 gravity();
    static void SetGravity(Vec3 gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// The nearest collider on the layers of `layerMask` that the ray from
    /// `origin` along `direction` meets within `maxDistance` m. Triggers are
    /// not hit unless asked for. A zero direction hits nothing.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                        RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers);

    /// Colliders on the layers of `layerMask` that touch the ball (exact, box
    /// corners included), each once.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                                std::uint32_t layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
};

}  // namespace siphon
