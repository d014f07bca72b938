// The player on the edge of planet 10's cap: the rim holds a body shoved into
// it, and a body that ends up under the ground is put back on a tile.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PrefKeys.h"
#include "game/player/FallRecovery.h"
#include "game/player/PlayerCtrl.h"
#include "game/terrain/DigChunk.h"
#include "tests/game/game_test_helpers.h"

namespace siphon {
namespace {

using test::GameTest;

// Pushes like the thumb at full tilt: the controller's force, the body's top speed.
struct Pusher : Behaviour {
    Rigidbody* body = nullptr;
    Vec3 push{0.0f};
    float strength = 0.0f;
    void FixedUpdate() override {
        if (glm::dot(push, push) == 0.0f) return;
        body->AddForce(push * strength * Time::fixedDeltaTime, ForceMode::Force);
        const Vec3 v = body->velocity();
        if (glm::length(v) > 10.0f) body->SetVelocity(glm::normalize(v) * 10.0f);
    }
};

class PlanetEdgeTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        app().AddService(std::make_unique<PhysicsWorld>());
        prefs::kCurLevel.Set(10);
        prefs::kUnlockedLevel.Set(10);
        prefs::kSpeedLevel.Set(40);  // far past the planet's cap: the strongest push there is
        StartOnPlanet();
        ASSERT_TRUE(Level().player && Level().player->rb);
        body = Level().player->rb.Get();
        recovery = body->gameObject()->GetComponent<FallRecovery>();
        ASSERT_NE(recovery, nullptr);
        // The cap's edge: the farthest tile from the axis.
        for (DigChunk* chunk : FindObjectsOfType<DigChunk>(true))
            for (const Vec3& v : chunk->vertices) {
                const Vec3 w = chunk->transform().TransformPoint(v);
                edge = std::max(edge, std::hypot(w.x, w.z));
            }
        ASSERT_GT(edge, 10.0f);
    }
    float Across() const { return std::hypot(body->position().x, body->position().z); }
    float Depth() const { return recovery->planetRadius - glm::length(body->position()); }

    Rigidbody* body = nullptr;
    FallRecovery* recovery = nullptr;
    float edge = 0.0f;  ///< m from the axis to the outermost tile
};

TEST_F(PlanetEdgeTest, TheRimHoldsABodyShovedIntoItAtFullSpeed) {
    // Only the rim holds here: the recovery would hide a crossing.
    recovery->SetEnabled(false);
    Level().player->canMove = false;
    auto* pusher = body->gameObject()->AddComponent<Pusher>();
    pusher->body = body;
    pusher->strength = Level().player->MoveSpeed;
    const struct {
        float degrees;  ///< where round the cap
        float slide;    ///< share of the push along the rim instead of into it
    } cases[] = {{215.0f, 0.0f}, {215.0f, 0.9f}, {215.0f, -0.9f}, {35.0f, -0.8f},
                 {120.0f, 0.5f}, {300.0f, 0.0f}, {250.0f, 2.0f},  {160.0f, -2.0f}};
    for (const auto& c : cases) {
        const float a = c.degrees * kDeg2Rad;
        const Vec3 out(std::cos(a), 0.0f, std::sin(a)), along(-out.z, 0.0f, out.x);
        const Vec3 start = out * (edge - 2.0f);
        const float y =
            std::sqrt(recovery->planetRadius * recovery->planetRadius - glm::dot(start, start));
        body->transform().SetPosition(start + Vec3(0.0f, y + 1.0f, 0.0f));
        body->SetVelocity(Vec3(0.0f));
        const Vec3 push = glm::normalize(out + along * c.slide);
        float farthest = 0.0f;
        pusher->push = push;
        for (int step = 0; step < test::Frames(8.0f); ++step) {
            app().Step(Application::kHeadlessFrameTime);
            farthest = std::max(farthest, Across());
        }
        pusher->push = Vec3(0.0f);
        EXPECT_LT(farthest, edge + 1.5f) << c.degrees << " deg, slide " << c.slide;
        EXPECT_LT(Depth(), 2.0f) << c.degrees << " deg, slide " << c.slide;
    }
}

TEST_F(PlanetEdgeTest, ABodyUnderTheGroundIsPutBackOnTheNearestTile) {
    const struct {
        const char* where;
        Vec3 at;
        bool underCap;  ///< straight under a tile, rather than outside the cap
    } cases[] = {
        {"deep under the pole", Vec3(0.0f, 40.0f, 0.0f), true},
        {"just under the cap", Vec3(8.0f, recovery->planetRadius - 4.0f, -5.0f), true},
        {"outside the rim, falling", Vec3(-0.85f * edge, 55.0f, -0.65f * edge), false},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const int before = recovery->recoveries();
        body->transform().SetPosition(c.at);
        body->SetVelocity(Vec3(0.0f, -20.0f, 0.0f));
        app().StepFrames(2);
        EXPECT_EQ(recovery->recoveries(), before + 1) << c.where;
        EXPECT_TRUE(log.Contains("fell through the ground")) << c.where;
        // Back on the cap, above where it was, and standing there.
        const Vec3 p = body->position();
        EXPECT_LT(std::fabs(Depth()), 1.5f) << c.where;
        EXPECT_LT(std::hypot(p.x, p.z), edge + 0.5f) << c.where;
        const Vec3 dir = glm::normalize(c.at), back = glm::normalize(p);
        if (c.underCap)
            EXPECT_GT(glm::dot(dir, back), std::cos(2.0f * kDeg2Rad)) << c.where;
        else
            EXPECT_GT(std::hypot(p.x, p.z), edge - 1.0f) << c.where << ": on the cap's edge";
        app().StepFrames(test::Frames(1.0f));
        EXPECT_LT(std::fabs(Depth()), 1.5f) << c.where << ": it stays up";
    }
    // A body on the surface is left alone.
    const int settled = recovery->recoveries();
    app().StepFrames(test::Frames(2.0f));
    EXPECT_EQ(recovery->recoveries(), settled);
}

}  // namespace
}  // namespace siphon
