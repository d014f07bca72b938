#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/ToTarget.h"
#include "game/player/VacuumParticles.h"

namespace siphon {
namespace {

class VacuumStream : public ::testing::Test {
  protected:
    VacuumStream() {
        GameObject* go = GameObject::Create("Mouth");
        ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.maxParticles = 16;
        stream = go->AddComponent<VacuumParticles>();
        app.Step(Application::kHeadlessFrameTime);  // Start takes the system
    }
    /// Puts particles at the given local points and lets the stream shape them.
    std::vector<Particle> Shape(const std::vector<Vec3>& at) {
        std::vector<Particle> in(at.size());
        for (std::size_t i = 0; i < at.size(); ++i) {
            in[i].position = at[i];
            in[i].remainingLifetime = in[i].startLifetime = 1.0f;
        }
        ps->SetParticles(in, static_cast<int>(in.size()));
        stream->LateUpdate();
        std::vector<Particle> out;
        out.resize(static_cast<std::size_t>(ps->GetParticles(out)));
        return out;
    }

    Application app;
    ParticleSystem* ps = nullptr;
    VacuumParticles* stream = nullptr;
};

TEST_F(VacuumStream, ParticlesAtOrPastTheNozzleAreRemoved) {
    auto out = Shape({{0, 0, 0}, {0.3f, 0, -0.2f}, {0, 0, 4}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].position.z, 4.0f);
}

TEST_F(VacuumStream, StreamsBackAlongTheAxisWobblingLessNearTheNozzle) {
    // With the defaults (suctionVel 5, shapeZ 10, eccentricity 2) the wobble at z = 5 is a
    // quarter of that at z = 10; on the axis nothing else moves sideways.
    auto out = Shape({{0, 0, 5}, {0, 0, 10}});
    ASSERT_EQ(out.size(), 2u);
    const float t = Time::time;
    for (const auto& [p, share] : {std::pair{out[0], 0.25f}, std::pair{out[1], 1.0f}}) {
        const float z = p.position.z;
        EXPECT_NEAR(p.velocity.x, 5.0f * share * std::sin(z + t), 1e-4f) << z;
        EXPECT_NEAR(p.velocity.y, 5.0f * share * std::sin(z + t), 1e-4f) << z;
        EXPECT_NEAR(p.velocity.z, -5.0f, 1e-4f) << z;
    }
    // Off the axis the stream aims at the nozzle: the pull points back at the origin.
    stream->sinMultiplier = Vec2(0.0f);
    out = Shape({{3, 0, 4}});
    EXPECT_NEAR(out[0].velocity.x, -3.75f, 1e-4f);
    EXPECT_NEAR(out[0].velocity.z, -5.0f, 1e-4f);
}

TEST_F(VacuumStream, EmitterFollowsTheSettings) {
    stream->shapeZ = 2.0f;
    stream->shapeRad = 0.5f;
    stream->suctionVel = 4.0f;
    Shape({});
    EXPECT_EQ(ps->shape.position, Vec3(0.0f, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(ps->shape.radius, 0.5f);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.min, 0.5f);  // the time to reach the nozzle
    EXPECT_EQ(ps->main.simulationSpace, SimulationSpace::Local);
}

class FlyToTarget : public ::testing::Test {
  protected:
    FlyToTarget() {
        body = GameObject::Create("EnergyRocket");
        flyer = body->AddComponent<ToTarget>();
        goal = GameObject::Create("DropPoint");
        goal->transform().SetPosition(Vec3(12.0f, 0.0f, 0.0f));
    }
    Application app;
    GameObject* body = nullptr;
    ToTarget* flyer = nullptr;
    GameObject* goal = nullptr;
};

TEST_F(FlyToTarget, ArrivesAfterAboutSeventyFramesAndVanishes) {
    Ref<GameObject> ref(body);
    flyer->SetTarget(goal);
    app.StepFrames(66);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(body->transform().position().x, 11.0f, 1e-3f);
    app.StepFrames(6);
    EXPECT_FALSE(ref);
}

TEST_F(FlyToTarget, StopsWhereItIsWhenTheTargetVanishes) {
    flyer->SetTarget(goal);
    app.StepFrames(30);
    Destroy(goal);
    app.StepFrames(1);  // gone at the end of this frame
    const Vec3 at = body->transform().position();
    EXPECT_LT(at.x, 12.0f);
    app.StepFrames(30);
    EXPECT_EQ(body->transform().position(), at);
    EXPECT_FALSE(body->destroyed());
}

}  // namespace
}  // namespace siphon
