/*
 * Builds spheres, capsules and boxes in world space and answers three questions about them: do two
 * overlap, does one touch a triangle, and where does a ray enter one. Each public query switches
 * on the shape's kind and hands over to a routine for that case. Round shapes are reduced to a
 * centre or a segment whose squared distance is compared with a squared radius, while box pairs
 * and box-triangle pairs use separating axes. Tests against a box mostly move the other shape into
 * the box's frame first, which relies on its axes being perpendicular and of unit length.
 * Comparisons are closed, so touching shapes overlap.
 */
#include "engine/physics/Primitive.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace siphon {
namespace {

float LengthSq(Vec3 v) {
    return glm::dot(v, v);
}

/// Squared distance from `p` to the box, zero inside it.
float PointBoxDistanceSq(Vec3 p, const Primitive& box) {
    // The transpose of a rotation is its inverse, so this gives the point in the box's own axes
    // without inverting a matrix.
    Vec3 local = glm::transpose(box.axes) * (p - box.center);
    // An axis on which the point lies within the box adds nothing. For half sizes of 1 and a local
    // point (3, 0, 2) this leaves (2, 0, 1), a squared distance of 5.
    Vec3 outside = glm::max(glm::abs(local) - box.half, Vec3(0.0f));
    return LengthSq(outside);
}

/// Minimum of a convex function on [0, 1] by golden-section search. The
/// distance from a point moving along a segment to a convex shape is convex
/// in the segment parameter, so this finds the segment's true distance.
template <class F>
float MinimiseConvex(F&& f) {
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    // The golden ratio lets one of the two samples serve again in the next pass, so each pass
    // calls f just once.
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    // Each pass keeps about 0.618 of the interval; after 48 of them its width is near 1e-10, finer
    // than a float can resolve around 1.
    for (int i = 0; i < 48; ++i) {
        // For a convex f the minimum cannot lie beyond the larger sample, so that end is cut off.
        // On a tie it lies between the samples, a stretch that either branch keeps.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = f(x2);
        }
    }
    // The search samples inside the interval, so the two ends are tried separately for a minimum
    // that sits on one of them.
    return std::min({f1, f2, f(0.0f), f(1.0f)});
}

/// Does the segment [a, b], given in the box's own frame, pass through the box?
bool SegmentHitsLocalBox(Vec3 a, Vec3 b, Vec3 half) {
    Vec3 d = b - a;
    // The part of the segment still inside is kept as [t0, t1] and cut by one pair of faces at a
    // time. From x = -3 to x = 3 with a half size of 1, the x faces leave [1/3, 2/3]; an empty
    // range means a miss.
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // A segment that runs along this pair of faces never crosses them, and dividing by its
        // near-zero step would blow up. It is either between them all the way or outside.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(a[i]) > half[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float ta = (-half[i] - a[i]) * inv, tb = (half[i] - a[i]) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

bool SphereBox(const Primitive& s, const Primitive& box) {
    return PointBoxDistanceSq(s.center, box) <= s.radius * s.radius;
}

bool CapsuleBox(const Primitive& c, const Primitive& box) {
    // Rotating and shifting keep lengths, so the capsule's radius holds in the box's frame as
    // well.
    Mat3 toLocal = glm::transpose(box.axes);
    Vec3 a = toLocal * (c.SegmentStart() - box.center);
    Vec3 b = toLocal * (c.SegmentEnd() - box.center);
    // A core segment that passes through the box overlaps it whatever the radius, which also
    // spares the search below.
    if (SegmentHitsLocalBox(a, b, box.half)) return true;
    float r2 = c.radius * c.radius;
    auto f = [&](float t) {
        Vec3 p = a + (b - a) * t;
        return LengthSq(glm::max(glm::abs(p) - box.half, Vec3(0.0f)));
    };
    // The ends are cheap to test and often settle the matter before the iterative search is
    // needed.
    if (f(0.0f) <= r2 || f(1.0f) <= r2) return true;
    return MinimiseConvex(f) <= r2;
}

// Separating-axis test for two oriented boxes (Ericson, Real-Time Collision
// Detection 4.4.1). The small epsilon keeps near-parallel edge axes from
// reporting a false gap; it errs towards overlap by about a micrometre.
bool BoxBox(const Primitive& a, const Primitive& b) {
    constexpr float kEps = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Entry (i, j) is the cosine between axis i of a and axis j of b. The projections
            // below need only this table, the half sizes and the centre offset t in a's frame.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kEps;
        }
    Vec3 d = b.center - a.center;
    float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const Vec3& ha = a.half;
    const Vec3& hb = b.half;
    // The face normals of a. For two aligned cubes of half size 1 whose centres are 2 apart along
    // x, the offset 2 is compared with just over 1 + 1, so touching cubes overlap.
    for (int i = 0; i < 3; ++i) {
        float ra = ha[i];
        float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) > ra + rb) return false;
    }
    // The face normals of b; the offset is turned into b's frame through the columns of r.
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        float rb = hb[j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    // The nine cross products of an edge of a with an edge of b, which catch boxes that pass edge
    // to edge with no face normal between them. The axes are not normalised: both sides of the
    // comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

// Separating-axis test of a triangle against a box centred at the origin with
// its axes along x, y and z (Akenine-Moeller).
bool TriangleLocalBox(Vec3 v0, Vec3 v1, Vec3 v2, Vec3 h) {
    // On the box's own axes the triangle's projection is simply its extent in each coordinate.
    for (int i = 0; i < 3; ++i) {
        float lo = std::min({v0[i], v1[i], v2[i]}), hi = std::max({v0[i], v1[i], v2[i]});
        if (lo > h[i] || hi < -h[i]) return false;
    }
    Vec3 e[3] = {v1 - v0, v2 - v1, v0 - v2};
    // The normal keeps its length, since planeDist and planeRadius both grow with it. A triangle
    // with no area gives a zero normal, which separates nothing and leaves the answer to the other
    // axes.
    Vec3 n = glm::cross(e[0], e[1]);
    float planeDist = glm::dot(n, v0);
    float planeRadius = h.x * std::abs(n.x) + h.y * std::abs(n.y) + h.z * std::abs(n.z);
    if (std::abs(planeDist) > planeRadius) return false;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            Vec3 unit(0.0f);
            unit[i] = 1.0f;
            Vec3 axis = glm::cross(unit, e[k]);
            // An edge parallel to this box axis, or one of no length, gives no usable direction.
            if (LengthSq(axis) < 1e-20f) continue;
            float p0 = glm::dot(v0, axis), p1 = glm::dot(v1, axis), p2 = glm::dot(v2, axis);
            float rad = h.x * std::abs(axis.x) + h.y * std::abs(axis.y) + h.z * std::abs(axis.z);
            if (std::min({p0, p1, p2}) > rad || std::max({p0, p1, p2}) < -rad) return false;
        }
    }
    return true;
}

}  // namespace

Primitive Primitive::Sphere(Vec3 center, float radius) {
    Primitive p;
    p.kind = Kind::Sphere;
    p.center = center;
    p.radius = radius;
    return p;
}

Primitive Primitive::Box(Vec3 center, const Mat3& axes, Vec3 half) {
    Primitive p;
    p.kind = Kind::Box;
    p.center = center;
    p.axes = axes;
    p.half = half;
    return p;
}

Primitive Primitive::Capsule(Vec3 center, const Mat3& axes, int axis, float radius,
                             float halfHeight) {
    Primitive p;
    p.kind = Kind::Capsule;
    p.center = center;
    p.axes = axes;
    // The value indexes the columns of axes in SegmentStart and SegmentEnd, so it must stay within
    // 0..2.
    p.axis = std::clamp(axis, 0, 2);
    p.radius = radius;
    p.halfHeight = halfHeight;
    return p;
}

Aabb Primitive::Bounds() const {
    switch (kind) {
        case Kind::Sphere:
            return {center - Vec3(radius), center + Vec3(radius)};
        case Kind::Capsule: {
            Vec3 a = SegmentStart(), b = SegmentEnd();
            return {glm::min(a, b) - Vec3(radius), glm::max(a, b) + Vec3(radius)};
        }
        case Kind::Box: {
            // Each world axis collects what the three half sizes contribute to it. A box with half
            // sizes (2, 1, 1) turned 45 degrees about z reaches 0.707 * 2 + 0.707 * 1, about 2.12,
            // along x and still 1 along z.
            Vec3 e = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y +
                     glm::abs(axes[2]) * half.z;
            return {center - e, center + e};
        }
    }
    return {center, center};
}

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = LengthSq(ab);
    // A segment of no length is a point; returning it avoids a division by zero.
    if (len2 <= 0.0f) return a;
    // The clamp keeps the result between the ends. For a at x = 0, b at x = 4 and p above x = 5, t
    // is 20 / 16 = 1.25 and becomes 1, so the answer is b.
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Ericson, Real-Time Collision Detection 5.1.5.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // The point is sorted into a region of the triangle: first the corners, then the edges, and
    // the inside when none of those matched. The later formulas lean on the earlier returns, so
    // the order matters.
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    Vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    // vc, vb and va are the unscaled weights of c, b and a. One that is not positive means that p
    // projects onto or beyond the edge opposite that corner.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // d1 - d3 equals the squared length of ab, so v is the fraction of the way from a to b.
        float v = d1 / (d1 - d3);
        return a + ab * v;
    }
    Vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        float w = d2 / (d2 - d6);
        return a + ac * w;
    }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        // d4 - d3 and d5 - d6 are the projections of p onto edge bc, measured from b and from c;
        // their sum is the squared length of bc.
        float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return b + (c - b) * w;
    }
    float denom = va + vb + vc;
    if (std::abs(denom) < 1e-30f) return a;  // a degenerate triangle
    float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

// Ericson, Real-Time Collision Detection 5.1.9.
float SegmentSegmentDistanceSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    constexpr float kEps = 1e-12f;
    // s runs along the first segment and t along the second, both from 0 to 1.
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = LengthSq(d1), e = LengthSq(d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    // Both segments are points, so the distance between their starts is the answer; the branches
    // after this handle one point or none.
    if (a <= kEps && e <= kEps) return LengthSq(r);
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t is fitted to
            // it.
            s = denom != 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best t for the chosen s. If it falls outside the second segment it is pinned to
            // that end and s is worked out anew for it, because the old s belonged to a point that
            // does not exist.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return LengthSq((p1 + d1 * s) - (p2 + d2 * t));
}

bool Overlaps(const Primitive& a, const Primitive& b) {
    using K = Primitive::Kind;
    if (a.kind > b.kind) return Overlaps(b, a);  // sphere < capsule < box
    float rr = a.radius + b.radius;
    // After the swap a's kind never comes after b's, so a capsule meets only capsules and boxes
    // here, and a box only boxes. Reordering Kind would break this.
    switch (a.kind) {
        case K::Sphere:
            if (b.kind == K::Sphere) return LengthSq(a.center - b.center) <= rr * rr;
            if (b.kind == K::Capsule) {
                Vec3 q = ClosestPointOnSegment(a.center, b.SegmentStart(), b.SegmentEnd());
                return LengthSq(a.center - q) <= rr * rr;
            }
            return SphereBox(a, b);
        case K::Capsule:
            if (b.kind == K::Capsule)
                return SegmentSegmentDistanceSq(a.SegmentStart(), a.SegmentEnd(), b.SegmentStart(),
                                                b.SegmentEnd()) <= rr * rr;
            return CapsuleBox(a, b);
        case K::Box:
            return BoxBox(a, b);
    }
    return false;
}

namespace {

// Nearest entry of the ray into a ball, for rays that start outside it.
bool RaySphere(Vec3 centre, float radius, Vec3 origin, Vec3 dir, float& t) {
    Vec3 m = origin - centre;
    // With a unit direction, the points on the ball solve t * t + 2 * b * t + c = 0, where b is
    // negative when the ray heads towards the centre.
    float b = glm::dot(m, dir), c = LengthSq(m) - radius * radius;
    if (c <= 0.0f || b > 0.0f) return false;  // starts inside, or points away
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    // The smaller root is the entry. From 5 away, aimed at a ball of radius 1: b = -5, c = 24,
    // disc = 1 and t = 4.
    t = -b - std::sqrt(disc);
    return true;
}

// Intersects the ray with the three pairs of faces in the box's frame. The last pair to be entered
// gives the distance and the face that was hit, provided the ray has not left another pair by
// then.
bool RayBox(const Primitive& box, Vec3 origin, Vec3 dir, float maxDistance, float& distance,
            Vec3& normal) {
    Mat3 toLocal = glm::transpose(box.axes);
    Vec3 o = toLocal * (origin - box.center), d = toLocal * dir;
    if (glm::all(glm::lessThanEqual(glm::abs(o), box.half))) return false;  // starts inside
    float tEnter = -1e30f, tExit = 1e30f;
    int enterAxis = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > box.half[i]) return false;
            continue;
        }
        float t0 = (-box.half[i] - o[i]) / d[i], t1 = (box.half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    // A negative entry means that the box lies behind the origin.
    if (tEnter < 0.0f || tEnter > maxDistance) return false;
    distance = tEnter;
    Vec3 n(0.0f);
    // The face that was entered looks back against the ray: a ray going along +x enters through
    // the -x face.
    n[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    normal = box.axes * n;
    return true;
}

bool RayCapsule(const Primitive& cap, Vec3 origin, Vec3 dir, float maxDistance, float& distance,
                Vec3& normal) {
    Vec3 p0 = cap.SegmentStart(), p1 = cap.SegmentEnd();
    float r = cap.radius;
    if (LengthSq(origin - ClosestPointOnSegment(origin, p0, p1)) <= r * r) return false;
    float best = 1e30f;
    Vec3 bestNormal(0.0f);
    Vec3 axis = cap.axes[cap.axis];
    float length = 2.0f * cap.halfHeight;
    // The side: the ray against the infinite cylinder, kept where it lies between the caps.
    Vec3 m = origin - p0;
    // Dropping the parts along the axis turns the side into a circle in a plane, and the ray into
    // a line in that plane.
    Vec3 mPerp = m - axis * glm::dot(m, axis), dPerp = dir - axis * glm::dot(dir, axis);
    float a = LengthSq(dPerp), b = glm::dot(mPerp, dPerp), c = LengthSq(mPerp) - r * r;
    // A ray along the axis has no motion in that plane and can enter only through a cap, which the
    // loop below handles.
    if (a > 1e-12f && b * b - a * c >= 0.0f) {
        float t = (-b - std::sqrt(b * b - a * c)) / a;
        float along = glm::dot(m, axis) + t * glm::dot(dir, axis);
        if (t >= 0.0f && along >= 0.0f && along <= length) {
            best = t;
            bestNormal = (mPerp + dPerp * t) / r;
        }
    }
    // Whole balls stand in for the caps. A ray that would cross a flat end of the cylinder has met
    // the ball there earlier, so the nearest hit is the true entry.
    for (Vec3 end : {p0, p1}) {
        float t;
        if (RaySphere(end, r, origin, dir, t) && t < best) {
            best = t;
            bestNormal = (origin + dir * t - end) / r;
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    normal = glm::normalize(bestNormal);
    return true;
}

}  // namespace

// distance and normal are written only when the result is true, so a caller's earlier best hit
// survives a miss.
bool RayHit(const Primitive& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
            Vec3& normal) {
    switch (shape.kind) {
        case Primitive::Kind::Sphere: {
            float t;
            if (!RaySphere(shape.center, shape.radius, origin, direction, t) || t > maxDistance)
                return false;
            distance = t;
            normal = glm::normalize(origin + direction * t - shape.center);
            return true;
        }
        case Primitive::Kind::Capsule:
            return RayCapsule(shape, origin, direction, maxDistance, distance, normal);
        case Primitive::Kind::Box:
            return RayBox(shape, origin, direction, maxDistance, distance, normal);
    }
    return false;
}

bool OverlapsTriangle(const Primitive& shape, Vec3 a, Vec3 b, Vec3 c) {
    switch (shape.kind) {
        case Primitive::Kind::Sphere: {
            Vec3 q = ClosestPointOnTriangle(shape.center, a, b, c);
            return LengthSq(shape.center - q) <= shape.radius * shape.radius;
        }
        case Primitive::Kind::Capsule: {
            Vec3 s0 = shape.SegmentStart(), s1 = shape.SegmentEnd();
            float r2 = shape.radius * shape.radius;
            // The triangle is convex, so this distance along the capsule's core is convex in t, as
            // MinimiseConvex requires.
            auto f = [&](float t) {
                Vec3 p = s0 + (s1 - s0) * t;
                return LengthSq(p - ClosestPointOnTriangle(p, a, b, c));
            };
            if (f(0.0f) <= r2 || f(1.0f) <= r2) return true;
            return MinimiseConvex(f) <= r2;
        }
        case Primitive::Kind::Box: {
            // TriangleLocalBox expects the box at the origin with its axes along x, y and z, so
            // the corners are moved into its frame.
            Mat3 toLocal = glm::transpose(shape.axes);
            return TriangleLocalBox(toLocal * (a - shape.center), toLocal * (b - shape.center),
                                    toLocal * (c - shape.center), shape.half);
        }
    }
    return false;
}

}  // namespace siphon
