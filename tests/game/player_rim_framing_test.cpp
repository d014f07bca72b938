// The follow camera over planet 1 with the shipped tuning: wherever the
// player stands at the rim, the rim's wall and whatever lies beyond it (the
// planet's outside, the sky) take less than half of the view, and the player
// stays on screen, clear of the counters. Worked out from the camera's rays,
// not from pixels. (A camera that follows all the way to the rim shows 60 %
// wall and sky at the far rim.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "content/models/PlayerRig.h"
#include "content/models/PlayerTuning.h"
#include "content/planets/PlanetData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCtrl.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon {
namespace {

// The cap: a sphere's top inside the rim; the rim's top from its mesh.
struct Cap {
    float radius = 0.0f;     ///< m, the sphere
    float rimInner = 0.0f;   ///< m from the axis to the wall's inner face
    float rimOuter = 0.0f;   ///< m to its outer face
    float rimTopLow = 0.0f;  ///< m, the lowest point of the rim's top

    float SoilY(float fromAxis) const {
        return std::sqrt(std::max(0.0f, radius * radius - fromAxis * fromAxis));
    }
    /// True when the ray ends on the soil inside the rim; false when it meets
    /// the wall, the planet outside or nothing (the sky).
    bool SeesPlayArea(Vec3 from, Vec3 dir) const {
        for (float t = 0.0f; t < 120.0f; t += 0.03f) {
            const Vec3 q = from + dir * t;
            const float r = glm::length(Vec2(q.x, q.z));
            if (r < rimInner && q.y <= SoilY(r)) return true;
            // The wall (counted at its lowest top, so no view over a dip is missed),
            // and beyond it the planet's outside below the rim's top.
            if (r >= rimInner && q.y <= std::max(rimTopLow, r < rimOuter ? 0.0f : SoilY(r)))
                return false;
        }
        return false;
    }
};

class RimFraming : public ::testing::Test {
  protected:
    void SetUp() override {
        SetPlanetDataFolder(std::filesystem::path(SIPHON_BINARY).parent_path() / "planets");
        ASSERT_TRUE(LoadPlanetData(1, planet));
        SetPlanetDataFolder({});
        ASSERT_GE(planet.rim.vertices.size(), 16u);
        const Vec3 inner = planet.rim.vertices[0], outer = planet.rim.vertices[2];
        cap.radius = planet.radius;
        cap.rimInner = glm::length(Vec2(inner.x, inner.z));
        cap.rimOuter = glm::length(Vec2(outer.x, outer.z));
        cap.rimTopLow = 1e9f;
        for (std::size_t i = 1; i < planet.rim.vertices.size(); i += 4)
            cap.rimTopLow = std::min(cap.rimTopLow, planet.rim.vertices[i].y);
        app.AddService(std::make_unique<PhysicsWorld>());
    }

    /// Builds the rig at the cap's top, walks the body to `feet` at 5 m/s,
    /// lets the camera come to rest and returns the share of the view that is
    /// not the play area.
    float ShareOffPlayArea(Vec3 feet, Vec2& playerOnScreen) {
        PlayerRigPlacement place;
        place.spawn = Vec3(0.0f, cap.SoilY(0.0f), 0.0f);
        place.rimRadius = cap.rimInner;
        PlayerRig rig = BuildPlayerRig(TunedPlayerTuning(), place);
        rig.body->SetIsKinematic(true);
        const int walk =
            std::max(1, static_cast<int>(glm::distance(place.spawn, feet) / 5.0f * 60.0f));
        for (int k = 1; k <= walk; ++k) {
            rig.body->MovePosition(Lerp(place.spawn, feet, static_cast<float>(k) / walk));
            app.Step(1.0f / 60.0f);
        }
        app.StepFrames(120);
        const Camera& view = *rig.camera;
        const Vec3 eye = view.transform().position();
        const Vec3 s = view.WorldToScreenPoint(rig.player->transform().position());
        playerOnScreen =
            Vec2(s.x / static_cast<float>(Screen::width), s.y / static_cast<float>(Screen::height));
        int off = 0, all = 0;
        for (int j = 0; j < 48; ++j)
            for (int i = 0; i < 27; ++i) {
                const Vec2 pixel((i + 0.5f) * Screen::width / 27.0f,
                                 (j + 0.5f) * Screen::height / 48.0f);
                const Vec3 dir = glm::normalize(view.ScreenToWorldPoint(Vec3(pixel, 10.0f)) - eye);
                off += cap.SeesPlayArea(eye, dir) ? 0 : 1;
                ++all;
            }
        DestroyImmediate(rig.player->gameObject());
        DestroyImmediate(rig.body->gameObject());
        DestroyImmediate(rig.follow->decoy.Get());
        DestroyImmediate(rig.camera->gameObject());
        app.StepFrames(1);
        return static_cast<float>(off) / static_cast<float>(all);
    }

    Vec3 AtRim(float degrees) const {
        const float a = glm::radians(degrees);
        const float r = cap.rimInner - TunedPlayerTuning().bodyRadius - 0.1f;
        return Vec3(r * std::cos(a), cap.SoilY(r), r * std::sin(a));
    }

    PlanetData planet;
    Cap cap;
    Application app;
};

TEST_F(RimFraming, WallAndSkyTakeLessThanHalfTheViewAtEveryRimSpot) {
    // Degrees around the axis: 90 lies ahead of the camera (the screen's top),
    // 270 behind it.
    const float spots[] = {90.0f, 60.0f, 120.0f, 30.0f, 0.0f, 180.0f, 225.0f, 270.0f};
    for (Vec2 size : {Vec2(540, 960), Vec2(1080, 1920), Vec2(960, 540)}) {
        test::ScreenSize screen(static_cast<int>(size.x), static_cast<int>(size.y));
        for (float degrees : spots) {
            Vec2 player;
            const float share = ShareOffPlayArea(AtRim(degrees), player);
            EXPECT_LT(share, 0.5f) << size.x << "x" << size.y << " at " << degrees << " degrees";
            EXPECT_GT(player.x, 0.08f) << degrees;
            EXPECT_LT(player.x, 0.92f) << degrees;
            // Below the counters at the top, above the thumb at the bottom.
            EXPECT_GT(player.y, 0.2f) << degrees;
            EXPECT_LT(player.y, 0.65f) << degrees;
        }
    }
}

TEST_F(RimFraming, AwayFromTheRimThePlayerStaysFramedBelowTheCentre) {
    test::ScreenSize screen(540, 960);
    Vec2 player;
    const float share = ShareOffPlayArea(Vec3(0.0f, cap.SoilY(0.0f), 0.0f), player);
    EXPECT_LT(share, 0.05f);
    // About 60 % down the screen (y counts up from the bottom).
    EXPECT_NEAR(player.y, 0.4f, 0.08f);
    EXPECT_NEAR(player.x, 0.5f, 0.02f);
}

}  // namespace
}  // namespace siphon
