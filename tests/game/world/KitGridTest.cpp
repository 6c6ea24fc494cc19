// The kit grid: layout around the player, growth as the player enters kits, persistence when
// swimming back, the stage-change rebuild and the new-round restart.
#include <map>
#include <set>

#include "game/core/IRoundSystems.h"
#include "game/pools/ObjectPool.h"
#include "game/world/ChancePooledObjectSpawner.h"
#include "game/world/GoldFishSpawner.h"
#include "game/world/WorldTestSupport.h"

using namespace engine;
using namespace game;
using namespace world_test;

namespace {

// Containers 0..levels-1; container i has two ordinary kits "L<i>a", "L<i>b" and a default
// kit "D<i>", all with the rectangle (-20, -15, 40, 30) unless a scale is given.
class KitGridTest : public WorldSceneTest {
protected:
    KitManager* km = nullptr;

    // Each kit may carry a marker that always places a rock from ObjectPool, and one that
    // places a gold fish.
    TemplatePtr rock;
    bool withRocks = false;
    TemplatePtr gold;
    int idleKits = 0; // the manager's idleKitsPerStage

    TemplatePtr Plain(const std::string& name, float scale) const {
        KitPlan plan;
        plan.name = name;
        plan.scale = scale;
        if (withRocks)
            plan.markers.push_back({"RockSpot", {3, 4}, [rock = rock](GameObject& g) {
                                        auto* s = g.AddComponent<ChancePooledObjectSpawner>();
                                        s->templ = rock;
                                        s->spawnChance = 100;
                                        return s;
                                    }});
        if (gold)
            plan.markers.push_back({"GoldSpot", {-3, 4}, [gold = gold](GameObject& g) {
                                        auto* s = g.AddComponent<GoldFishSpawner>();
                                        s->templ = gold;
                                        s->spawnChance = 100;
                                        return s;
                                    }});
        return MakeKitTemplate(plan);
    }

    void Build(int levels, Vec2 playerPos, float scale = 1) {
        scene.BeginLoad();
        BuildRigAndPlayer(playerPos);
        GameObject* mgr = scene.CreateGameObject("KitManager");
        km = mgr->AddComponent<KitManager>();
        km->idleKitsPerStage = idleKits;
        for (int i = 0; i < levels; ++i) {
            PlatformDifficultyContainer c;
            c.spawnLevel = i;
            const std::string n = std::to_string(i);
            c.levelKits.push_back(Plain("L" + n + "a", scale));
            c.levelKits.push_back(Plain("L" + n + "b", scale));
            c.defaultKit = Plain("D" + n, scale);
            km->kits.push_back(c);
        }
        scene.EndLoad();
    }
    Kit* At(int x, int y) const { return km->KitAt({x, y}); }
    Vec2 Pos(int x, int y) const { return At(x, y)->transform().position().xy(); }
    bool Shown(int x, int y) const { return At(x, y)->gameObject().activeSelf(); }
    // Every kit of the grid by cell.
    std::map<std::pair<int, int>, Kit*> Snapshot() const {
        std::map<std::pair<int, int>, Kit*> out;
        for (const auto& col : km->kitLocations)
            for (const auto& cell : col.second)
                out[{col.first, cell.first}] = cell.second.get();
        return out;
    }
};

TEST_F(KitGridTest, CreationPoolsOneIdleCopyOfEachTemplate) {
    Build(3, {0, 0});
    EXPECT_EQ(KitManager::instance(), km);
    EXPECT_EQ(km->maxSpawnLevel, 2);
    ASSERT_EQ(km->kitPools.size(), 3u);
    for (int lvl = 0; lvl < 3; ++lvl) {
        const RecycleList& pool = km->kitPools.at(lvl);
        ASSERT_EQ(pool.Count(), 2);
        std::set<std::string> names;
        for (int i = 0; i < pool.Count(); ++i) {
            EXPECT_FALSE(pool[i]->activeSelf());
            names.insert(pool[i]->name);
        }
        const std::string n = std::to_string(lvl);
        EXPECT_EQ(names, (std::set<std::string>{"L" + n + "a", "L" + n + "b"}));
        EXPECT_EQ(km->templatesByLevel.at(lvl).size(), 2u);
    }
    EXPECT_EQ(game::IKitRestart::instance(), km);
}

// Every marker of a pooled kit may hold one object at a time: the object pool gets that many
// idle copies at creation, so a round never makes one.
TEST_F(KitGridTest, CreationGivesTheObjectPoolOneIdleCopyPerMarkerOfThePooledKits) {
    rock = MakeTemplate("rock", [](GameObject&) {});
    gold = MakeTemplate("gold", [](GameObject&) {});
    withRocks = true;
    idleKits = 5;
    Build(2, {0, 0});
    ASSERT_EQ(km->kitPools.at(0).Count() + km->kitPools.at(1).Count(), 10);
    EXPECT_EQ(ObjectPool::StackCount(rock), 10);
    EXPECT_EQ(ObjectPool::StackCount(gold), 10);
}

// Copies already idle in the object pool count toward the markers' share; the grid makes only
// the rest, and none of them is lost on the way.
TEST_F(KitGridTest, IdleCopiesAlreadyPooledCountTowardTheMarkersShare) {
    rock = MakeTemplate("rock", [](GameObject&) {});
    withRocks = true;
    idleKits = 5;
    std::vector<GameObject*> early;
    for (int i = 0; i < 3; ++i)
        early.push_back(ObjectPool::GetObj(rock));
    for (GameObject* g : early)
        ObjectPool::Recycle(rock, g);
    ASSERT_EQ(ObjectPool::StackCount(rock), 3);
    Build(2, {0, 0});
    EXPECT_EQ(ObjectPool::StackCount(rock), 10);
}

TEST_F(KitGridTest, FirstFrameLaysNineKitsEdgeToEdgeAroundThePlayer) {
    Build(1, {5, 3});
    Frames(1);
    EXPECT_EQ(km->GridKitCount(), 9);
    Kit* centre = At(0, 0);
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(centre->defaultKit);
    EXPECT_EQ(centre->gameObject().name, "D0");
    EXPECT_EQ(Pos(0, 0), (Vec2{5, 3}));
    EXPECT_EQ(Pos(1, 0), (Vec2{45, 3}));
    EXPECT_EQ(Pos(1, -1), (Vec2{45, -27}));
    EXPECT_EQ(Pos(-1, 1), (Vec2{-35, 33}));
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) {
            ASSERT_NE(At(x, y), nullptr) << x << "," << y;
            EXPECT_TRUE(Shown(x, y));
            EXPECT_EQ(At(x, y)->Getlocation(), (Vec2Int{x, y}));
            EXPECT_EQ(At(x, y)->kitLevel, 0);
            EXPECT_EQ(At(x, y)->defaultKit, x == 0 && y == 0);
        }
    EXPECT_TRUE(centre->active);
    EXPECT_EQ(km->currentKitPos, (Vec2Int{0, 0}));
}

TEST_F(KitGridTest, EnteringAKitGrowsTheGridAndHidesFarKits) {
    Build(1, {5, 3});
    Frames(1);
    const auto before = Snapshot();

    MovePlayer({45, 3});
    Frames(1);
    EXPECT_EQ(km->currentKitPos, (Vec2Int{1, 0}));
    EXPECT_EQ(km->GridKitCount(), 12);
    for (int y = -1; y <= 1; ++y) {
        ASSERT_NE(At(2, y), nullptr);
        EXPECT_EQ(Pos(2, y), (Vec2{85, 3.0f + 30.0f * y}));
        EXPECT_TRUE(Shown(2, y));
        EXPECT_FALSE(Shown(-1, y)) << "distance of at least 2 hides the column x = -1";
    }
    // The cells that were there keep their copies.
    for (const auto& [cell, kit] : before)
        EXPECT_EQ(At(cell.first, cell.second), kit);

    // Swimming back: the same copies at the same places, the far column hidden instead.
    std::map<Kit*, Vec2> placed;
    for (const auto& [cell, kit] : Snapshot())
        placed[kit] = kit->transform().position().xy();
    MovePlayer({5, 3});
    Frames(1);
    EXPECT_EQ(km->currentKitPos, (Vec2Int{0, 0}));
    EXPECT_EQ(km->GridKitCount(), 12);
    for (const auto& [kit, pos] : placed)
        EXPECT_EQ(kit->transform().position().xy(), pos);
    for (int y = -1; y <= 1; ++y) {
        EXPECT_TRUE(Shown(-1, y));
        EXPECT_FALSE(Shown(2, y));
    }
}

// A long swim one way: kits left far behind go back to the pool and come round again ahead,
// so the grid stays bounded and, with the pool filled at creation, no copy is ever made.
TEST_F(KitGridTest, ALongSwimReusesTheKitsLeftFarBehind) {
    idleKits = KitManager::MaxGridKits();
    Build(1, {0, 0});
    EXPECT_EQ(km->kitPools.at(0).Count(), idleKits);
    std::set<std::string> names;
    for (int i = 0; i < idleKits; ++i)
        names.insert(km->kitPools.at(0)[i]->name);
    EXPECT_EQ(names, (std::set<std::string>{"L0a", "L0b"})) << "extra copies of every template";
    Frames(1);
    Kit* origin = At(0, 0);
    std::set<Kit*> seen;
    for (int x = 1; x <= 12; ++x) {
        MovePlayer({40.0f * x, 0});
        Frames(1);
        ASSERT_EQ(km->currentKitPos, (Vec2Int{x, 0}));
        EXPECT_LE(km->GridKitCount(), KitManager::MaxGridKits());
        for (const auto& [cell, kit] : Snapshot()) {
            seen.insert(kit);
            const float dx = static_cast<float>(cell.first - x);
            const float dy = static_cast<float>(cell.second);
            EXPECT_LT(dx * dx + dy * dy, KitManager::kForgetDistance * KitManager::kForgetDistance);
            EXPECT_EQ(kit->Getlocation(), (Vec2Int{cell.first, cell.second}));
        }
        if (x == 2) {
            // Two kits back is still the same world.
            EXPECT_EQ(At(0, 0), origin);
        }
    }
    EXPECT_LE(static_cast<int>(seen.size()), idleKits + 1) << "a copy was made during the swim";
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_FALSE(origin->gameObject().activeSelf()) << "the default kit left behind stays hidden";

    // Swimming back: column 9 was given up at x = 12 and is filled again from the pool.
    ASSERT_EQ(At(9, 0), nullptr);
    for (int x = 11; x >= 10; --x) {
        MovePlayer({40.0f * x, 0});
        Frames(1);
    }
    EXPECT_EQ(km->currentKitPos, (Vec2Int{10, 0}));
    EXPECT_EQ(km->GridKitCount(), 12) << "columns 9 to 12 of the swim's three rows";
    for (int y = -1; y <= 1; ++y) {
        ASSERT_NE(At(9, y), nullptr);
        EXPECT_TRUE(Shown(9, y));
        EXPECT_EQ(Pos(9, y), (Vec2{360, 30.0f * y}));
        seen.insert(At(9, y));
    }
    EXPECT_LE(static_cast<int>(seen.size()), idleKits + 1) << "a copy was made swimming back";
}

TEST_F(KitGridTest, PlacedKitsInitTheirMarkersAndPooledKitsLetGoOfTheirObjects) {
    rock = MakeTemplate("rock", [](GameObject&) {});
    withRocks = true;
    Build(1, {5, 3});
    Frames(3); // the view check has switched every marker on
    auto rocksOut = [&] {
        int n = 0;
        for (const auto& [cell, kit] : Snapshot()) {
            auto* s = static_cast<ChancePooledObjectSpawner*>(kit->spawners.at(0).get());
            if (!s->HasObject()) continue;
            ++n;
            const Vec2 expected = kit->transform().position().xy() + Vec2{3, 4};
            EXPECT_EQ(s->spawnedObject->transform().position().xy(), expected);
        }
        return n;
    };
    EXPECT_EQ(rocksOut(), 9);

    // Entering (1, 0): the hidden column gives its rocks back, and the three new kits take
    // exactly those, so no rock is made beyond the nine in view.
    std::vector<Kit*> hidden = {At(-1, -1), At(-1, 0), At(-1, 1)};
    MovePlayer({45, 3});
    Frames(1);
    EXPECT_EQ(km->GridKitCount(), 12);
    auto holds = [](Kit* k) {
        return static_cast<ChancePooledObjectSpawner*>(k->spawners.at(0).get())->HasObject();
    };
    for (Kit* k : hidden)
        EXPECT_FALSE(holds(k));
    EXPECT_EQ(rocksOut(), 9);
    EXPECT_EQ(ObjectPool::StackCount(rock), 0);

    MovePlayer({-200, 0});
    km->Restart(); // eleven kits back to the pool, eight drawn again with the default kit
    EXPECT_EQ(rocksOut(), 9);
    EXPECT_EQ(ObjectPool::StackCount(rock), 0);
    const RecycleList& pool = km->kitPools.at(0);
    ASSERT_EQ(pool.Count(), 3);
    for (int i = 0; i < pool.Count(); ++i)
        EXPECT_FALSE(holds(pool[i]->GetComponent<Kit>()));
}

TEST_F(KitGridTest, ScaledKitsAreLaidOutByTheirScaledRectangle) {
    Build(1, {0, 0}, 2);
    Frames(1);
    Kit* centre = At(0, 0);
    EXPECT_EQ(centre->localRect, (Rect{-40, -30, 80, 60}));
    EXPECT_EQ(centre->transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(Pos(1, 0), (Vec2{80, 0}));
    EXPECT_EQ(Pos(0, -1), (Vec2{0, -60}));
    // Reusing a copy recalculates again, which must not grow it further.
    centre->RecalculateRect();
    centre->RecalculateRect();
    EXPECT_EQ(centre->localRect, (Rect{-40, -30, 80, 60}));
}

TEST_F(KitGridTest, StagesBeyondTheLastContainerUseTheHighestPool) {
    Build(3, {0, 0});
    player->level = 20; // stage 4 with the default interval of 5
    Frames(1);
    for (const auto& [cell, kit] : Snapshot()) {
        EXPECT_EQ(kit->kitLevel, 2);
        EXPECT_EQ(kit->gameObject().name[1], '2');
    }
    std::set<GameObject*> drawn;
    for (const auto& [cell, kit] : Snapshot())
        if (!kit->defaultKit) drawn.insert(&kit->gameObject());
    ASSERT_EQ(drawn.size(), 8u);

    player->level = 0;
    km->Restart();
    // The eight copies went back to the level-2 pool, not to the pool of the new grid.
    const RecycleList& pool2 = km->kitPools.at(2);
    std::set<GameObject*> idle2;
    for (int i = 0; i < pool2.Count(); ++i)
        idle2.insert(pool2[i].get());
    EXPECT_EQ(idle2, drawn);
    for (GameObject* g : drawn)
        EXPECT_FALSE(g->activeSelf());
    for (const auto& [cell, kit] : Snapshot())
        EXPECT_EQ(kit->kitLevel, 0);
}

TEST_F(KitGridTest, StageChangeFadesTheShownKitsAndBuildsAHarderGrid) {
    Build(2, {5, 3});
    Frames(1);
    MovePlayer({45, 3});
    Frames(1); // grid of 12, column x = -1 hidden
    Kit* oldDefault = At(0, 0);
    std::set<Kit*> shownOrdinary, hidden;
    for (const auto& [cell, kit] : Snapshot()) {
        if (kit->defaultKit) continue;
        (kit->gameObject().activeSelf() ? shownOrdinary : hidden).insert(kit);
    }
    ASSERT_EQ(shownOrdinary.size(), 8u);
    ASSERT_EQ(hidden.size(), 3u);

    player->level = 5;
    km->DisableAllActiveSpawners();
    km->SpawnLeveledUpKits();

    std::set<Kit*> faded;
    for (const auto& k : km->fadedKits)
        faded.insert(k.get());
    EXPECT_EQ(faded, shownOrdinary);
    for (Kit* k : faded) {
        EXPECT_TRUE(k->gameObject().activeSelf()) << "faded kits stay in view while they recede";
        EXPECT_FALSE(k->enabled());
    }
    EXPECT_TRUE(oldDefault->gameObject().activeSelf());
    EXPECT_FALSE(oldDefault->enabled());
    EXPECT_EQ(oldDefault->transform().position().xy(), (Vec2{5, 3}));
    for (Kit* k : hidden) {
        EXPECT_FALSE(k->gameObject().activeSelf());
        EXPECT_EQ(k->kitLevel, 0);
    }

    // The new grid: around the player's cell, centred on the player, from the level-1 pool.
    EXPECT_EQ(km->GridKitCount(), 9);
    EXPECT_EQ(km->currentKitPos, (Vec2Int{1, 0}));
    EXPECT_EQ(At(1, 0)->gameObject().name, "D1");
    EXPECT_EQ(Pos(1, 0), (Vec2{45, 3}));
    EXPECT_EQ(Pos(2, 1), (Vec2{85, 33}));
    for (const auto& [cell, kit] : Snapshot()) {
        EXPECT_EQ(kit->kitLevel, 1);
        EXPECT_TRUE(kit->enabled());
        EXPECT_EQ(faded.count(kit), 0u);
    }

    // The recession ended: the faded kits go back to their pool, working again.
    km->RecycleFadedKitFish();
    EXPECT_TRUE(km->fadedKits.empty());
    for (Kit* k : faded) {
        EXPECT_FALSE(k->gameObject().activeSelf());
        EXPECT_TRUE(k->enabled());
    }
    // The outgrown default kit leaves with them; the new one stays.
    EXPECT_FALSE(oldDefault->gameObject().activeSelf());
    EXPECT_TRUE(At(1, 0)->gameObject().activeSelf());
    // Every level-0 copy is idle again, the hidden ones included, so no copy is lost.
    const RecycleList& pool0 = km->kitPools.at(0);
    std::set<GameObject*> idle0;
    for (int i = 0; i < pool0.Count(); ++i)
        idle0.insert(pool0[i].get());
    for (Kit* k : faded)
        EXPECT_EQ(idle0.count(&k->gameObject()), 1u);
    for (Kit* k : hidden)
        EXPECT_EQ(idle0.count(&k->gameObject()), 1u);
}

TEST_F(KitGridTest, ANewStageChangeReturnsKitsStillFadingFromTheLastOne) {
    Build(3, {0, 0});
    Frames(1);
    player->level = 5;
    km->SpawnLeveledUpKits();
    std::vector<Ref<Kit>> firstFaded = km->fadedKits;
    ASSERT_EQ(firstFaded.size(), 8u);
    player->level = 10;
    km->SpawnLeveledUpKits();
    for (const auto& k : firstFaded) {
        EXPECT_FALSE(k->gameObject().activeSelf());
        EXPECT_TRUE(k->enabled());
        EXPECT_EQ(k->kitLevel, 0);
    }
    ASSERT_EQ(km->fadedKits.size(), 8u);
    for (const auto& k : km->fadedKits)
        EXPECT_EQ(k->kitLevel, 1);
    EXPECT_EQ(At(0, 0)->gameObject().name, "D2");
}

TEST_F(KitGridTest, RestartStartsAgainAtTheOriginAroundThePlayer) {
    Build(2, {5, 3});
    Frames(1);
    MovePlayer({45, 3});
    Frames(1);
    Kit* stage0Default = At(0, 0);
    player->level = 5;
    km->SpawnLeveledUpKits();
    Kit* stage1Default = At(1, 0);
    std::vector<Ref<Kit>> faded = km->fadedKits;

    player->level = 0;
    MovePlayer({100, -50});
    game::IKitRestart::instance()->RestartKits();

    EXPECT_TRUE(km->fadedKits.empty());
    // The faded kits went back to the level-0 pool: idle there, or drawn again for this grid.
    std::set<GameObject*> idle0;
    const RecycleList& pool0 = km->kitPools.at(0);
    for (int i = 0; i < pool0.Count(); ++i)
        idle0.insert(pool0[i].get());
    std::set<Kit*> grid;
    for (const auto& [cell, kit] : Snapshot())
        grid.insert(kit);
    for (const auto& k : faded) {
        EXPECT_TRUE(k->enabled());
        EXPECT_TRUE(idle0.count(&k->gameObject()) || grid.count(k.get()));
        EXPECT_EQ(idle0.count(&k->gameObject()) != 0, !k->gameObject().activeSelf());
    }
    EXPECT_EQ(km->currentKitPos, (Vec2Int{0, 0}));
    EXPECT_EQ(km->GridKitCount(), 9);
    EXPECT_EQ(At(0, 0), stage0Default) << "the one default copy of the container is reused";
    EXPECT_TRUE(stage0Default->enabled());
    EXPECT_EQ(Pos(0, 0), (Vec2{100, -50}));
    EXPECT_EQ(Pos(-1, 0), (Vec2{60, -50}));
    // The stage-1 default kit is off the grid; it must not linger in the new round's world.
    EXPECT_FALSE(stage1Default->gameObject().activeSelf());
    for (const auto& [cell, kit] : Snapshot())
        EXPECT_EQ(kit->kitLevel, 0);
}

} // namespace
