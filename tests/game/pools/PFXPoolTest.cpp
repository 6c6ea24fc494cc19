// The effect pool: prepared copies, reuse once no particle is alive, parents and layers, and
// recolouring that never outlives the play that asked for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "game/pools/PFXColours.h"
#include "game/pools/PFXPool.h"
#include "game/pools/PFXRecolour.h"

using namespace engine;
using game::PFXColours;
using game::PFXPool;
using game::PFXRecolour;

namespace {

constexpr float kDt = 1.0f / 60.0f;
const Color kDesignMin{0, 1, 0, 1}, kDesignMax{1, 1, 1, 1};
const Color kChildMin{0, 0, 1, 1}, kChildMax{0, 1, 1, 1};

// One burst of short-lived particles, not looping: the effect is over after `life` seconds.
void Burst(ParticleSystem& ps, float life, Color min, Color max) {
    ps.main.loop = false;
    ps.main.duration = 0.05f;
    ps.main.startLifetime = MinMaxCurve(life);
    ps.main.startColor = MinMaxGradient(min, max);
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0, 4}};
}

// A splash: a quick root system and longer sparks on a child, both recolourable.
TemplatePtr Splash(const char* name = "splash") {
    return MakeTemplate(name, [](GameObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        Burst(*ps, 0.1f, kDesignMin, kDesignMax);
        GameObject* sparks = root.scene().CreateGameObject("sparks", &root);
        auto* ps2 = sparks->AddComponent<ParticleSystem>();
        Burst(*ps2, 0.5f, kChildMin, kChildMax);
        auto* rc = root.AddComponent<PFXRecolour>();
        rc->colors = {{ps, Color::red, Color::yellow}, {ps2, Color::magenta, Color::cyan}};
    });
}

class PFXPoolTest : public ::testing::Test {
protected:
    Scene scene;
    TemplatePtr splash = Splash();
    PFXPool* pool = nullptr;

    void SetUp() override {
        scene.BeginLoad();
        GameObject* go = scene.CreateGameObject("PFXPool");
        pool = go->AddComponent<PFXPool>();
        pool->pfxTemplates = {splash};
        scene.EndLoad();
        scene.Step(kDt);
    }
    void Seconds(float s) {
        for (float t = 0; t < s; t += kDt)
            scene.Step(kDt);
    }
    static ParticleSystem& Root(GameObject* fx) { return *fx->GetComponent<ParticleSystem>(); }
    static ParticleSystem& Child(GameObject* fx) {
        return *fx->transform().GetChild(0)->gameObject().GetComponent<ParticleSystem>();
    }
};

TEST_F(PFXPoolTest, FourAtOnceUseTheThreePreparedCopiesAndMakeOneMore) {
    ASSERT_EQ(PFXPool::instance(), pool);
    ASSERT_EQ(pool->IdleCount(splash), 3);
    std::set<GameObject*> prepared;
    for (const auto& r : pool->pfxPools.at(splash->Id()).stack.Pool) {
        EXPECT_FALSE(r->activeSelf());
        prepared.insert(r.get());
    }

    std::set<GameObject*> played;
    for (int i = 0; i < 4; ++i) {
        GameObject* fx = PFXPool::PlayPFX(splash, {float(i), 2, 0});
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(fx->activeInHierarchy());
        EXPECT_EQ(fx->transform().position(), (Vec3{float(i), 2, 0}));
        EXPECT_TRUE(Root(fx).isPlaying());
        played.insert(fx);
    }
    EXPECT_EQ(played.size(), 4u);
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [&](GameObject* g) { return prepared.count(g) > 0; }),
              3);
    EXPECT_EQ(pool->IdleCount(splash), 0);

    Seconds(1);
    EXPECT_EQ(pool->IdleCount(splash), 4);
    for (GameObject* fx : played)
        EXPECT_FALSE(fx->activeSelf());

    // From now on plays reuse; nothing new is made.
    const size_t objects = scene.ObjectCount();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(played.count(PFXPool::PlayPFX(splash, {})), 1u);
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(PFXPoolTest, EffectReturnsOnlyWhenNoParticleOfItOrItsChildrenIsAlive) {
    GameObject* fx = PFXPool::PlayPFX(splash, {});
    Seconds(0.3f); // the root's particles are gone, the sparks still fly
    EXPECT_FALSE(Root(fx).IsAlive(false));
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(pool->IdleCount(splash), 2);
    Seconds(0.4f);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(pool->IdleCount(splash), 3);
}

TEST_F(PFXPoolTest, UnlistedEffectIsPooledFromItsFirstPlay) {
    TemplatePtr other = Splash("other");
    EXPECT_EQ(pool->IdleCount(other), 0);
    GameObject* fx = PFXPool::PlayPFX(other, {1, 1, 0});
    ASSERT_NE(fx, nullptr);
    Seconds(1);
    EXPECT_EQ(pool->IdleCount(other), 1);
    EXPECT_EQ(PFXPool::PlayPFX(other, {}), fx);
}

TEST_F(PFXPoolTest, ParentKeepsTheEffectAndLayerReachesEveryPart) {
    GameObject* fish = scene.CreateGameObject("fish");
    fish->transform().SetPosition({10, 0, 0});
    fish->transform().SetLocalScale({2, 2, 2});
    const int layer = 6;
    GameObject* fx = PFXPool::PlayPFX(splash, {12, 1, 0}, layer, fish);
    EXPECT_EQ(fx->parent(), fish);
    EXPECT_EQ(fx->transform().position(), (Vec3{12, 1, 0})); // world placement kept
    EXPECT_EQ(fx->layer, layer);
    EXPECT_EQ(fx->transform().GetChild(0)->gameObject().layer, layer);
    fish->transform().SetPosition({20, 0, 0});
    EXPECT_EQ(fx->transform().position(), (Vec3{22, 1, 0})); // rides along

    Seconds(1);
    EXPECT_EQ(fx->parent(), fish); // stays under the parent in the pool
    GameObject* again = PFXPool::PlayPFX(splash, {0, 5, 0});
    ASSERT_EQ(again, fx);
    EXPECT_EQ(again->parent(), fish); // a plain play leaves it there
    EXPECT_EQ(again->transform().position(), (Vec3{0, 5, 0}));
}

TEST_F(PFXPoolTest, ColouredPlayRecoloursAndThePlainPlayAfterShowsTheDesign) {
    const std::vector<PFXColours> cols = {{Color::red, Color::blue}};
    GameObject* fx = PFXPool::PlayColouredPFX(splash, {}, cols);
    const MinMaxGradient& root = Root(fx).main.startColor;
    EXPECT_EQ(root.mode, MinMaxGradient::Mode::TwoColors);
    EXPECT_EQ(root.colorMin, Color::red);
    EXPECT_EQ(root.colorMax, Color::blue);
    // The sparks were given no colours, so they take the ones their entry carries.
    EXPECT_EQ(Child(fx).main.startColor.colorMin, Color::magenta);
    EXPECT_EQ(Child(fx).main.startColor.colorMax, Color::cyan);
    scene.Step(kDt);
    ASSERT_FALSE(Root(fx).particles().empty());
    for (const auto& p : Root(fx).particles()) {
        EXPECT_EQ(p.color.g, 0); // between red and blue
        EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-5f);
    }

    Seconds(1);
    ASSERT_FALSE(fx->activeSelf());
    EXPECT_EQ(Root(fx).main.startColor.colorMin, kDesignMin);
    EXPECT_EQ(Child(fx).main.startColor.colorMax, kChildMax);

    // The other idle copies were never touched; play until the recoloured one comes back.
    GameObject* plain = nullptr;
    for (int i = 0; i < 3 && plain != fx; ++i)
        plain = PFXPool::PlayPFX(splash, {});
    ASSERT_EQ(plain, fx);
    EXPECT_EQ(Root(plain).main.startColor.colorMin, kDesignMin);
    EXPECT_EQ(Root(plain).main.startColor.colorMax, kDesignMax);
    scene.Step(kDt);
    ASSERT_FALSE(Root(plain).particles().empty());
    for (const auto& p : Root(plain).particles())
        EXPECT_EQ(p.color.g, 1); // between green and white
}

TEST_F(PFXPoolTest, SetColoursKeepsTransparentEndsAndIgnoresUnknownSystems) {
    GameObject* go = scene.Instantiate(*splash);
    auto* rc = go->GetComponent<PFXRecolour>();
    ASSERT_EQ(rc->defaultColors.size(), 2u);
    EXPECT_EQ(rc->defaultColors[1].minCol, kChildMin); // recorded at creation
    struct Case {
        Color min, max;
        int index;
        Color expMin, expMax; // entry 0 afterwards
    } cases[] = {
        {Color::clear, Color::blue, 0, Color::red, Color::blue}, // only the upper colour
        {Color::green, Color{1, 0, 0, 0}, 0, Color::green, Color::yellow},
        {Color::black, Color::black, 2, Color::red, Color::yellow}, // past the end: ignored
        {Color::black, Color::black, -1, Color::red, Color::yellow},
        {Color::black, Color::white, 0, Color::black, Color::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        rc->colors[0].minCol = Color::red;
        rc->colors[0].maxCol = Color::yellow;
        rc->SetColours(c.min, c.max, c.index);
        EXPECT_EQ(rc->colors[0].minCol, c.expMin);
        EXPECT_EQ(rc->colors[0].maxCol, c.expMax);
        EXPECT_EQ(rc->colors[1].minCol, Color::magenta);
    }
}

// An effect that may play every frame (a fish skimming the surface) is given more copies than
// the pool's own number; an entry of 0 or a missing one keeps that number.
TEST(PFXPoolCopies, AListedCountOverridesThePoolNumberForItsEffect) {
    Scene scene;
    TemplatePtr many = Splash("many"), plain = Splash("plain"), unlisted = Splash("unlisted");
    scene.BeginLoad();
    auto* pool = scene.CreateGameObject("PFXPool")->AddComponent<PFXPool>();
    pool->prewarmCopies = 2;
    pool->pfxTemplates = {many, plain, unlisted};
    pool->pfxCopies = {7, 0};
    scene.EndLoad();
    EXPECT_EQ(pool->IdleCount(many), 7);
    EXPECT_EQ(pool->IdleCount(plain), 2);
    EXPECT_EQ(pool->IdleCount(unlisted), 2);

    // All seven at once come from the prepared copies, and all go back.
    std::set<GameObject*> played;
    for (int i = 0; i < 7; ++i)
        played.insert(PFXPool::PlayPFX(many, {}));
    EXPECT_EQ(played.size(), 7u);
    EXPECT_EQ(pool->IdleCount(many), 0);
    for (int i = 0; i < 60; ++i)
        scene.Step(kDt);
    EXPECT_EQ(pool->IdleCount(many), 7);
    EXPECT_EQ(scene.ObjectCount(), 1u + (7 + 2 + 2) * 2) << "no copy was made";
}

TEST(PFXPoolWithoutInstance, PlaysNothing) {
    Scene scene;
    TemplatePtr splash = Splash();
    EXPECT_EQ(PFXPool::PlayPFX(splash, {}), nullptr);
    EXPECT_EQ(PFXPool::PlayColouredPFX(splash, {}, {}), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

} // namespace
