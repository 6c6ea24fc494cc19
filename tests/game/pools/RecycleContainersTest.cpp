/*
 * Checks how the recycle list, queue and stack, ObjectPool and EnemyPool hand objects back out.
 * The tests put objects to rest in a container or pool, ask for one back and compare identity,
 * active state, placement and remaining count. An object is held only between its return and its
 * next retrieval, so a freshly created copy is not counted until somebody recycles it. Tests about
 * destroyed entries step the scene after Destroy, so that the entry is dead by the time it is
 * looked at.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/pools/EnemyPool.h"
#include "game/pools/ObjectPool.h"
#include "game/pools/PooledObject.h"
#include "game/pools/RecycleList.h"
#include "game/pools/RecycleQueue.h"
#include "game/pools/RecycleStack.h"

using namespace engine;
using namespace game;

namespace {

class PoolFixture : public ::testing::Test {
protected:
    Scene scene;
    // The root sits away from the origin so that a placement kept from the template differs from
    // both zero and a requested position.
    TemplatePtr tpl = MakeTemplate("thing", [](GameObject& root) {
        root.transform().SetLocalPosition({1, 1, 0});
    });
    void EndFrame() { scene.Step(1.0f / 60.0f); }
    // Objects that are destroyed by something else while waiting in a container.
    GameObject* MakeDead() {
        GameObject* g = scene.Instantiate(*tpl);
        scene.Destroy(g);
        return g;
    }
};

TEST_F(PoolFixture, EmptyContainersCreateAndStayEmpty) {
    RecycleList list;
    RecycleQueue queue;
    RecycleStack stack;
    bool created = false;
    GameObject* a = list.RetrieveOrCreate(*tpl, Vec3{5, 0, 0}, created);
    EXPECT_TRUE(created);
    EXPECT_EQ(a->transform().position(), (Vec3{5, 0, 0}));
    EXPECT_NE(queue.RetrieveOrCreate(*tpl), nullptr);
    EXPECT_NE(stack.RetrieveOrCreate(*tpl), nullptr);
    // Three copies were made, yet the sum is zero: creating hands the object straight to the
    // caller and adds no entry.
    EXPECT_EQ(list.Count() + queue.Count() + stack.Count(), 0);
}

TEST_F(PoolFixture, RetrievalOrderPerContainer) {
    RecycleList list;
    RecycleQueue queue;
    RecycleStack stack;
    GameObject* a = scene.Instantiate(*tpl);
    GameObject* b = scene.Instantiate(*tpl);
    list.Recycle(a);
    list.Recycle(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(list.RetrieveOrCreate(*tpl), b); // last added first
    // Object a still waits in the list while it enters the queue. The containers keep separate
    // entries, so this affects neither the order nor the result here.
    queue.Recycle(a);
    queue.Recycle(b);
    EXPECT_EQ(queue.RetrieveOrCreate(*tpl), a); // first added first
    stack.Recycle(a);
    stack.Recycle(b);
    GameObject* top = stack.RetrieveOrCreate(*tpl);
    EXPECT_EQ(top, b);
    EXPECT_TRUE(top->activeSelf());
}

TEST_F(PoolFixture, DeadEntriesAreSkippedAndDropped) {
    RecycleStack stack;
    GameObject* live = scene.Instantiate(*tpl);
    stack.Recycle(live);
    GameObject* dead = scene.Instantiate(*tpl);
    stack.Recycle(dead);
    // The dead entry lies on top, so retrieval has to meet it first, drop it and go on to the live
    // one below. Both entries leave, taking the count from 2 to 0.
    scene.Destroy(dead);
    EndFrame();
    EXPECT_EQ(stack.RetrieveOrCreate(*tpl), live);
    EXPECT_EQ(stack.Count(), 0);

    RecycleList list;
    GameObject* d1 = scene.Instantiate(*tpl);
    GameObject* d2 = scene.Instantiate(*tpl);
    list.Recycle(d1);
    list.Recycle(d2);
    scene.Destroy(d1);
    scene.Destroy(d2);
    EndFrame();
    // Starts as the opposite of the expected result, so the check also proves that the call writes
    // the flag.
    bool created = false;
    GameObject* fresh = list.RetrieveOrCreate(*tpl, Vec3{0, 0, 0}, created);
    EXPECT_TRUE(created);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PoolFixture, RandomRetrievalRedrawsAmongRemainingEntries) {
    RecycleList list;
    std::vector<GameObject*> objs;
    for (int i = 0; i < 5; ++i) {
        objs.push_back(scene.Instantiate(*tpl));
        list.Recycle(objs.back());
    }
    // Find the seed whose first draw hits index 2, then make that entry dead.
    Random::InitState(1234);
    // The range has to equal the number of entries, because retrieval draws over the whole list;
    // with another range the same seed could point at a different entry.
    int first = Random::Range(0, 5);
    scene.Destroy(objs[static_cast<size_t>(first)]);
    EndFrame();
    // Seeding again makes the first draw inside the retrieval repeat the one above and land on the
    // dead entry.
    Random::InitState(1234);
    bool created = true;
    GameObject* got = list.RetrieveOrCreateRandom(*tpl, Vec3{}, created);
    EXPECT_FALSE(created);
    EXPECT_TRUE(Ref<GameObject>(got).alive());
    EXPECT_EQ(list.Count(), 3); // the dead entry and the returned one left
}

// The list keeps one entry per object, while the queue and stack store each return. Code that uses
// those two directly has to avoid returning an object twice if it wants one entry for it.
TEST_F(PoolFixture, DuplicateRecyclingPerContainer) {
    GameObject* a = scene.Instantiate(*tpl);
    RecycleList list;
    RecycleQueue queue;
    RecycleStack stack;
    list.Recycle(a);
    list.Recycle(a);
    queue.Recycle(a);
    queue.Recycle(a);
    stack.Recycle(a);
    stack.Recycle(a);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(stack.Count(), 2);
}

TEST_F(PoolFixture, StackRecycleOfDeadReferenceWarns) {
    RecycleStack stack;
    GameObject* g = scene.Instantiate(*tpl);
    // The raw pointer is of no use once the object is gone; the Ref can still be passed on and
    // report that its target is dead.
    Ref<GameObject> ref(g);
    scene.Destroy(g);
    EndFrame();
    LogCapture log;
    stack.Recycle(ref);
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "null"));
}

TEST_F(PoolFixture, StackParentPlacementRules) {
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    RecycleStack stack;
    // Empty stack: a new copy keeps its world placement (template places it at 1,1).
    GameObject* fresh = stack.RetrieveOrCreate(*tpl, parent);
    EXPECT_EQ(fresh->transform().parent(), &parent->transform());
    EXPECT_EQ(fresh->transform().position(), (Vec3{1, 1, 0}));
    // Reused: attached keeping its local placement.
    stack.Recycle(fresh);
    // Detaching keeps the world position, so local and world are both (1, 1) again. Reuse then
    // keeps that local value under a parent at x = 10, which gives a world x of 11.
    fresh->transform().SetParent(nullptr);
    GameObject* reused = stack.RetrieveOrCreate(*tpl, parent);
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(reused->transform().localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(reused->transform().position(), (Vec3{11, 1, 0}));
    // _worldSpace false on an empty stack: created under the parent in local placement.
    RecycleStack other;
    // Neither copy is recycled, so the stack is still empty for the second call and both calls
    // take the creation path.
    GameObject* local = other.RetrieveOrCreate(*tpl, parent, false);
    EXPECT_EQ(local->transform().position(), (Vec3{11, 1, 0}));
    GameObject* world = other.RetrieveOrCreate(*tpl, parent, true);
    EXPECT_EQ(world->transform().position(), (Vec3{1, 1, 0}));
}

TEST_F(PoolFixture, EmptyDestroysAndClearForgets) {
    RecycleList list;
    GameObject* a = scene.Instantiate(*tpl);
    GameObject* b = scene.Instantiate(*tpl);
    // Both containers end up with a count of zero, so only these references show that Empty
    // destroyed its object and Clear merely let go of it.
    Ref<GameObject> ra(a), rb(b);
    list.Recycle(a);
    list.Empty();
    RecycleQueue q;
    q.Recycle(b);
    q.Clear();
    EndFrame();
    EXPECT_FALSE(ra.alive());
    EXPECT_TRUE(rb.alive());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(q.Count(), 0);
}

class Spawned : public Component {};

TEST_F(PoolFixture, ObjectPoolReuseAndPooledObjectDeactivation) {
    int cleared = 0;
    PooledObject::clearSpawnerObject = [&](Component&) { ++cleared; };
    // The link is process-wide: the test's own goes with the test.
    struct ForgetLink {
        // The callback captures a local counter by reference. Resetting it on scope exit, even
        // after a failed assertion, keeps later deactivations from reaching a counter that no
        // longer exists.
        ~ForgetLink() { PooledObject::clearSpawnerObject = nullptr; }
    } forget;
    GameObject* spawnerObj = scene.CreateGameObject("spawner");
    Component* spawner = spawnerObj->AddComponent<Spawned>();

    TemplatePtr pooled =
        MakeTemplate("pooled", [](GameObject& root) { root.AddComponent<PooledObject>(); });
    GameObject* a = ObjectPool::GetObj(pooled, Vec3{3, 0, 0});
    auto* po = a->GetComponent<PooledObject>();
    po->SetTemplate(pooled);
    po->SetSpawner(spawner);
    EXPECT_TRUE(ObjectPool::IsHandedOut(a));
    // Deactivation alone returns the object: PooledObject knows its template from SetTemplate, so
    // it lands on that stack, and the spawner link is cleared once.
    a->SetActive(false); // e.g. despawned by its owner
    EXPECT_FALSE(ObjectPool::IsHandedOut(a));
    EXPECT_EQ(ObjectPool::StackCount(pooled), 1);
    EXPECT_EQ(cleared, 1);
    // Returning it again is ignored.
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(pooled, a);
    EXPECT_EQ(ObjectPool::StackCount(pooled), 1);
    EXPECT_EQ(ObjectPool::GetObj(pooled), a);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolFixture, EnemyPoolStartsWithThreeCopiesPerTemplate) {
    TemplatePtr small1 = MakeTemplate("small1", [](GameObject&) {});
    TemplatePtr small2 = MakeTemplate("small2", [](GameObject&) {});
    TemplatePtr big = MakeTemplate("big", [](GameObject&) {});
    GameObject* poolObj = scene.CreateGameObject("pool");
    // The pool stays inactive until its data is filled in, because activation builds the pools
    // from that data. Adding the component to an active object would start it with no rows.
    poolObj->SetActive(false);
    auto* pool = poolObj->AddComponent<EnemyPool>();
    pool->data = {{small1, 3}, {small2, 3}, {big, 5}};
    poolObj->SetActive(true);
    // Rows with the same key share one pool: two templates under 3 give 2 * 3 = 6 copies, one
    // under 5 gives 3, and the container holds all 9.
    ASSERT_EQ(pool->enemyPools.size(), 2u);
    EXPECT_EQ(pool->enemyPools[3].Count(), 6);
    EXPECT_EQ(pool->enemyPools[5].Count(), 3);
    EXPECT_EQ(pool->enemyContainer->transform().childCount(), 9);
    GameObject* e = pool->GetEnemy(5, Vec3{7, 7, 0});
    EXPECT_TRUE(e->activeInHierarchy());
    EXPECT_EQ(e->transform().position(), (Vec3{7, 7, 0}));
    EXPECT_EQ(pool->enemyPools[5].Count(), 2);
    pool->Recycle(5, e);
    EXPECT_EQ(pool->enemyPools[5].Count(), 3);
    EXPECT_FALSE(e->activeSelf());
}

} // namespace
