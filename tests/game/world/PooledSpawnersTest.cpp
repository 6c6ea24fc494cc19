// The chance-based and plain pooled-object spawners, the timed shooting-fish spawner and the
// food scatterer.
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/math/Curve.h"
#include "game/pools/ObjectPool.h"
#include "game/pools/PooledObject.h"
#include "game/world/ChancePooledObjectSpawner.h"
#include "game/world/FoodSpawner.h"
#include "game/world/PooledObjectSpawner.h"
#include "game/world/ShootingFishSpawner.h"
#include "game/world/WorldTestSupport.h"

using namespace engine;
using namespace game;
using namespace world_test;

namespace {

class Marker : public Component {};

class PooledSpawnersTest : public ::testing::Test {
protected:
    Scene scene;
    TemplatePtr thing = MakeTemplate("thing", [](GameObject& root) {
        root.AddComponent<Marker>();
        root.transform().SetLocalScale({2, 3, 1});
    });
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kDt);
    }
};

TEST_F(PooledSpawnersTest, ChanceSpawnerPlacesUnderItselfByChanceAndReturnsWhenSwitchedOff) {
    scene.BeginLoad();
    GameObject* parent = scene.CreateGameObject("Spot");
    parent->transform().SetPosition({10, 20, 0});
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    auto* always = parent->AddComponent<ChancePooledObjectSpawner>();
    always->templ = thing;
    always->spawnChance = 100;
    GameObject* other = scene.CreateGameObject("Other");
    auto* never = other->AddComponent<ChancePooledObjectSpawner>();
    never->templ = thing;
    never->spawnChance = 0;
    scene.EndLoad();

    EXPECT_EQ(always->SpawnRadius(), std::numeric_limits<float>::max());
    for (int i = 0; i < 10; ++i)
        never->Init();
    EXPECT_FALSE(never->HasObject());

    always->Init();
    ASSERT_TRUE(always->HasObject());
    GameObject* obj = always->spawnedObject.get();
    EXPECT_EQ(obj->transform().parent(), &parent->transform());
    EXPECT_EQ(obj->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(obj->transform().localScale(), (Vec3{2, 3, 1}));
    always->Init(); // placed again with its kit: keeps the one it has
    EXPECT_EQ(always->spawnedObject.get(), obj);

    parent->SetActive(false);
    EXPECT_FALSE(always->HasObject());
    EXPECT_FALSE(ObjectPool::IsHandedOut(obj));
    EXPECT_EQ(ObjectPool::StackCount(thing), 1);
}

TEST_F(PooledSpawnersTest, ChanceSpawnerLeavesACopyAloneOnceItWentBackByItself) {
    scene.BeginLoad();
    GameObject* a = scene.CreateGameObject("A");
    auto* first = a->AddComponent<ChancePooledObjectSpawner>();
    GameObject* b = scene.CreateGameObject("B");
    auto* second = b->AddComponent<ChancePooledObjectSpawner>();
    for (auto* s : {first, second}) {
        s->templ = thing;
        s->spawnChance = 100;
    }
    scene.EndLoad();
    first->Init();
    GameObject* obj = first->spawnedObject.get();
    ObjectPool::Recycle(thing, obj); // e.g. a mine that blew up
    EXPECT_FALSE(first->HasObject());
    second->Init();
    ASSERT_EQ(second->spawnedObject.get(), obj) << "the pool hands the same copy on";

    a->SetActive(false); // must not take the copy away from its new spawner
    EXPECT_TRUE(ObjectPool::IsHandedOut(obj));
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_TRUE(second->HasObject());
    a->SetActive(true);
    first->Init(); // and it may place a new one of its own
    EXPECT_TRUE(first->HasObject());
    EXPECT_NE(first->spawnedObject.get(), obj);

    // Its own copy goes back by itself and stays under it while the pool hands another one
    // over: the stale copy moves out, so the marker holds only what it shows.
    GameObject* own = first->spawnedObject.get();
    ObjectPool::Recycle(thing, own);
    ObjectPool::Recycle(thing, obj); // the top of the stack now
    first->Init();
    EXPECT_EQ(first->spawnedObject.get(), obj);
    ASSERT_EQ(a->transform().childCount(), 1);
    EXPECT_EQ(a->transform().GetChild(0), &obj->transform());
    EXPECT_EQ(own->transform().parent(), nullptr);
    EXPECT_FALSE(own->activeSelf());
    EXPECT_EQ(ObjectPool::StackCount(thing), 1) << "still idle in the pool";
}

TEST_F(PooledSpawnersTest, PooledObjectSpawnerReplacesItsObjectAtANewRoundOnlyIfItWasSwitchedOff) {
    TemplatePtr pooled =
        MakeTemplate("coin", [](GameObject& root) { root.AddComponent<PooledObject>(); });
    scene.BeginLoad();
    GameObject* spot = scene.CreateGameObject("CoinSpot");
    spot->transform().SetPosition({4, 5, 0});
    auto* s = spot->AddComponent<PooledObjectSpawner>();
    s->templ = pooled;
    scene.EndLoad();
    Frames(1);
    ASSERT_TRUE(s->myObj.alive());
    GameObject* obj = s->myObj.get();
    EXPECT_EQ(obj->transform().position(), (Vec3{4, 5, 0}));
    auto* po = obj->GetComponent<PooledObject>();
    EXPECT_EQ(po->myTemplate, pooled);
    EXPECT_EQ(po->mySpawner.get(), s);

    spot->transform().SetPosition({40, 50, 0});
    s->Restart();
    EXPECT_EQ(s->myObj.get(), obj) << "still out: kept";
    EXPECT_EQ(spot->transform().position(), (Vec3{40, 50, 0})) << "the spawner does not move back";

    obj->SetActive(false); // collected: back to the pool, which tells the spawner
    EXPECT_FALSE(s->myObj.alive());
    s->Restart();
    ASSERT_TRUE(s->myObj.alive());
    EXPECT_EQ(s->myObj->transform().position(), (Vec3{40, 50, 0}));
    EXPECT_TRUE(s->myObj->activeSelf());
}

TEST_F(PooledSpawnersTest, ShootingFishChanceIsCheckedEveryIntervalAlongTheCurve) {
    const struct {
        float percent;
        int expected;
    } cases[] = {{0, 0}, {0.99f, 0}, {100, 3}};
    for (const auto& c : cases) {
        TemplatePtr shooter =
            MakeTemplate("shooter", [](GameObject& root) { root.AddComponent<Marker>(); });
        scene.BeginLoad();
        GameObject* obj = scene.CreateGameObject("ShootingFishSpawner");
        auto* s = obj->AddComponent<ShootingFishSpawner>();
        s->shootingFishTemplate = shooter;
        s->copiesAhead = 0;
        s->spawnCheckIntervals = 0.41f;
        s->spawnChance = Curve::Constant(c.percent);
        scene.EndLoad();
        std::vector<Marker*> before;
        scene.FindObjectsOfType(before, true);
        // The timer starts at 0: first check in the first frame, then every 25th frame.
        Frames(61); // checks in frames 1, 26 and 51
        std::vector<Marker*> after;
        scene.FindObjectsOfType(after, true);
        EXPECT_EQ(static_cast<int>(after.size() - before.size()), c.expected) << c.percent;
        obj->SetActive(false);
    }
}

// A fish that has crossed the screen switches itself off; the next entry wakes it instead of
// adding another copy to the scene, and a fish still crossing is never taken.
TEST_F(PooledSpawnersTest, ShootingFishThatSwitchedOffAreWokenForTheNextEntry) {
    TemplatePtr shooter =
        MakeTemplate("shooter", [](GameObject& root) { root.AddComponent<Marker>(); });
    scene.BeginLoad();
    auto* s = scene.CreateGameObject("ShootingFishSpawner")->AddComponent<ShootingFishSpawner>();
    s->shootingFishTemplate = shooter;
    s->copiesAhead = 0;
    s->spawnCheckIntervals = 0.41f;
    s->spawnChance = Curve::Constant(100);
    scene.EndLoad();
    auto fish = [&] {
        std::vector<Marker*> all;
        scene.FindObjectsOfType(all, true);
        return all;
    };
    Frames(1); // first check
    ASSERT_EQ(fish().size(), 1u);
    GameObject* first = &fish()[0]->gameObject();
    Frames(25); // second check: the first one is still out
    ASSERT_EQ(fish().size(), 2u);
    first->SetActive(false); // it has left the view
    Frames(25);              // third check
    EXPECT_EQ(fish().size(), 2u);
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(PooledSpawnersTest, FoodIsScatteredInsideTheEllipseOfThePlayableArea) {
    TemplatePtr food = MakeTemplate("food", [](GameObject& root) { root.AddComponent<Marker>(); });
    scene.BeginLoad();
    auto* s = scene.CreateGameObject("Food")->AddComponent<FoodSpawner>();
    s->foodTemplate = food;
    s->playableArea = {-10, 0, 40, 20}; // centre (10, 10), half size (20, 10)
    scene.EndLoad();
    Frames(2);
    std::vector<Marker*> all;
    scene.FindObjectsOfType(all);
    ASSERT_EQ(all.size(), 50u);
    for (Marker* m : all) {
        Vec3 p = m->transform().position();
        float ex = (p.x - 10) / 20, ey = (p.y - 10) / 10;
        EXPECT_LE(ex * ex + ey * ey, 1.0001f);
        EXPECT_EQ(p.z, 0);
        EXPECT_EQ(m->transform().eulerAngles(), (Vec3{0, 0, 0}));
    }
}

} // namespace
