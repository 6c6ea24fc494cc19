// The template-keyed ObjectPool with PooledObject, and the level-keyed EnemyPool.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/pools/EnemyPool.h"
#include "game/pools/ObjectPool.h"
#include "game/pools/PooledObject.h"

using namespace engine;
using namespace game;

namespace {

class Enables : public Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// Stands in for a spawner: remembers the object it placed until told that it is gone.
class FakeSpawner : public Component {
public:
    Ref<GameObject> myObj;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    Scene scene;
    TemplatePtr coin = MakeTemplate("coin", [](GameObject& root) { root.AddComponent<Enables>(); });
    TemplatePtr mine = MakeTemplate("coin", [](GameObject&) {}); // same name, other template
};

TEST_F(ObjectPoolTest, ReturnedCopiesAreReusedBeforeNewOnesAreMade) {
    std::vector<GameObject*> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(ObjectPool::GetObj(coin, Vec3{float(i), 0, 0}));
    const size_t objects = scene.ObjectCount();
    for (GameObject* g : out)
        ObjectPool::Recycle(g);
    EXPECT_EQ(ObjectPool::StackCount(coin), 4);

    std::set<GameObject*> again;
    for (int i = 0; i < 4; ++i)
        again.insert(ObjectPool::GetObj(coin, Vec3{0, 9, 0}));
    EXPECT_EQ(again, std::set<GameObject*>(out.begin(), out.end()));
    EXPECT_EQ(scene.ObjectCount(), objects);
    EXPECT_EQ(ObjectPool::StackCount(coin), 0);
    for (GameObject* g : again) {
        EXPECT_TRUE(g->activeSelf());
        EXPECT_EQ(g->transform().position(), (Vec3{0, 9, 0}));
        EXPECT_EQ(g->GetComponent<Enables>()->enables, 2);
    }
    ObjectPool::GetObj(coin); // the stack is empty again: a fifth copy
    EXPECT_EQ(scene.ObjectCount(), objects + 1);
}

// Prewarm tops the idle copies up to the number asked, counting those already idle, and
// hands-out afterwards reuse them without making new ones.
TEST_F(ObjectPoolTest, PrewarmTopsUpTheIdleCopies) {
    const struct { int idle, asked, after; } cases[] = {{0, 3, 3}, {2, 3, 3}, {5, 3, 5}, {2, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.idle) + " idle, " + std::to_string(c.asked) + " asked");
        TemplatePtr gem = MakeTemplate("gem", [](GameObject&) {}); // a stack of its own
        std::vector<GameObject*> early;
        for (int i = 0; i < c.idle; ++i)
            early.push_back(ObjectPool::GetObj(gem));
        for (GameObject* g : early)
            ObjectPool::Recycle(gem, g);
        const size_t before = scene.ObjectCount();
        ObjectPool::Prewarm(gem, c.asked);
        EXPECT_EQ(ObjectPool::StackCount(gem), c.after);
        EXPECT_EQ(scene.ObjectCount(), before + static_cast<size_t>(c.after - c.idle));
        std::vector<GameObject*> out;
        for (int i = 0; i < c.after; ++i)
            out.push_back(ObjectPool::GetObj(gem));
        EXPECT_EQ(scene.ObjectCount(), before + static_cast<size_t>(c.after - c.idle));
        for (GameObject* g : out)
            EXPECT_TRUE(ObjectPool::IsHandedOut(g));
    }
}

// Pools key on template identity, not on the template's name.
TEST_F(ObjectPoolTest, TemplatesWithTheSameNameKeepSeparateStacks) {
    GameObject* c = ObjectPool::GetObj(coin);
    GameObject* m = ObjectPool::GetObj(mine);
    ObjectPool::Recycle(coin, c);
    ObjectPool::Recycle(m);
    EXPECT_EQ(ObjectPool::StackCount(coin), 1);
    EXPECT_EQ(ObjectPool::StackCount(mine), 1);
    EXPECT_EQ(ObjectPool::GetObj(mine), m);
    EXPECT_EQ(ObjectPool::GetObj(coin), c);
}

TEST_F(ObjectPoolTest, ObjectsItDidNotHandOutAreIgnored) {
    GameObject* stranger = scene.Instantiate(*coin);
    ObjectPool::Recycle(stranger);
    ObjectPool::Recycle(coin, stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(ObjectPool::StackCount(coin), 0);

    GameObject* g = ObjectPool::GetObj(coin);
    ObjectPool::Recycle(g);
    ObjectPool::Recycle(g);       // already back
    ObjectPool::Recycle(coin, g); // likewise
    EXPECT_EQ(ObjectPool::StackCount(coin), 1);
    EXPECT_FALSE(ObjectPool::IsHandedOut(g));
}

// However it is switched off, a pooled copy goes back to its stack once and its spawner
// forgets it, so the spawner places a new one at its next restart.
TEST_F(ObjectPoolTest, ADeactivatedPooledObjectReturnsItselfAndReleasesItsSpawner) {
    PooledObject::clearSpawnerObject = [](Component& s) {
        static_cast<FakeSpawner&>(s).myObj.reset();
    };
    // The link is process-wide: the test's own goes with the test.
    struct ForgetLink {
        ~ForgetLink() { PooledObject::clearSpawnerObject = nullptr; }
    } forget;
    TemplatePtr pooled =
        MakeTemplate("pooled", [](GameObject& root) { root.AddComponent<PooledObject>(); });
    auto* spawner = scene.CreateGameObject("spawner")->AddComponent<FakeSpawner>();
    GameObject* holder = scene.CreateGameObject("kit");

    GameObject* g = ObjectPool::GetObj(pooled, Vec3{1, 2, 0});
    g->transform().SetParent(&holder->transform());
    auto* po = g->GetComponent<PooledObject>();
    po->SetTemplate(pooled);
    po->SetSpawner(spawner);
    spawner->myObj = g;

    holder->SetActive(false); // switched off with its kit, not by the pool
    EXPECT_FALSE(spawner->myObj.alive());
    EXPECT_FALSE(ObjectPool::IsHandedOut(g));
    EXPECT_EQ(ObjectPool::StackCount(pooled), 1);

    // The pool's own recycle does not return it a second time.
    holder->SetActive(true);
    EXPECT_EQ(ObjectPool::StackCount(pooled), 1);
    EXPECT_EQ(ObjectPool::GetObj(pooled), g);
    ObjectPool::Recycle(g);
    EXPECT_EQ(ObjectPool::StackCount(pooled), 1);
}

TEST_F(ObjectPoolTest, APooledObjectWithoutSpawnerOrTemplateIsHarmless) {
    TemplatePtr pooled =
        MakeTemplate("pooled", [](GameObject& root) { root.AddComponent<PooledObject>(); });
    GameObject* bare = scene.Instantiate(*pooled);
    bare->SetActive(false); // no template set: nothing to return to
    GameObject* g = ObjectPool::GetObj(pooled);
    g->GetComponent<PooledObject>()->SetTemplate(pooled);
    g->SetActive(false);
    EXPECT_EQ(ObjectPool::StackCount(pooled), 1);
}

// The enemy templates carry their kind in the object name.
class EnemyPoolTest : public ::testing::Test {
protected:
    Scene scene;
    TemplatePtr small1 = MakeTemplate("small1", [](GameObject&) {});
    TemplatePtr small2 = MakeTemplate("small2", [](GameObject&) {});
    TemplatePtr big = MakeTemplate("big", [](GameObject&) {});
    EnemyPool* pool = nullptr;

    void SetUp() override {
        GameObject* o = scene.CreateGameObject("EnemyPool");
        o->SetActive(false);
        pool = o->AddComponent<EnemyPool>();
        pool->data = {{small1, 3}, {small2, 3}, {big, 5, 4}}; // four of the big one
        o->SetActive(true);
    }
};

TEST_F(EnemyPoolTest, FillsThreeIdleCopiesPerTemplateOrAsManyAsItsRecordAsks) {
    EXPECT_EQ(EnemyPool::instance(), pool);
    ASSERT_EQ(pool->enemyPools.size(), 2u);
    EXPECT_EQ(pool->enemyPools.at(3).Count(), 6);
    EXPECT_EQ(pool->enemyPools.at(5).Count(), 4);
    EXPECT_EQ(pool->enemyTemplates.at(3), (std::vector<TemplatePtr>{small1, small2}));
    EXPECT_EQ(pool->enemyTemplates.at(5), (std::vector<TemplatePtr>{big}));
    ASSERT_TRUE(pool->enemyContainer.alive());
    EXPECT_EQ(pool->enemyContainer->name, "EnemyContainer");
    EXPECT_EQ(pool->enemyContainer->transform().childCount(), 10);
    for (const auto& [level, list] : pool->enemyPools)
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_FALSE(list[i]->activeSelf());
}

// A level hands out copies of its own templates only: first the idle ones, then new copies
// made from its templates, which are not put under the container.
TEST_F(EnemyPoolTest, GetEnemyHandsOutCopiesOfTheRequestedLevelOnly) {
    Random::InitState(5);
    std::map<std::string, int> kinds;
    std::set<GameObject*> handed;
    for (int i = 0; i < 10; ++i) {
        GameObject* e = pool->GetEnemy(3, Vec3{float(i), 1, 0});
        ASSERT_TRUE(e->activeInHierarchy());
        EXPECT_EQ(e->transform().position(), (Vec3{float(i), 1, 0}));
        ++kinds[e->name];
        handed.insert(e);
        if (i >= 6) {
            EXPECT_EQ(e->parent(), nullptr) << "made on demand";
        }
    }
    EXPECT_EQ(handed.size(), 10u);
    EXPECT_EQ(kinds.count("big"), 0u);
    EXPECT_EQ(kinds["small1"] + kinds["small2"], 10);
    EXPECT_GE(kinds["small1"], 3);
    EXPECT_GE(kinds["small2"], 3);
    EXPECT_EQ(pool->enemyPools.at(3).Count(), 0);
    EXPECT_EQ(pool->enemyPools.at(5).Count(), 4);

    // Copies made on demand join the pool when they come back: it only grows.
    for (GameObject* e : handed)
        pool->Recycle(3, e);
    EXPECT_EQ(pool->enemyPools.at(3).Count(), 10);
}

TEST_F(EnemyPoolTest, ALevelNoTemplateHasIsAProgrammingError) {
    EXPECT_DEATH(pool->GetEnemy(4, Vec3{}), "level requirement");
    GameObject* e = pool->GetEnemy(5, Vec3{});
    EXPECT_DEATH(pool->Recycle(4, e), "level requirement");
}

} // namespace
