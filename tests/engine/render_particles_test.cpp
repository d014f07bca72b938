/*
 * Steps particle systems through frames of 1/60 s and compares counts, positions and lifetimes
 * with values worked out by hand. Each test creates the Application first, then takes a silent
 * system from MakeSystem and turns on just what it needs. Particles come either from Emit(), which
 * works on a stopped system, or from Play() with a rate and bursts.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace siphon {
namespace {

// A still system that emits only when told to: no rate, no shape, no speed.
ParticleSystem* MakeSystem(float lifetime = 1.0f) {
    auto* ps = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
    // Stopped before the settings change, so stepping frames adds no particles until a test calls
    // Emit() or Play().
    ps->Stop();
    ps->emission.rateOverTime = 0.0f;
    ps->shape.enabled = false;
    ps->main.startSpeed = 0.0f;
    ps->main.startLifetime = lifetime;
    return ps;
}

TEST(Particles, ParticlesDieWhenTheirLifetimeRunsOut) {
    Application app;
    ParticleSystem* ps = MakeSystem(0.5f);
    ps->Emit(10);
    app.StepFrames(29);  // 0.483 s
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_NEAR(ps->particles()[0].remainingLifetime, 0.5f - 29.0f / 60.0f, 1e-4f);
    // Frame 30 would land on 0.5 s, where rounding could decide. Checking at 29 and 31 frames
    // (0.483 s and 0.517 s) stays clear of it.
    app.StepFrames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(Particles, WrittenBackParticlesKeepTheirChangesAndSpentOnesGoAtOnce) {
    Application app;
    ParticleSystem* ps = MakeSystem(5.0f);
    ps->Emit(4);
    // Sized to the cap, so GetParticles has room for however many are alive.
    std::vector<Particle> buffer(ps->main.maxParticles);
    int n = ps->GetParticles(buffer);
    ASSERT_EQ(n, 4);
    buffer[0].velocity = {0, 0, -6};
    buffer[1].remainingLifetime = 0.0f;  // reached the nozzle
    buffer[2].remainingLifetime = -1.0f;
    // Entries 1 and 2 have no lifetime left and go. Entry 0 stays first, and the untouched entry 3
    // is the other survivor.
    ps->SetParticles(buffer, n);
    EXPECT_EQ(ps->particleCount(), 2);  // removed in the same frame
    EXPECT_EQ(ps->particles()[0].velocity, Vec3(0, 0, -6));
    app.StepFrames(6);
    // Six frames are 0.1 s, and 0.1 s at -6 units per second gives -0.6.
    EXPECT_NEAR(ps->particles()[0].position.z, -0.6f, 1e-4f);
    EXPECT_EQ(ps->particles()[1].position, Vec3(0.0f));
}

TEST(Particles, EmissionFollowsRateAndBurstsOverLoopingCycles) {
    Application app;
    ParticleSystem* ps = MakeSystem(10.0f);
    ps->main.duration = 1.0f;
    ps->emission.rateOverTime = 30.0f;
    ps->emission.bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->Play();
    app.StepFrames(1);
    // One frame at 30 per second earns half a particle, so the rate has added none yet.
    EXPECT_EQ(ps->particleCount(), 5);  // the burst at the start of the cycle
    app.StepFrames(44);                 // 0.75 s
    // 30 per second over 0.75 s is 22.5, and the tolerance of 1 covers the fraction. The 10 s
    // lifetime means nothing has died.
    EXPECT_NEAR(ps->particleCount(), 5 + 3 + 22, 1);
    app.StepFrames(35);  // 1.33 s: the second cycle has begun with its first burst
    EXPECT_NEAR(ps->particleCount(), 5 + 3 + 5 + 40, 1);
}

TEST(Particles, NonLoopingSystemStopsEmittingAndEndsWhenItsParticlesDie) {
    Application app;
    ParticleSystem* ps = MakeSystem(0.5f);
    ps->main.looping = false;
    ps->main.duration = 0.5f;
    ps->emission.rateOverTime = 20.0f;
    ps->Play();
    // At 0.75 s emission has been over for 0.25 s, but particles born shortly before 0.5 s still
    // live. Thirty more frames reach 1.25 s, past the last death at about 1 s.
    app.StepFrames(45);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    app.StepFrames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(Particles, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        Application app;
        ParticleSystem* ps = MakeSystem(5.0f);
        ps->main.simulationSpace = space;
        ps->transform().SetPosition({10, 0, 0});
        ps->Emit(1);
        // Moving the object after the emission separates the two spaces: Local stores the offset
        // 0, World keeps the birth place at x = 10.
        ps->transform().SetPosition({20, 0, 0});
        app.StepFrames(1);
        Vec3 stored = ps->particles()[0].position;
        EXPECT_EQ(stored, space == SimulationSpace::Local ? Vec3(0.0f) : Vec3(10, 0, 0));
    }
}

TEST(Particles, GravityCapAndPausedTime) {
    Application app;
    ParticleSystem* ps = MakeSystem(5.0f);
    ps->main.gravityModifier = 1.0f;
    ps->main.maxParticles = 3;
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 3);
    app.StepFrames(60);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f, 1e-3f);
    Time::timeScale = 0.0f;
    const float before = ps->particles()[0].remainingLifetime;
    app.StepFrames(10);
    EXPECT_EQ(ps->particles()[0].remainingLifetime, before);
}

}  // namespace
}  // namespace siphon
