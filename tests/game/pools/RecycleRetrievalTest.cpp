// Retrieval details of the recycle containers: dead entries, random draws, placement on reuse
// and the object's lifecycle across reuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/pools/RecycleList.h"
#include "game/pools/RecycleQueue.h"
#include "game/pools/RecycleStack.h"

using namespace engine;
using namespace game;

namespace {

// Counts its lifecycle calls, as an enemy or effect that resets itself on activation would.
class Lifecycle : public Component {
public:
    // The counters are never reset, so a test reads totals since the object was created, including
    // the first activation.
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class RecycleRetrievalTest : public ::testing::Test {
protected:
    Scene scene;
    // Offset and rotation are both non-zero, so a test can tell which of them survives creation or
    // reuse and which is replaced.
    TemplatePtr tpl = MakeTemplate("thing", [](GameObject& root) {
        root.AddComponent<Lifecycle>();
        root.transform().SetLocalPosition({1, 1, 0});
        root.transform().SetLocalEulerAngles({0, 0, 30});
    });

    GameObject* Make() { return scene.Instantiate(*tpl); }
    // Tests call EndFrame after this and before the retrieval, so that the container meets an
    // entry that is really dead.
    void Kill(GameObject* g) { scene.Destroy(g); }
    void EndFrame() { scene.Step(1.0f / 60.0f); }
};

// Every container: entries that are all dead give a new copy and leave the container empty.
TEST_F(RecycleRetrievalTest, OnlyDeadEntriesGiveANewActiveCopyAndAnEmptyContainer) {
    // One row per way of retrieving, so that the same steps run against each container through
    // plain function objects.
    struct Case {
        const char* name;
        std::function<void(GameObject*)> recycle;
        std::function<GameObject*()> retrieve;
        std::function<int()> count;
    };
    // The rows capture these containers and the parent by reference, so they have to outlive the
    // table. Rows for the same container also share it, which works because each row leaves it
    // empty.
    RecycleList list;
    RecycleQueue queue;
    RecycleStack stack;
    GameObject* parent = scene.CreateGameObject("parent");
    const Case cases[] = {
        {"list", [&](GameObject* g) { list.Recycle(g); },
         [&] { return list.RetrieveOrCreate(*tpl, parent); }, [&] { return list.Count(); }},
        {"list random", [&](GameObject* g) { list.Recycle(g); },
         [&] { return list.RetrieveOrCreateRandom(*tpl, parent); }, [&] { return list.Count(); }},
        {"queue", [&](GameObject* g) { queue.Recycle(g); },
         [&] {
             return queue.RetrieveOrCreate(*tpl, Vec3{4, 4, 0});
         },
         [&] { return queue.Count(); }},
        {"stack", [&](GameObject* g) { stack.Recycle(g); },
         [&] { return stack.RetrieveOrCreate(*tpl, parent); }, [&] { return stack.Count(); }},
        {"stack world", [&](GameObject* g) { stack.Recycle(g); },
         [&] { return stack.RetrieveOrCreate(*tpl, parent, true); }, [&] { return stack.Count(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three entries make the retrieval pass several dead ones in a row; a single retry would
        // not be enough.
        std::vector<GameObject*> dead = {Make(), Make(), Make()};
        // The objects go in alive and die while waiting. Killing them first would test the
        // recycling of dead objects instead.
        for (GameObject* g : dead)
            c.recycle(g);
        for (GameObject* g : dead)
            Kill(g);
        EndFrame();
        ASSERT_EQ(c.count(), 3); // dead entries still count until a retrieval meets them

        // The retrieval drops all three entries, 3 to 0, and only then creates. The new copy is
        // not recycled, so the next row for this container starts from zero.
        GameObject* got = c.retrieve();
        ASSERT_NE(got, nullptr);
        EXPECT_TRUE(got->activeInHierarchy());
        EXPECT_EQ(c.count(), 0);
    }
}

// A five-entry list whose first draw hits a dead entry draws again among the four left.
TEST_F(RecycleRetrievalTest, RandomRetrievalRedrawsAmongTheRemainingEntries) {
    for (uint32_t seed : {1u, 7u, 99u, 2024u}) {
        SCOPED_TRACE(seed);
        RecycleList list;
        std::vector<GameObject*> objs;
        for (int i = 0; i < 5; ++i) {
            objs.push_back(Make());
            list.Recycle(objs.back());
        }
        Random::InitState(seed);
        // Predicts the two draws of the retrieval in its own order: one over five entries, then
        // one over the four left after the dead entry is dropped.
        const int first = Random::Range(0, 5);
        const int second = Random::Range(0, 4);
        std::vector<GameObject*> remaining = objs;
        // The prediction relies on removal keeping the order of the rest. With first = 2 and
        // second = 2 the remaining entries are 0, 1, 3, 4 and the result is entry 3; moving the
        // last entry into the gap would give entry 4.
        remaining.erase(remaining.begin() + first);
        GameObject* expected = remaining[static_cast<size_t>(second)];
        Kill(objs[static_cast<size_t>(first)]);
        EndFrame();

        // The prediction used up two numbers, so the generator is set back to let the retrieval
        // draw the same ones.
        Random::InitState(seed);
        bool created = true;
        GameObject* got = list.RetrieveOrCreateRandom(*tpl, Vec3{2, 3, 0}, created);
        EXPECT_EQ(got, expected);
        EXPECT_FALSE(created);
        EXPECT_EQ(got->transform().position(), (Vec3{2, 3, 0}));
        EXPECT_EQ(list.Count(), 3);
        // The count alone would not show which entry left, so the rest is searched for the object
        // just handed out.
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_NE(list[i], Ref<GameObject>(got));
    }
}

// After the only entry is dropped there is no range left to draw from, so the retrieval has to
// stop drawing and create.
TEST_F(RecycleRetrievalTest, RandomRetrievalOfOneDeadEntryCreates) {
    RecycleList list;
    GameObject* g = Make();
    list.Recycle(g);
    Kill(g);
    EndFrame();
    bool created = false;
    GameObject* got = list.RetrieveOrCreateRandom(*tpl, Vec3{5, 0, 0}, created);
    EXPECT_TRUE(created);
    EXPECT_TRUE(got->activeSelf());
    EXPECT_EQ(got->transform().position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(list.Count(), 0);
}

// Reuse is a deactivate/activate cycle, so each component resets itself in OnEnable; its
// creation step runs once.
TEST_F(RecycleRetrievalTest, AReusedObjectIsReactivatedNotRebuilt) {
    RecycleStack stack;
    // The stack is empty, so this call creates the object and accounts for the single Awake and
    // the first OnEnable.
    GameObject* g = stack.RetrieveOrCreate(*tpl, Vec3{0, 0, 0});
    auto* life = g->GetComponent<Lifecycle>();
    for (int i = 0; i < 3; ++i) {
        stack.Recycle(g);
        EXPECT_FALSE(g->activeSelf());
        // The position changes from round to round, so a stale one from the round before would
        // show.
        ASSERT_EQ(stack.RetrieveOrCreate(*tpl, Vec3{float(i), 0, 0}), g);
        EXPECT_EQ(g->transform().position(), (Vec3{float(i), 0, 0}));
    }
    EXPECT_EQ(life->awakes, 1);
    // One activation at creation plus one for each of the three reuses gives 4; only the three
    // returns deactivate it.
    EXPECT_EQ(life->enables, 4);
    EXPECT_EQ(life->disables, 3);
}

// A copy made at a position starts without rotation; a reused one keeps what it had.
TEST_F(RecycleRetrievalTest, NewCopiesAtAPositionHaveNoRotation) {
    RecycleList list;
    GameObject* fresh = list.RetrieveOrCreate(*tpl, Vec3{3, 0, 0});
    EXPECT_EQ(fresh->transform().localEulerAngles(), (Vec3{0, 0, 0}));
    // The first copy was never recycled, so the list is still empty and this call creates too.
    // Without a position the template's own rotation stays.
    GameObject* plain = list.RetrieveOrCreate(*tpl);
    EXPECT_EQ(plain->transform().localEulerAngles(), (Vec3{0, 0, 30}));
    list.Recycle(plain);
    EXPECT_EQ(list.RetrieveOrCreate(*tpl, Vec3{4, 0, 0}), plain);
    EXPECT_EQ(plain->transform().localEulerAngles(), (Vec3{0, 0, 30}));
}

TEST_F(RecycleRetrievalTest, ListAttachesNewAndReusedObjectsKeepingTheirWorldPlacement) {
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    RecycleList list;
    GameObject* fresh = list.RetrieveOrCreate(*tpl, parent);
    EXPECT_EQ(fresh->transform().parent(), &parent->transform());
    // The world position stays at (1, 1) although the parent is at x = 10, so the local x has
    // become -9.
    EXPECT_EQ(fresh->transform().position(), (Vec3{1, 1, 0}));

    GameObject* loose = Make(); // at (1, 1) in the world
    // The object waits at y = 5 and is asked for at y = 6, which shows that the requested position
    // replaces the old one. Under the parent at x = 10 the world x of -2 becomes a local -12.
    loose->transform().SetPosition({-2, 5, 0});
    list.Recycle(loose);
    bool created = true;
    EXPECT_EQ(list.RetrieveOrCreate(*tpl, Vec3{-2, 6, 0}, created, parent), loose);
    EXPECT_FALSE(created);
    EXPECT_EQ(loose->transform().parent(), &parent->transform());
    EXPECT_EQ(loose->transform().localPosition(), (Vec3{-12, 6, 0}));
}

TEST_F(RecycleRetrievalTest, StackReuseUnderAParentKeepsTheLocalPlacementWhateverWorldSpaceSays) {
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    for (bool worldSpace : {false, true}) {
        RecycleStack stack;
        // The entry is alive, so the flag makes no difference: it matters for a copy made on an
        // empty stack, while a reused object keeps local (1, 1) and appears at x = 11 either way.
        GameObject* g = Make();
        stack.Recycle(g);
        EXPECT_EQ(stack.RetrieveOrCreate(*tpl, parent, worldSpace), g) << worldSpace;
        EXPECT_EQ(g->transform().localPosition(), (Vec3{1, 1, 0})) << worldSpace;
        EXPECT_EQ(g->transform().position(), (Vec3{11, 1, 0})) << worldSpace;
        g->transform().SetParent(nullptr, false);
    }
}

// Copies after only dead entries in a stack are created under the parent in local placement.
TEST_F(RecycleRetrievalTest, StackCopyAfterDeadEntriesIsCreatedUnderTheParent) {
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    RecycleStack stack;
    GameObject* d = Make();
    stack.Recycle(d);
    Kill(d);
    EndFrame();
    // The flag is left at its default, and still the copy lands at x = 10 + 1 = 11. A stack that
    // was empty from the start would keep it at world x = 1, so the two ways to a new copy place
    // it differently.
    GameObject* g = stack.RetrieveOrCreate(*tpl, parent);
    EXPECT_EQ(g->transform().parent(), &parent->transform());
    EXPECT_EQ(g->transform().position(), (Vec3{11, 1, 0}));
    EXPECT_TRUE(g->activeInHierarchy());
}

TEST_F(RecycleRetrievalTest, ForceCreateAlwaysMakesACopyAndLeavesTheContainerAlone) {
    RecycleList list;
    RecycleQueue queue;
    RecycleStack stack;
    GameObject* idle = Make();
    list.Recycle(idle);
    queue.Recycle(idle);
    stack.Recycle(idle);
    GameObject* parent = scene.CreateGameObject("parent");
    // Entries 1 and 4 are the ones made with a parent; the checks below rely on this order.
    const GameObject* made[] = {list.ForceCreate(*tpl), list.ForceCreate(*tpl, parent),
                                queue.ForceCreate(*tpl), stack.ForceCreate(*tpl),
                                stack.ForceCreate(*tpl, parent)};
    for (const GameObject* m : made) {
        EXPECT_NE(m, idle);
        EXPECT_TRUE(m->activeSelf());
    }
    EXPECT_EQ(made[1]->parent(), parent);
    EXPECT_EQ(made[4]->parent(), parent);
    // The one idle object still has its entry in each of the three containers.
    EXPECT_EQ(list.Count() + queue.Count() + stack.Count(), 3);
}

TEST_F(RecycleRetrievalTest, ListEntryAccessAndUniqueAddRemove) {
    RecycleList list;
    GameObject* a = Make();
    GameObject* b = Make();
    list.AddUniqueObjectToPool(a);
    list.AddUniqueObjectToPool(a);
    // AddUniqueObjectToPool only makes the entry, so a caller that wants the object hidden has to
    // use Recycle or deactivate it.
    EXPECT_TRUE(a->activeSelf()); // added, not deactivated
    list.Recycle(b);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], Ref<GameObject>(a));
    EXPECT_EQ(list[1], Ref<GameObject>(b));
    // Removing the first entry moves the next one down, so b changes from index 1 to index 0.
    list.RemoveFromPool(a);
    list.RemoveFromPool(a); // absent: nothing happens
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], Ref<GameObject>(b));
    // The death test runs the access in a child process, so the abort does not end the test run.
    // Index 1 equals the count and is the first one out of range.
    EXPECT_DEATH((void)list[1], "index out of range");
}

TEST_F(RecycleRetrievalTest, StackAndQueueEmptyDestroyAndClearForgets) {
    RecycleStack stack;
    RecycleQueue queue;
    GameObject* s = Make();
    GameObject* q = Make();
    GameObject* kept = Make();
    Ref<GameObject> rs(s), rq(q), rk(kept);
    stack.Recycle(s);
    queue.Recycle(q);
    stack.Empty();
    queue.Empty();
    // Clear gets its own stack, so that its object cannot be mixed up with the one Empty destroys.
    RecycleStack other;
    other.Recycle(kept);
    other.Clear();
    EndFrame();
    EXPECT_FALSE(rs.alive());
    EXPECT_FALSE(rq.alive());
    EXPECT_TRUE(rk.alive());
    EXPECT_EQ(stack.Count() + queue.Count() + other.Count(), 0);
}

} // namespace
