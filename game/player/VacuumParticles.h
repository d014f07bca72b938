#pragma once
// Shapes the vacuum's suction particles: they are emitted from a disc in
// front of the nozzle and steered every frame so that they stream back into
// it, wobbling sideways less and less as they get close.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace siphon {

class VacuumParticles : public Behaviour {
  public:
    float suctionVel = 5.0f;         ///< m/s towards the nozzle along its axis
    float shapeZ = 10.0f;            ///< m from the nozzle to the emitter disc
    float shapeRad = 1.0f;           ///< m, radius of the emitter disc
    float uDEccentricity = 2.0f;     ///< the higher, the less the wobble acts near the nozzle
    Vec2 sinFrequency{1.0f, 1.0f};   ///< rad/s of the sideways wobble in x and y
    Vec2 sinMultiplier{1.0f, 1.0f};  ///< wobble amplitude in x and y, times suctionVel

    void Start() override;
    void LateUpdate() override;

  private:
    Ref<ParticleSystem> partSys;
    std::vector<Particle> particles;
    bool warned_ = false;
};

}  // namespace siphon
