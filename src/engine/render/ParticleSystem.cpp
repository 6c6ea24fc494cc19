/*
 * Ages, moves and emits particles in Step, which Update and Simulate both drive, and rebuilds a
 * mesh of soft dots from the live ones in GetGeometry. Play seeds the random stream and calls
 * BeginCycle, which fills the sorted burst list that Step then fires from. Emission ends when
 * m_cycleDone is set, while m_state returns to Stopped only after the last particle has died.
 * Colour and size over lifetime are applied while drawing, so stored particles keep their start
 * values.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Particle dots: this many sides, a solid core of this fraction of the radius.
constexpr int kDotSides = 8;
constexpr float kDotCore = 0.55f;
// Unit-circle corners worked out once, so drawing a particle needs no sin or cos. Corner k lies at
// k * 45 degrees: k = 2 is about (0, 1).
const std::array<Vec2, kDotSides> kDotRing = [] {
    std::array<Vec2, kDotSides> ring{};
    for (int k = 0; k < kDotSides; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / kDotSides;
        ring[static_cast<size_t>(k)] = {std::cos(a), std::sin(a)};
    }
    return ring;
}();
} // namespace

namespace {
constexpr float kGravity = 9.81f;
constexpr size_t kInitialCapacity = 256;
} // namespace

ParticleSystem::ParticleSystem() {
    m_mesh.MarkDynamic();
}

template <class F> void ParticleSystem::ForChildren(F&& f) const {
    // Depth first over the descendants; no list is built, so this does not allocate.
    struct Walk {
        static void Run(const Transform& t, F& fn) {
            for (Transform* k : t.children()) {
                GameObject& go = k->gameObject();
                // An inactive object is skipped together with everything below it.
                if (!go.activeInHierarchy()) continue;
                if (ParticleSystem* ps = go.GetComponent<ParticleSystem>()) fn(*ps);
                Run(*k, fn);
            }
        }
    };
    Walk::Run(transform(), f);
}

void ParticleSystem::Awake() {
    // A negative limit counts as zero; cast directly to size_t it would ask for an enormous
    // buffer. A limit of 1000 reserves 256 and the vector grows later if needed.
    m_particles.reserve(
        std::min(kInitialCapacity, static_cast<size_t>(std::max(main.maxParticles, 0))));
    // A pooled copy is made long before its first play; its burst list is sized now.
    m_bursts.reserve(emission.bursts.size());
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Children are left out because each system's own OnEnable follows its own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    m_particles.clear();
    m_state = State::Stopped;
}

// Works on a fresh copy, so edits to emission.bursts take effect from the next cycle rather than
// shifting m_nextBurst's place in the middle of one.
void ParticleSystem::BeginCycle() {
    m_bursts.assign(emission.bursts.begin(), emission.bursts.end());
    // Insertion sort: stable like the designer's order for equal times, and unlike
    // std::stable_sort it needs no temporary buffer, so a pooled effect's replay allocates
    // nothing.
    for (size_t i = 1; i < m_bursts.size(); ++i)
        for (size_t j = i; j > 0 && m_bursts[j].time < m_bursts[j - 1].time; --j)
            std::swap(m_bursts[j], m_bursts[j - 1]);
    m_nextBurst = 0;
}

void ParticleSystem::Play(bool withChildren) {
    if (m_state == State::Paused) {
        // Resuming keeps the clock, the emission carry and the random stream where the pause left
        // them.
        m_state = State::Playing;
    } else if (m_state == State::Stopped) {
        m_rng.InitState(useAutoRandomSeed ? Random::Next() : randomSeed);
        m_time = 0;
        m_emitCarry = 0;
        m_cycleDone = false;
        BeginCycle();
        m_state = State::Playing;
    }
    // The walk already reaches the deeper levels, so the callback passes false; with true, a
    // grandchild would be visited again through its parent.
    if (withChildren) ForChildren([](ParticleSystem& ps) { ps.Play(false); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    // Also ends a pause: Step holds still only for Paused, so particles that are not cleared move
    // and age again.
    m_state = State::Stopped;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) m_particles.clear();
    if (withChildren) ForChildren([behavior](ParticleSystem& ps) { ps.Stop(false, behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    // Pausing a stopped system freezes its remaining particles, as pausing means no motion.
    m_state = State::Paused;
    if (withChildren) ForChildren([](ParticleSystem& ps) { ps.Pause(false); });
}

void ParticleSystem::Clear(bool withChildren) {
    m_particles.clear();
    if (withChildren) ForChildren([](ParticleSystem& ps) { ps.Clear(false); });
}

void ParticleSystem::Restart(bool withChildren) {
    m_particles.clear();
    // Play rewinds and reseeds only from Stopped; without this a paused system would merely resume
    // and a playing one would ignore the call.
    m_state = State::Stopped;
    Play(false);
    if (withChildren) ForChildren([](ParticleSystem& ps) { ps.Restart(false); });
}

bool ParticleSystem::isEmitting() const {
    return m_state == State::Playing && !m_cycleDone;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A playing, looping system counts as alive even between particles, since its cycle is not
    // done.
    const bool self = !m_particles.empty() || (m_state != State::Stopped && !m_cycleDone);
    if (self || !withChildren) return self;
    bool any = false;
    ForChildren([&any](ParticleSystem& ps) { any = any || ps.IsAlive(false); });
    return any;
}

void ParticleSystem::Update() {
    Step(Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    Step(seconds);
}

void ParticleSystem::Step(float dt) {
    if (m_state == State::Paused || dt <= 0) return;

    // Age and move what is there; survivors keep their order.
    Vec3 g{0, -kGravity * main.gravityModifier, 0};
    // Gravity points down in the world, while local particles live in object space, so the vector
    // is turned into that space to keep them falling down when the object is tilted.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && g.y != 0)
        g = transform().InverseTransformDirection(g);
    // Compacts in place: keep never runs ahead of i, so no unread particle is overwritten. With A,
    // B, C and B expired, C moves to slot 1 and the list shrinks to 2.
    size_t keep = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        Particle p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity changes before position and the new value is used at once: from rest with a
        // gravity of -9.81 and dt 0.1, the velocity becomes -0.981 and the particle drops 0.0981
        // in this step.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        m_particles[keep++] = p;
    }
    m_particles.resize(keep);

    // A stopped system gets this far so that its remaining particles finish, but it emits nothing.
    if (m_state != State::Playing) return;
    if (!m_cycleDone) {
        // The lower bound lets the cycle loop below end; a zero duration would never reduce
        // m_time.
        const float duration = std::max(main.duration, 0.0001f);
        float emitTime = dt;
        m_time += dt;
        // The limit is inclusive, so a burst at time 0 fires in the first step. Bursts are passed
        // over even while emission is disabled, so enabling it later releases no backlog.
        auto fireBursts = [this](float upTo) {
            while (m_nextBurst < m_bursts.size() && m_bursts[m_nextBurst].time <= upTo) {
                if (emission.enabled) Emit(m_bursts[m_nextBurst].count);
                ++m_nextBurst;
            }
        };
        // A long step may span several cycles, each firing its remaining bursts first. With
        // duration 5, time 4.9 and dt 0.2, the clock reaches 5.1, bursts up to 5 fire, and the
        // next cycle starts at 0.1.
        while (m_time >= duration) {
            fireBursts(duration);
            if (!main.loop) {
                // Only the part of the step inside the cycle emits: in the same example without
                // looping, 0.1 of the 0.2 seconds counts.
                emitTime -= m_time - duration;
                m_time = duration;
                m_cycleDone = true;
                break;
            }
            m_time -= duration;
            BeginCycle();
        }
        if (!m_cycleDone) fireBursts(m_time);
        if (emission.enabled && emission.rateOverTime > 0) {
            // The carry holds fractions of a particle between steps. At 10 per second and dt 0.016
            // each step adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
            m_emitCarry += emission.rateOverTime * std::max(emitTime, 0.0f);
            const int n = static_cast<int>(m_emitCarry);
            m_emitCarry -= static_cast<float>(n);
            Emit(n);
        }
    }
    if (m_cycleDone && m_particles.empty()) m_state = State::Stopped;
}

void ParticleSystem::Emit(int count) {
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    for (int i = 0; i < count; ++i) {
        // At the limit the rest of the request is dropped, not postponed.
        if (static_cast<int>(m_particles.size()) >= main.maxParticles) return;
        Particle p;
        p.age = 0;
        // The order of the draws from m_rng is part of a seeded run's result; adding or moving one
        // changes the particles that follow.
        p.lifetime = main.startLifetime.Evaluate(m_rng);
        const float speed = main.startSpeed.Evaluate(m_rng);
        p.size = main.startSize.Evaluate(m_rng);
        p.color = main.startColor.Evaluate(m_rng);
        Vec3 pos{}, dir{0, 1, 0};
        if (shape.enabled) {
            if (shape.kind == ShapeModule::Kind::Circle) {
                const Vec2 c = m_rng.insideUnitCircle() * shape.radius;
                pos = {c.x, c.y, 0};
                // A point within 1e-6 of the centre has no usable outward direction, so a random
                // one is drawn.
                const Vec2 d = c.SqrLength() > 1e-12f ? c.Normalized() : m_rng.onUnitCircle();
                dir = {d.x, d.y, 0};
            } else {
                // The cone is flat: starts lie on a line along x, from -radius to +radius.
                pos = {m_rng.Range(-1.0f, 1.0f) * shape.radius, 0, 0};
                // The angle is measured from +y, hence sin for x and cos for y; 0 gives (0, 1).
                const float a = m_rng.Range(-shape.angle, shape.angle) * Mathf::Deg2Rad;
                dir = {std::sin(a), std::cos(a), 0};
            }
        }
        if (world) {
            p.position = transform().TransformPoint(pos);
            p.velocity = transform().TransformDirection(dir) * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        if (p.lifetime <= 0) continue; // drawn numbers stay in step, the particle is not kept
        m_particles.push_back(p);
    }
}

const Mesh* ParticleSystem::GetGeometry(Mat4& localToWorld) {
    // World particles already hold world positions, so applying the object's matrix would move
    // them twice.
    localToWorld = main.simulationSpace == ParticleSystemSimulationSpace::World
                       ? Mat4::Identity()
                       : LocalToWorld(transform());
    m_mesh.vertices.clear();
    m_mesh.colors.clear();
    m_mesh.uv.clear();
    m_mesh.triangles.clear();
    for (const Particle& p : m_particles) {
        const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        Color c = p.color;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(t);
        float h = p.size * 0.5f;
        if (sizeOverLifetime.enabled) h *= sizeOverLifetime.size.Evaluate(t);
        // A round, soft dot: a solid core and a rim that fades out, never a square.
        const uint32_t base = static_cast<uint32_t>(m_mesh.vertices.size());
        const Vec3 q = p.position;
        // The rim keeps the colour and loses only its alpha, so the fade does not shift in hue.
        const Color rim = c.WithAlpha(0);
        // Each dot has 17 vertices: the centre, then a core and rim pair for each of the 8
        // corners. The index arithmetic below relies on this order.
        m_mesh.vertices.push_back(q);
        m_mesh.colors.push_back(c);
        m_mesh.uv.push_back({0.5f, 0.5f});
        for (int k = 0; k < kDotSides; ++k) {
            const Vec2 d = kDotRing[static_cast<size_t>(k)];
            m_mesh.vertices.push_back({q.x + d.x * h * kDotCore, q.y + d.y * h * kDotCore, q.z});
            m_mesh.vertices.push_back({q.x + d.x * h, q.y + d.y * h, q.z});
            m_mesh.colors.push_back(c);
            m_mesh.colors.push_back(rim);
            m_mesh.uv.push_back({0.5f + d.x * 0.5f * kDotCore, 0.5f + d.y * 0.5f * kDotCore});
            m_mesh.uv.push_back({0.5f + d.x * 0.5f, 0.5f + d.y * 0.5f});
        }
        // Each side gets one core wedge and two triangles for the rim band. The modulo closes the
        // ring: for k = 7, in0 is base + 15 and in1 is base + 1.
        for (uint32_t k = 0; k < static_cast<uint32_t>(kDotSides); ++k) {
            const uint32_t next = (k + 1) % static_cast<uint32_t>(kDotSides);
            const uint32_t in0 = base + 1 + 2 * k, out0 = in0 + 1;
            const uint32_t in1 = base + 1 + 2 * next, out1 = in1 + 1;
            m_mesh.triangles.insert(m_mesh.triangles.end(),
                                    {base, in0, in1, in0, out0, out1, in0, out1, in1});
        }
    }
    // RenderSystem culls and sorts by this box, so it must follow the rebuilt vertices.
    m_mesh.RecalculateBounds();
    return &m_mesh;
}

} // namespace engine
