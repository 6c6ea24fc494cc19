/*
 * Checks the life of particle systems: emission, ageing, playing and stopping, random seeds, and
 * the space in which particles move. Most tests take a stopped, empty system from the fixture,
 * configure it, and call Play before time advances. Time then moves either through Frames, which
 * steps the whole scene, or through Simulate, which advances one system by an exact amount. Seeds
 * and fixed lifetimes keep the outcomes repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    Scene scene;
    // A stopped, empty system (it played on being added, before any frame ran).
    ParticleSystem* Make(const char* name, GameObject* parent = nullptr) {
        GameObject* go = scene.CreateGameObject(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Play on awake stays off after this, so a test that needs it has to turn it on again.
        ps->main.playOnAwake = false;
        ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kDt);
    }
};

// A burst-only, non-looping effect of fixed lifetime.
void OneShot(ParticleSystem& ps, int count, float lifetime) {
    // Emission lasts 0.1 s and everything is born in one burst at time 0, so the effect ends once
    // that burst has lived out its lifetime.
    ps.main.loop = false;
    ps.main.duration = 0.1f;
    ps.main.startLifetime = lifetime;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0, count}};
}

std::vector<Vec3> Positions(const ParticleSystem& ps) {
    std::vector<Vec3> out;
    for (const auto& p : ps.particles())
        out.push_back(p.position);
    return out;
}

TEST(ParticleSystemDeterminism, SameSceneSeedGivesTheSameParticles) {
    auto run = [](uint32_t seed) {
        Scene s;
        // Seeded before the system is added, because it starts playing at that moment and every
        // random draw has to come after the seed.
        Random::InitState(seed);
        GameObject* go = s.CreateGameObject("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startSpeed = MinMaxCurve(1, 4);
        ps->main.startLifetime = MinMaxCurve(0.5f, 2);
        ps->main.startColor = MinMaxGradient(Color::red, Color::blue);
        ps->main.gravityModifier = 0.5f;
        ps->emission.rateOverTime = 30;
        ps->emission.bursts = {{0.2f, 7}};
        for (int i = 0; i < 90; ++i)
            s.Step(kDt);
        std::vector<float> out;
        for (const auto& p : ps->particles())
            out.insert(out.end(), {p.position.x, p.position.y, p.color.r, p.lifetime});
        return out;
    };
    const auto a = run(42), b = run(42), c = run(43);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // Without this, the equality above would also hold for a system that used no randomness at
    // all.
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, FixedSeedIgnoresTheSceneStream) {
    ParticleSystem* a = Make("a");
    ParticleSystem* b = Make("b");
    for (ParticleSystem* ps : {a, b}) {
        OneShot(*ps, 5, 1);
        ps->main.startSpeed = MinMaxCurve(1, 4);
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 7;
    }
    a->Play();
    // Moves the shared random stream on between the two starts, so b could not match a if either
    // drew from it.
    Random::Next();
    b->Play();
    Frames(3);
    EXPECT_EQ(Positions(*a), Positions(*b));
}

// Counts are traced from bursts plus the whole part of the rate's total; the lifetime of 10 s
// keeps any particle from dying meanwhile.
TEST_F(ParticleSystemTest, BurstsRateAndLoopingCycles) {
    ParticleSystem* ps = Make("fx");
    ps->main.duration = 1;
    ps->main.startLifetime = 10;
    ps->emission.rateOverTime = 6;
    // Listed out of time order on purpose: the burst at 0 must still fire first.
    ps->emission.bursts = {{0.5f, 3}, {0, 4}};
    ps->Play();
    ps->Simulate(0.25f); // burst at 0, 1.5 from the rate
    EXPECT_EQ(ps->particleCount(), 4 + 1);
    ps->Simulate(0.5f); // burst at 0.5, rate up to 4.5
    // By 0.75 s the bursts have given 4 + 3 = 7, and the rate of 6 per second has reached 4.5,
    // which counts as 4.
    EXPECT_EQ(ps->particleCount(), 7 + 4);
    ps->Simulate(0.5f); // into the second cycle: both bursts of it at 0 again, rate 7.5
    // At 1.25 s there are the 11 from before, 4 from the burst at 0 of the new cycle, and 3 more
    // from the rate as its total goes from 4 to 7. The burst at 0.5 is not due again yet.
    EXPECT_EQ(ps->particleCount(), 11 + 4 + 3);
    EXPECT_NEAR(ps->time(), 0.25f, 1e-4f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = Make("fx");
    OneShot(*ps, 50, 1);
    ps->main.maxParticles = 8;
    ps->Play();
    ps->Simulate(kDt);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, NonLoopingEndsWhenTheLastParticleDies) {
    ParticleSystem* ps = Make("fx");
    OneShot(*ps, 3, 0.5f);
    ps->Play();
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.2f);
    EXPECT_TRUE(ps->isPlaying());
    // At 0.2 s the duration of 0.1 s is over, so emission has ended, but the particles live until
    // 0.5 s and keep the system playing.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, IsAliveWithChildrenWaitsForTheLongestChild) {
    ParticleSystem* parent = Make("parent");
    ParticleSystem* child = Make("child", &parent->gameObject());
    ParticleSystem* inactive = Make("inactive", &parent->gameObject());
    OneShot(*parent, 2, 0.2f);
    OneShot(*child, 2, 1.0f);
    OneShot(*inactive, 2, 5.0f);
    parent->Play(); // plays the children too
    EXPECT_TRUE(child->isPlaying());
    // Deactivated only after Play, with a lifetime of 5 s, so it would still be alive at the end
    // if inactive children counted.
    inactive->gameObject().SetActive(false);
    Frames(30); // 0.5 s
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    // Brings the total to 70 frames, about 1.17 s, which is past the child's lifetime of 1 s.
    Frames(40);
    EXPECT_FALSE(parent->IsAlive(true)); // the inactive child does not hold it up
}

TEST_F(ParticleSystemTest, StopPauseClearAndRestart) {
    ParticleSystem* ps = Make("fx");
    ps->main.startLifetime = 0.1f;
    ps->emission.rateOverTime = 120;
    ps->Play();
    // A lifetime of 0.1 s is six frames at two particles each, so after ten frames births and
    // deaths are in balance.
    Frames(10);
    const int n = ps->particleCount();
    ASSERT_GT(n, 0);

    ps->Pause();
    const auto frozen = Positions(*ps);
    Frames(5);
    EXPECT_EQ(Positions(*ps), frozen);
    EXPECT_TRUE(ps->IsAlive());

    ps->Play(); // resumes
    // The plain Stop ends emission only; live particles stay and age, unlike the stop with
    // clearing at the end of the test.
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive()); // stopped, but particles remain
    Frames(3);
    EXPECT_LT(ps->particleCount(), n); // no new ones, old ones age out
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Restart();
    Frames(10);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ReactivationClearsAndPlaysOnAwake) {
    ParticleSystem* ps = Make("fx");
    // Make turned this off, and reactivating the object is meant to start the system by itself.
    ps->main.playOnAwake = true;
    ps->main.startLifetime = 5;
    ps->Play();
    Frames(30);
    ASSERT_GT(ps->particleCount(), 0);
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    // Half a second had passed before the object was switched off, so 0 shows a fresh start and
    // not a resumed one.
    EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
    for (auto space :
         {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        ParticleSystem* ps = Make("fx");
        OneShot(*ps, 1, 10);
        // With no speed and no shape, the single particle is born at the object's position and
        // stays there, so only the later move of the object can shift it.
        ps->main.startSpeed = 0;
        ps->shape.enabled = false;
        ps->main.simulationSpace = space;
        ps->Play();
        ps->Simulate(kDt);
        // Moved after the particle is born: a local particle goes along to x = 10, a world one
        // stays at 0.
        ps->transform().SetLocalPosition({10, 0, 0});
        Mat4 m;
        const Mesh* mesh = ps->GetGeometry(m);
        // The mesh comes with its own matrix, and applying it gives a world position whichever
        // space the vertices are stored in.
        const Vec3 centre = m.MultiplyPoint3x4(mesh->bounds.center);
        EXPECT_NEAR(centre.x, space == ParticleSystemSimulationSpace::Local ? 10 : 0, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, GravityAndStartColourRange) {
    ParticleSystem* ps = Make("fx");
    OneShot(*ps, 20, 10);
    ps->main.startSpeed = 0;
    ps->main.gravityModifier = 1;
    ps->main.startColor = MinMaxGradient(Color{0, 0, 0, 1}, Color{1, 0.5f, 0, 1});
    ps->Play();
    // A short first step gives birth to the particles, so the next one ages them all by exactly 1
    // s and gravity brings them to -9.81.
    ps->Simulate(kDt); // emitted
    ps->Simulate(1);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
        EXPECT_GE(p.color.r, 0);
        EXPECT_LE(p.color.r, 1);
        // Green runs to 0.5 while red runs to 1, so green is half of red only if both channels use
        // the same random blend.
        EXPECT_NEAR(p.color.g, p.color.r * 0.5f, 1e-5f); // one blend factor per particle
    }
}

} // namespace
