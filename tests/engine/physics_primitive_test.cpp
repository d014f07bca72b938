/*
 * Checks the geometry tests on bare shapes, with no physics world or game objects: overlap of two
 * primitives, overlap of a primitive with a triangle, and bounds. The two overlap tests are
 * tables, in which a row holds a name, its shapes and the expected answer, and one loop runs the
 * rows. Many rows come in pairs that lie a hair either side of contact, so a test that pads or
 * rounds the shapes gets one of the two wrong. Exact touching counts as overlap.
 */
#include <gtest/gtest.h>

#include "engine/physics/Primitive.h"

namespace siphon {
namespace {

// The one-number constructor of a glm matrix fills only the diagonal, so this is the identity
// rotation, not a matrix of ones.
const Mat3 kUpright(1.0f);

// Takes Euler angles in degrees and gives the rotation matrix the primitives expect. Turning a
// unit cube by (35.26439, 0, 45) stands it on a corner, so another corner lies straight above the
// centre at 0.866.
Mat3 Turned(Vec3 degrees) {
    return glm::mat3_cast(EulerToQuat(degrees));
}

// One row of the pair table. The answer must hold for both orders of a and b, so a row never
// depends on which shape comes first.
struct OverlapCase {
    const char* name;
    Primitive a, b;
    bool overlaps;
};

// A unit cube at the origin: its corner (0.5, 0.5, 0.5) lies 0.866 from the centre.
const Primitive kCube = Primitive::Box(Vec3(0.0f), kUpright, Vec3(0.5f));
// A point just off the corner along the diagonal, and a radius a hair short or long.
const Vec3 kPastCorner = Vec3(0.5f) + glm::normalize(Vec3(1.0f)) * 0.3f;

// The numbers follow from the shapes' reach. The turned box has a corner at height 0.866 and the
// sphere's centre is 0.1 above it, so a radius of 0.1001 just reaches. A box turned 45 degrees
// about y reaches 0.7071 along x and the upright one 0.5, so they part at 1.2071: 0.4999 in the
// row still touches and 0.5002 does not.
TEST(PhysicsPrimitives, OverlapIsExactAtCornersEdgesAndFaces) {
    const OverlapCase cases[] = {
        {"sphere reaches the corner", Primitive::Sphere(kPastCorner, 0.3001f), kCube, true},
        {"sphere stops short of the corner", Primitive::Sphere(kPastCorner, 0.2999f), kCube, false},
        // Beside the corner but inside the face planes' reach: a rounded-margin
        // test would already call this a touch.
        {"sphere near the corner, outside",
         Primitive::Sphere(Vec3(0.5f) + glm::normalize(Vec3(1.0f)) * 0.02f, 0.019f), kCube, false},
        {"sphere touching a face", Primitive::Sphere({1.5f, 0, 0}, 1.0f), kCube, true},
        {"sphere past a face", Primitive::Sphere({1.5f, 0, 0}, 0.999f), kCube, false},
        {"sphere inside", Primitive::Sphere({0.1f, 0, 0}, 0.05f), kCube, true},
        {"sphere against a turned box's corner",
         Primitive::Sphere({0.0f, 0.5f * std::sqrt(3.0f) + 0.1f, 0.0f}, 0.1001f),
         Primitive::Box(Vec3(0.0f), Turned({35.26439f, 0, 45}), Vec3(0.5f)), true},
        {"spheres touching", Primitive::Sphere({0, 0, 0}, 1.0f), Primitive::Sphere({2, 0, 0}, 1.0f),
         true},
        {"spheres apart", Primitive::Sphere({0, 0, 0}, 1.0f),
         Primitive::Sphere({2.001f, 0, 0}, 1.0f), false},
        {"boxes edge to edge, turned", Primitive::Box({0, 0, 0}, Turned({0, 45, 0}), Vec3(0.5f)),
         Primitive::Box({0.5f * std::sqrt(2.0f) + 0.4999f, 0, 0}, kUpright, Vec3(0.5f)), true},
        {"boxes apart, turned", Primitive::Box({0, 0, 0}, Turned({0, 45, 0}), Vec3(0.5f)),
         Primitive::Box({0.5f * std::sqrt(2.0f) + 0.5002f, 0, 0}, kUpright, Vec3(0.5f)), false},
        // Two edges crossing at right angles, 1.414 apart at contact: only the
        // axis across both edges separates them at 1.5; the face axes would
        // not until 1.915.
        {"boxes with crossed edges apart",
         Primitive::Box({0, 0, 0}, Turned({0, 0, 45}), Vec3(0.5f)),
         Primitive::Box({0, 1.5f, 0}, Turned({45, 0, 0}), Vec3(0.5f)), false},
        {"boxes with crossed edges touching",
         Primitive::Box({0, 0, 0}, Turned({0, 0, 45}), Vec3(0.5f)),
         Primitive::Box({0, 1.4f, 0}, Turned({45, 0, 0}), Vec3(0.5f)), true},
        {"capsule along a box edge", Primitive::Capsule({1.0f, 0.5f, 0}, kUpright, 2, 0.5f, 3.0f),
         kCube, true},
        {"capsule past a box corner",
         Primitive::Capsule(Vec3(0.5f) + glm::normalize(Vec3(1, 1, 0)) * 0.6f, kUpright, 2, 0.59f,
                            5.0f),
         kCube, false},
        {"capsule through a box", Primitive::Capsule({0, 0, 0}, kUpright, 0, 0.01f, 5.0f), kCube,
         true},
        {"capsules crossing", Primitive::Capsule({0, 0, 0}, kUpright, 0, 0.1f, 2.0f),
         Primitive::Capsule({0, 0.19f, 0}, kUpright, 2, 0.1f, 2.0f), true},
        {"capsules crossing apart", Primitive::Capsule({0, 0, 0}, kUpright, 0, 0.1f, 2.0f),
         Primitive::Capsule({0, 0.21f, 0}, kUpright, 2, 0.1f, 2.0f), false},
        {"sphere at a capsule's cap", Primitive::Sphere({0, 2.5f, 0}, 0.5f),
         Primitive::Capsule({0, 0, 0}, kUpright, 1, 1.0f, 1.0f), true},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.name;
        // Pairs of different kinds may be handled by different code in each order, so the swapped
        // call must agree with the first.
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
    }
}

TEST(PhysicsPrimitives, TriangleOverlapIsExact) {
    // The triangle lies flat in the plane y = 0, so a shape's height above the face is simply its
    // y.
    const Vec3 a{-1, 0, -1}, b{1, 0, -1}, c{0, 0, 1};
    struct Case {
        const char* name;
        Primitive p;
        bool overlaps;
    };
    // The corner rows put the sphere 0.3 away in both x and z, which is 0.4243 from the corner: a
    // radius of 0.42 misses and 0.43 hits. The turned box reaches 0.8536 downwards, so it cuts the
    // face from a height of 0.75 and clears it from 0.9. The standing capsule is 0.25 from the
    // edge with a radius of 0.2.
    const Case cases[] = {
        {"sphere resting on the face", Primitive::Sphere({0, 0.5f, 0}, 0.5f), true},
        {"sphere above the face", Primitive::Sphere({0, 0.501f, 0}, 0.5f), false},
        {"sphere off the corner", Primitive::Sphere({-1.3f, 0, -1.3f}, 0.42f), false},
        {"sphere at the corner", Primitive::Sphere({-1.3f, 0, -1.3f}, 0.43f), true},
        {"box pierced by the triangle", Primitive::Box({0, 0, 0}, kUpright, Vec3(0.1f)), true},
        {"box above, turned", Primitive::Box({0, 0.75f, 0}, Turned({45, 0, 45}), Vec3(0.5f)), true},
        {"box clear above", Primitive::Box({0, 0.9f, 0}, Turned({45, 0, 45}), Vec3(0.5f)), false},
        {"capsule lying on the face", Primitive::Capsule({0, 0.2f, 0}, kUpright, 0, 0.2f, 1.0f),
         true},
        {"capsule standing beside the edge",
         Primitive::Capsule({0, 0, -1.25f}, kUpright, 1, 0.2f, 1.0f), false},
        {"capsule through the face", Primitive::Capsule({0, 0, 0}, kUpright, 1, 0.01f, 1.0f), true},
    };
    for (const Case& t : cases) EXPECT_EQ(OverlapsTriangle(t.p, a, b, c), t.overlaps) << t.name;
}

TEST(PhysicsPrimitives, BoundsHoldTurnedShapes) {
    Primitive box = Primitive::Box({1, 2, 3}, Turned({0, 45, 0}), {0.5f, 0.5f, 0.5f});
    Aabb b = box.Bounds();
    // Turned 45 degrees about y, the box's half width along x grows from 0.5 to 0.7071, while its
    // height stays 2 + 0.5.
    EXPECT_NEAR(b.max.x - 1.0f, 0.5f * std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.max.y, 2.5f, 1e-5f);
    // The last argument is half the length of the capsule's straight part, without the caps: along
    // its axis it reaches 2.0 + 0.5, and across it only the radius.
    Aabb cap = Primitive::Capsule({0, 0, 0}, kUpright, 0, 0.5f, 2.0f).Bounds();
    EXPECT_NEAR(cap.min.x, -2.5f, 1e-6f);
    EXPECT_NEAR(cap.max.z, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace siphon
