/*
 * Steers a particle stream towards the local origin by rewriting the particles' velocities every
 * frame. Start switches the system to local space and sizes the buffer; LateUpdate sets the
 * emitter's distance and the lifetime, reads the particles out, bends them and writes them back.
 * Each velocity is the sum of an inward pull and a sine sway weighted by the distance left.
 */
#include "game/player/VacuumParticles.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace siphon {

void VacuumParticles::Start() {
    partSys = GetComponent<ParticleSystem>();
    if (!partSys) {
        Log::Warn("VacuumParticles on '{}' has no particle system; the stream stays unshaped",
                  name());
        return;
    }
    // Local space: the stream stays on the nozzle's axis however the player turns.
    partSys->main.simulationSpace = SimulationSpace::Local;
    // Clamped first: a negative count cast to size_t would ask for a huge buffer.
    particles.resize(static_cast<std::size_t>(std::max(0, partSys->main.maxParticles)));
}

void VacuumParticles::LateUpdate() {
    if (!partSys) return;
    // Written as negations so that NaN is turned away too.
    if (!(suctionVel > 0.0f) || !(shapeZ > 0.0f)) {
        if (!warned_) {
            Log::Warn("VacuumParticles on '{}': suctionVel {} and shapeZ {} must be above 0",
                      name(), suctionVel, shapeZ);
            warned_ = true;
        }
        return;
    }
    ParticleSystem& ps = *partSys;
    if (ps.shape.position.z != shapeZ || ps.shape.radius != shapeRad) {
        ps.shape.position = Vec3(0.0f, 0.0f, shapeZ);
        ps.shape.radius = shapeRad;
    }
    // Each particle lives exactly as long as it takes to reach the nozzle.
    ps.main.startLifetime = MinMax(shapeZ / suctionVel);

    const int count = ps.GetParticles(particles);
    const float t = Time::time;
    for (int i = 0; i < count; ++i) {
        Particle& p = particles[i];
        const Vec3 pos = p.position;
        if (pos.z <= 0.0f) {
            p.remainingLifetime = 0.0f;  // it reached the nozzle
            continue;
        }
        const float len = glm::length(pos);
        const Vec3 n = len > 0.00001f ? pos / len : Vec3(0.0f);
        // Makes n.z * k equal suctionVel, so slanted particles close in along z as fast as
        // straight ones: at suctionVel 4 and n.z 0.8, k is 5 and the z velocity is -4.
        const float k = suctionVel / n.z;
        const float w = std::pow(pos.z / shapeZ, uDEccentricity);
        p.velocity =
            Vec3(suctionVel * sinMultiplier.x * w * std::sin(pos.z + t * sinFrequency.x) - n.x * k,
                 suctionVel * sinMultiplier.y * w * std::sin(pos.z + t * sinFrequency.y) - n.y * k,
                 -n.z * k);
    }
    ps.SetParticles(particles, count);
}

}  // namespace siphon
