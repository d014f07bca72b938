/*
 * Update feeds the frame's scaled time to Simulate, which first ages and moves the live particles
 * and then walks the emission clock, calling Spawn for the steady rate and for bursts. Play, Stop
 * and Clear only steer two flags: emitting_ says the clock runs, while playing_ also covers the
 * time in which the last particles die out. Spawn is the one place that creates particles, for
 * Emit as well, and SetParticles lets callers replace the whole list.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace siphon {

namespace {
constexpr float kGravity = 9.81f;  // units/s², as the physics world's default
}

std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

void ParticleSystem::Awake() {
    // Each system has its own numbers so that effects never shift the game's random sequence.
    rng_.seed(0x9e3779b9u ^ InstanceId());
}

void ParticleSystem::OnEnable() {
    Enabled().push_back(this);
    if (main.playOnAwake && !playing_) Play();
}

void ParticleSystem::OnDisable() {
    std::erase(Enabled(), this);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

// The clock restarts only when emission was off, so calling this on a system that is already
// emitting changes nothing.
void ParticleSystem::Play() {
    if (!emitting_) {
        time_ = 0.0f;
        emitDebt_ = 0.0f;
        burstsAtStart_ = true;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop() {
    emitting_ = false;
    // With particles still alive, playing_ stays true until Simulate removes the last of them.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
    // The buffer is never shrunk, so entries beyond the returned count are leftovers.
    if (buffer.size() < particles_.size()) buffer.resize(particles_.size());
    std::copy(particles_.begin(), particles_.end(), buffer.begin());
    return particleCount();
}

void ParticleSystem::SetParticles(std::span<const Particle> buffer, int count) {
    std::size_t n = std::min(buffer.size(), static_cast<std::size_t>(std::max(0, count)));
    n = std::min(n, static_cast<std::size_t>(std::max(0, main.maxParticles)));
    particles_.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (buffer[i].remainingLifetime > 0.0f) particles_.push_back(buffer[i]);
}

float ParticleSystem::Pick(const MinMax& value) {
    if (value.min == value.max) return value.min;
    return value.min +
           (value.max - value.min) * std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
}

void ParticleSystem::Spawn(int count) {
    // What exceeds the cap is dropped, not postponed: with maxParticles 1000 and 990 alive, a
    // request for 25 yields 10.
    count = std::min(count, std::max(0, main.maxParticles) - particleCount());
    if (count <= 0) return;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const Transform& t = transform();
    const bool world = main.simulationSpace == SimulationSpace::World;
    const Mat4& toWorld = t.localToWorldMatrix();
    const Quat rotation = t.rotation();
    for (int i = 0; i < count; ++i) {
        Vec3 pos = shape.position;
        Vec3 dir = kForward;
        if (shape.enabled) {
            if (shape.shapeType == EmitterShape::Sphere) {
                Vec3 r;
                // Redrawing until the point falls inside the unit ball spreads starts evenly
                // through the volume.
                do r = {unit(rng_), unit(rng_), unit(rng_)};
                while (glm::dot(r, r) > 1.0f);
                pos += r * shape.radius;
                float len = glm::length(r);
                dir = len > 1e-6f ? r / len : kUp;
            } else {
                Vec2 d;
                do d = {unit(rng_), unit(rng_)};
                while (glm::dot(d, d) > 1.0f);
                pos += Vec3(d * shape.radius, 0.0f);
                // The tilt grows with distance from the axis: at angle 25 the centre fires
                // straight ahead and the rim leans 25 degrees. The clamp keeps the tangent finite.
                float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * kDeg2Rad);
                dir = glm::normalize(Vec3(d * spread, 1.0f));
            }
        }
        Particle p;
        p.startLifetime = p.remainingLifetime = Pick(main.startLifetime);
        if (p.remainingLifetime <= 0.0f) continue;
        p.position = pos;
        p.velocity = dir * Pick(main.startSpeed);
        p.size = Pick(main.startSize);
        p.color = main.startColor;
        // Velocity is only rotated, so the object's scale moves the start point but leaves the
        // speed alone.
        if (world) {
            p.position = Vec3(toWorld * Vec4(pos, 1.0f));
            p.velocity = rotation * p.velocity;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(0.0f, dt);
    Vec3 gravity{0.0f, -kGravity * main.gravityModifier, 0.0f};
    if (main.simulationSpace == SimulationSpace::Local)
        gravity = glm::inverse(transform().rotation()) * gravity;
    // Ageing runs before emission, so particles born in this step keep their full lifetime and
    // first move in the next one.
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    // The floor guarantees that each completed cycle uses up time; a duration of 0 would keep the
    // loop below from ending.
    const float duration = std::max(main.duration, 1e-3f);
    float left = dt;
    // One frame may span several cycles. With duration 5, time_ 4.9 and dt 0.3, the first pass
    // covers 4.9 to 5 and the second 0 to 0.2.
    while (emitting_) {
        // Step to the end of the cycle at most, so bursts of every cycle fire.
        const bool cycleEnds = left >= duration - time_;
        const float from = time_;
        const float to = cycleEnds ? duration : time_ + left;
        const float step = to - from;
        if (emission.enabled) {
            // The fraction of a particle is carried over: at rate 10 and steps of 0.016 s the debt
            // grows by 0.16, so the seventh step spawns one and keeps 0.12.
            emitDebt_ += std::max(0.0f, emission.rateOverTime) * step;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Spawn(n);
            // The interval excludes its start and includes its end, so a burst on a frame boundary
            // fires once. burstsAtStart_ admits the start itself on a cycle's first step, or a
            // burst at time 0 would never fire.
            for (const ParticleBurst& b : emission.bursts)
                if ((b.time > from || (burstsAtStart_ && b.time >= from)) && b.time <= to)
                    Spawn(b.count);
        }
        burstsAtStart_ = false;
        time_ = to;
        // Inside the cycle the frame is used up; rounding must not leave a sliver to loop on.
        if (!cycleEnds) break;
        left -= step;
        if (!main.looping) {
            emitting_ = false;
            break;
        }
        time_ = 0.0f;
        burstsAtStart_ = true;
        if (left <= 0.0f) break;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace siphon
