/*
 * Checks the camera's conversions between world points, screen points and rays, and how the main
 * camera is chosen. The fixture fixes the screen at 540 by 960, so the centre is (270, 480) and
 * expected pixels can be worked out by hand. A screen point's z carries the distance in front of
 * the camera, which is what lets a point be taken back into the world.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace siphon {
namespace {

class CameraMath : public ::testing::Test {
  protected:
    CameraMath() : oldW_(Screen::width), oldH_(Screen::height) {
        Screen::width = 540;
        Screen::height = 960;
    }
    // Screen is static, so the size found by the constructor is put back for the tests that
    // follow.
    ~CameraMath() override {
        Screen::width = oldW_;
        Screen::height = oldH_;
    }
    Camera* MakeCamera(Vec3 position, Vec3 euler, const char* tag = "Untagged") {
        auto* go = GameObject::Create("Camera");
        go->tag = tag;
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    Application app_;
    int oldW_, oldH_;
};

void ExpectVecNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraMath, PointStraightAheadIsAtScreenCentreWithItsDistance) {
    Camera* cam = MakeCamera({3, 2, -5}, {20, 35, 0});
    Vec3 ahead = cam->transform().position() + cam->transform().forward() * 7.0f;
    ExpectVecNear(cam->WorldToScreenPoint(ahead), {270, 480, 7}, 1e-3f);
}

TEST_F(CameraMath, RightIsRightAndUpIsUpOnScreen) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // Half the screen height, 480 pixels, covers about 5.77 units at this distance, so one unit is
    // about 83 pixels and x lands near 353.
    Vec3 right = cam->WorldToScreenPoint({1, 0, 0});
    Vec3 up = cam->WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(right.x, 270.0f);
    EXPECT_NEAR(right.y, 480.0f, 1e-3f);
    EXPECT_GT(up.y, 480.0f);  // screen y grows upwards from the bottom-left
    EXPECT_NEAR(up.x, 270.0f, 1e-3f);
    // At distance 10 with a 60-degree field of view, half the screen height spans tan(30°)·10.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, std::tan(30.0f * kDeg2Rad) * 10.0f, 0}).y, 960.0f,
                1e-2f);
}

TEST_F(CameraMath, ScreenToWorldAndBackRoundTrips) {
    Camera* cam = MakeCamera({-4, 6, 2}, {40, -120, 10});
    cam->fieldOfView = 45.0f;
    // The last case lies outside the screen on both axes, so neither conversion may clamp to its
    // edges.
    const Vec3 cases[] = {
        {270, 480, 5}, {0, 0, 0.5f}, {540, 960, 30}, {100, 800, 12}, {-50, 1100, 3}};
    for (const Vec3& screen : cases) {
        Vec3 world = cam->ScreenToWorldPoint(screen);
        ExpectVecNear(cam->WorldToScreenPoint(world), screen, 2e-2f);
    }
}

TEST_F(CameraMath, RayStartsOnTheNearPlaneAndPassesThroughTheScreenPoint) {
    Camera* cam = MakeCamera({1, 5, -3}, {30, 10, 0});
    Ray centre = cam->ScreenPointToRay({270, 480});
    ExpectVecNear(centre.direction, cam->transform().forward(), 1e-4f);
    // Along the central ray, distance and depth are the same, so the near plane is exactly
    // nearClipPlane away.
    ExpectVecNear(centre.origin,
                  cam->transform().position() + centre.direction * cam->nearClipPlane, 1e-4f);
    Ray corner = cam->ScreenPointToRay({40, 900});
    // A deeper point under the same pixel must lie on the ray, so the direction to it from the
    // ray's origin has to match the ray's own.
    Vec3 far = cam->ScreenToWorldPoint({40, 900, 20});
    Vec3 toFar = glm::normalize(far - corner.origin);
    ExpectVecNear(toFar, corner.direction, 1e-4f);
}

TEST_F(CameraMath, MainIsTheTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // The choice follows the current state: an inactive object loses its place despite the tag,
    // and a disabled component is passed over too, leaving null when no camera qualifies.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace siphon
