#pragma once
// A CPU particle system: it emits, moves and ages its particles in Update
// with scaled time, in headless runs too. Game code may read the live
// particles, change them and write them back every frame (the vacuum bends
// its stream towards the nozzle this way).
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace siphon {

struct Particle {
    Vec3 position{0.0f};             ///< in the system's simulation space
    Vec3 velocity{0.0f};             ///< units per second, same space
    float remainingLifetime = 0.0f;  ///< s; at 0 or below the particle is removed
    float startLifetime = 0.0f;      ///< s
    float size = 1.0f;               ///< units across
    Vec4 color{1.0f};
};

/// A constant, or a random pick between two constants for each particle.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    MinMax(float value = 0.0f) : min(value), max(value) {}  // NOLINT: a plain number is a constant
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

enum class SimulationSpace {
    Local,  ///< particles move with the object
    World,  ///< particles stay where they were emitted
};

enum class EmitterShape {
    Sphere,  ///< from inside a ball, outwards
    Cone,    ///< from a disc facing +z, spreading by the cone angle
};

struct ParticleBurst {
    float time = 0.0f;  ///< s into each cycle
    int count = 10;
};

class ParticleSystem : public Behaviour {
  public:
    struct MainModule {
        float duration = 5.0f;  ///< s per cycle
        bool looping = true;
        bool playOnAwake = true;
        MinMax startLifetime = 5.0f;  ///< s
        MinMax startSpeed = 5.0f;     ///< units per second
        MinMax startSize = 1.0f;      ///< units
        Vec4 startColor{1.0f};
        float gravityModifier = 0.0f;  ///< times 9.81 units/s² downwards
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  ///< particles per second
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;  ///< false: every particle starts at the origin, moving along +z
        EmitterShape shapeType = EmitterShape::Cone;
        float radius = 1.0f;  ///< units
        float angle = 25.0f;  ///< degrees, cone only
        Vec3 position{0.0f};  ///< shape centre in the object's local space
    };
    struct LookModule {
        float sizeAtEnd = 1.0f;   ///< size factor when a particle dies (linear over its life)
        float alphaAtEnd = 1.0f;  ///< opacity factor when a particle dies
        bool round = true;        ///< soft discs instead of squares
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    LookModule look;

    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    /// s into the current cycle.
    float time() const { return time_; }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    /// Copies the live particles into `buffer` (grown when too small) and returns their count.
    int GetParticles(std::vector<Particle>& buffer) const;
    /// Replaces the live particles by the first `count` of `buffer`; those whose
    /// remaining lifetime is 0 or below are removed at once.
    void SetParticles(std::span<const Particle> buffer, int count);

    /// One step of `dt` seconds; Update calls it with the frame's scaled time.
    void Simulate(float dt);

    static const std::vector<ParticleSystem*>& enabledSystems() { return Enabled(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    static std::vector<ParticleSystem*>& Enabled();
    void Spawn(int count);
    float Pick(const MinMax& value);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool burstsAtStart_ = false;
    std::minstd_rand rng_;
};

}  // namespace siphon
