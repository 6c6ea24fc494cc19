#pragma once
// A simple particle effect: particles are emitted at a rate and in bursts while the system
// plays, fly in a straight line under gravity, and are drawn as flat squares facing the
// camera (the x/y plane). Random choices come from the system's own stream, seeded from
// the scene's generator at each Play (or from randomSeed), so a run is repeatable for a
// scene seed and effects do not disturb the game's other draws beyond that one number.
//
// States: stopped (nothing emitted; live particles still finish), playing (emitting during
// `duration`, again and again when looping) and paused (nothing moves). A non-looping system
// stops playing once its duration is over and its last particle has died. Deactivating the
// object clears it and stops it; activating it plays it again when playOnAwake is set.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/render/MinMaxCurve.h"
#include "engine/render/MinMaxGradient.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemSimulationSpace : uint8_t {
    Local, // particles move with the object
    World, // particles stay where they were emitted
};

enum class ParticleSystemStopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0; // seconds into each cycle
    int count = 10;
};

class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5; // seconds of one cycle
        bool loop = true;
        bool playOnAwake = true;
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxCurve startSize{1.0f};
        MinMaxGradient startColor{Color::white};
        // Multiplies (0, -9.81) world units per second squared.
        float gravityModifier = 0;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10; // particles per second
        std::vector<ParticleBurst> bursts;
    };
    // Where particles start and which way they fly, in the object's space.
    struct ShapeModule {
        enum class Kind : uint8_t {
            Circle, // anywhere in a disc of `radius`, flying outwards from its centre
            Cone,   // from a disc of `radius`, flying along +y within `angle` degrees
        };
        bool enabled = true;
        Kind kind = Kind::Cone;
        float radius = 1;
        float angle = 25;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color; // multiplies the start colour, t = age / lifetime
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        Curve size; // multiplies the start size, t = age / lifetime
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    ParticleSystem();

    // With withChildren, the same is done to every particle system on the descendants
    // (active in the hierarchy).
    // Play starts from the beginning when stopped, resumes when paused, and does nothing
    // while already playing.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle; the play state is unchanged.
    void Clear(bool withChildren = true);
    // Clear, then play from the beginning of the cycle.
    void Restart(bool withChildren = true);
    // Still emitting or with live particles (a paused system with particles counts).
    bool IsAlive(bool withChildren = true) const;
    // Advances by `seconds` as a frame would (tests and pre-warming).
    void Simulate(float seconds);

    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped; }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_time; }

    struct Particle {
        Vec3 position; // object space (Local) or world space (World)
        Vec3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };
    const std::vector<Particle>& particles() const { return m_particles; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    const Mesh* GetGeometry(Mat4& localToWorld) override;

private:
    enum class State : uint8_t { Stopped, Playing, Paused };
    void Step(float dt);
    void Emit(int count);
    void BeginCycle();
    template <class F> void ForChildren(F&& f) const;

    State m_state = State::Stopped;
    float m_time = 0;
    float m_emitCarry = 0;
    bool m_cycleDone = false;            // a non-looping system has passed its duration
    size_t m_nextBurst = 0;              // bursts of this cycle already fired (sorted by time)
    std::vector<ParticleBurst> m_bursts; // the cycle's bursts in time order
    std::vector<Particle> m_particles;
    Rng m_rng;
    Mesh m_mesh;
};

} // namespace engine
