#pragma once
// Collision shapes in world space and exact overlap tests between them.
// Triggers and overlap queries use these instead of Bullet's narrowphase,
// whose collision margin rounds box corners: a sphere that touches only a
// tile's corner must still report the tile, and one just past it must not.
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

namespace siphon {

using Mat3 = glm::mat3;

struct Primitive {
    enum class Kind : unsigned char { Sphere, Capsule, Box };
    Kind kind = Kind::Sphere;
    Vec3 center{0.0f};
    Mat3 axes{1.0f};          ///< columns: the shape's x, y and z axes in world space (unit length)
    Vec3 half{0.0f};          ///< box: half size along each axis
    float radius = 0.0f;      ///< sphere and capsule
    float halfHeight = 0.0f;  ///< capsule: half the distance between its two cap centres
    int axis = 1;             ///< capsule: which of `axes` the capsule runs along

    static Primitive Sphere(Vec3 center, float radius);
    static Primitive Box(Vec3 center, const Mat3& axes, Vec3 half);
    static Primitive Capsule(Vec3 center, const Mat3& axes, int axis, float radius,
                             float halfHeight);

    /// Capsule: the two cap centres.
    Vec3 SegmentStart() const { return center - axes[axis] * halfHeight; }
    Vec3 SegmentEnd() const { return center + axes[axis] * halfHeight; }
    Aabb Bounds() const;
};

/// True when the two closed shapes share at least one point (touching counts).
bool Overlaps(const Primitive& a, const Primitive& b);
/// True when the shape and the closed triangle (a, b, c) share a point.
bool OverlapsTriangle(const Primitive& shape, Vec3 a, Vec3 b, Vec3 c);

/// Where the ray from `origin` along the unit `direction` first enters the
/// shape within `maxDistance`: its distance and the outward normal there. A ray
/// that starts inside the shape does not hit it.
bool RayHit(const Primitive& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
            Vec3& normal);

// Building blocks, also used by the ray and mesh code.
Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);
/// Squared distance between the segments [p1, q1] and [p2, q2].
float SegmentSegmentDistanceSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);

}  // namespace siphon
