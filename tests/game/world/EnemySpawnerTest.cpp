// Enemy and gold-fish spawners: arming outside the radius, placing inside it, despawn by
// distance, activation and deactivation, re-rolls from the kit and the new-round arming.
#include "engine/core/GameObject.h"
#include "game/core/IRoundSystems.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/GoldFish.h"
#include "game/pools/EnemyPool.h"
#include "game/pools/ObjectPool.h"
#include "game/world/EnemySpawner.h"
#include "game/world/GoldFishSpawner.h"
#include "game/world/WorldTestSupport.h"

using namespace engine;
using namespace game;
using namespace world_test;

namespace {

// The builder copies level, so it does not depend on this call still running. The tests read that
// level from a fish to tell which template was used.
TemplatePtr FishTemplate(const std::string& name, int level) {
    return MakeTemplate(name, [level](GameObject& root) {
        root.AddComponent<Enemy>()->playerLevelRequirement = level;
    });
}

// Runs spawners against a pool, a player and a camera rig. A spawner checks the player's distance
// during a frame, so a test moves the player, runs Frames and then reads the result.
class EnemySpawnerTest : public WorldSceneTest {
protected:
    EnemyPool* pool = nullptr;

    // Rig, player at playerPos and an enemy pool with fish of levels 2 and 5; more objects
    // can be added by extra before the load ends.
    void Build(Vec2 playerPos, const std::function<void()>& extra = {}) {
        scene.BeginLoad();
        BuildRigAndPlayer(playerPos);
        GameObject* poolObj = scene.CreateGameObject("EnemyPool");
        pool = poolObj->AddComponent<EnemyPool>();
        pool->data = {{FishTemplate("fish2", 2), 2}, {FishTemplate("fish5", 5), 5}};
        // The callback runs once player and pool are set up but before EndLoad, so its spawners
        // belong to the same load. Calling an empty std::function would throw, hence the check.
        if (extra) extra();
        scene.EndLoad();
    }
    // A spawner outside any kit keeps its designer level and radius.
    template <class T = EnemySpawner> T* AddSpawner(Vec2 pos, int level, float radius) {
        GameObject* obj = scene.CreateGameObject("Spawner");
        obj->transform().SetPosition(Vec3(pos, 0));
        T* s = obj->AddComponent<T>();
        s->spawnLevel = level;
        s->spawnRadius = radius;
        return s;
    }
};

// Spawning takes two steps: a frame with the player at or beyond the radius sets canSpawn, and a
// later frame inside it places a fish and clears the flag. A player who stays inside therefore
// gets one fish at most.
TEST_F(EnemySpawnerTest, PlacesAFishOnlyWhenThePlayerComesBackIntoItsRadius) {
    EnemySpawner* s = nullptr;
    Build({3, 0}, [&] { s = AddSpawner({0, 0}, 2, 10); });
    EXPECT_FALSE(s->canSpawn);
    Frames(5); // the player was inside from the start: nothing
    EXPECT_FALSE(s->IsSpawned());
    EXPECT_FLOAT_EQ(s->SpawnRadius(), 10);

    MovePlayer({10, 0}); // at the radius counts as outside
    Frames(1);
    EXPECT_TRUE(s->canSpawn);
    EXPECT_FALSE(s->IsSpawned());

    MovePlayer({0, 9.9f});
    Frames(1);
    // ASSERT ends the test here if nothing was placed, since the lines below dereference myEnemy.
    ASSERT_TRUE(s->IsSpawned());
    EXPECT_FALSE(s->canSpawn);
    Enemy* fish = s->myEnemy.get();
    EXPECT_EQ(fish->playerLevelRequirement, 2);
    EXPECT_EQ(fish->mySpawner.get(), s);
    EXPECT_TRUE(fish->gameObject().activeSelf());
    EXPECT_EQ(fish->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(s->myEnemyTransform, &fish->transform());

    // Eaten: gone from the spawner, and no new fish while the player stays inside.
    fish->Recycle();
    EXPECT_FALSE(s->IsSpawned());
    EXPECT_EQ(s->myEnemyTransform, nullptr);
    Frames(5);
    EXPECT_FALSE(s->IsSpawned());
    // Arming needs its own frame outside: without the frame at x = 30 the spawner would not notice
    // that the player had left.
    MovePlayer({30, 0});
    Frames(1);
    MovePlayer({1, 1});
    Frames(1);
    EXPECT_TRUE(s->IsSpawned());
}

TEST_F(EnemySpawnerTest, FishDespawnsBeyondTheRadiusWhichFollowsTheZoom) {
    EnemySpawner* s = nullptr;
    Build({30, 0}, [&] { s = AddSpawner({0, 0}, 5, 10); });
    Frames(1);
    MovePlayer({0, 0});
    Frames(1);
    ASSERT_TRUE(s->IsSpawned());
    EXPECT_EQ(s->myEnemy->playerLevelRequirement, 5);
    // Despawning needs more than the radius. In squares, 10 gives 100, which is not above 100,
    // while 7.2, 7.2 gives 103.68. A player exactly at the radius thus arms an empty spawner but
    // does not make a fish despawn.
    const struct {
        Vec2 player;
        bool despawn;
    } cases[] = {{{0, 0}, false}, {{10, 0}, false}, {{0, -10.01f}, true}, {{7.2f, 7.2f}, true}};
    for (const auto& c : cases) {
        MovePlayer(c.player);
        EXPECT_EQ(s->ShouldDespawn(), c.despawn) << c.player.x << "," << c.player.y;
    }
    // Zoomed out to twice the view: the radius doubles with the next frame.
    cam->SetTargetOrtho(10);
    // 15 lies beyond the old radius of 10 but within the new one of 10 * 2 = 20, so the answer
    // turns on the zoom.
    MovePlayer({15, 0});
    Frames(2); // the camera takes the new ratio at the end of a frame
    EXPECT_FLOAT_EQ(s->SpawnRadius(), 20);
    EXPECT_FLOAT_EQ(s->SquaredRadius(), 400);
    EXPECT_FALSE(s->ShouldDespawn());
}

TEST_F(EnemySpawnerTest, SwitchingOnDisarmsAndSwitchingOffKeepsTheFish) {
    EnemySpawner* s = nullptr;
    Build({30, 0}, [&] { s = AddSpawner({0, 0}, 2, 10); });
    Frames(1);
    EXPECT_TRUE(s->canSpawn);
    EXPECT_EQ(EnemySpawner::enabledSpawners, 1);
    ASSERT_NE(game::ISpawnerCount::instance(), nullptr);
    EXPECT_EQ(game::ISpawnerCount::instance()->ActiveSpawnerCount(), 1);

    // canSpawn is true when the spawner goes off. If it survived until the spawner came back, the
    // player, by then at x = 2, would set off a fish at close range; a fresh trip outside is
    // required instead.
    s->gameObject().SetActive(false);
    EXPECT_EQ(EnemySpawner::enabledSpawners, 0);
    MovePlayer({2, 0});
    s->gameObject().SetActive(true); // switched on with the player already inside
    EXPECT_FALSE(s->canSpawn);
    Frames(3);
    EXPECT_FALSE(s->IsSpawned());

    MovePlayer({30, 0});
    Frames(1);
    MovePlayer({2, 0});
    Frames(1);
    ASSERT_TRUE(s->IsSpawned());
    Enemy* fish = s->myEnemy.get();
    s->gameObject().SetActive(false);
    EXPECT_EQ(s->myEnemy.get(), fish) << "the fish stays out and despawns by distance";
    EXPECT_TRUE(fish->gameObject().activeSelf());
}

TEST_F(EnemySpawnerTest, LevelAndRadiusAreRolledFromTheKitOnTheFirstFrameAndWhenSwitchedOff) {
    EnemySpawner* s = nullptr;
    Kit* kit = nullptr;
    Build({50, 0}, [&] {
        GameObject* kitObj = scene.CreateGameObject("Kit");
        kit = kitObj->AddComponent<Kit>();
        kit->spawnSetup.levels = SpawnLevels::TWO;
        // The arrays are indexed by level, so entry 2 goes with SpawnLevels::TWO, and 100 percent
        // there makes the roll certain.
        kit->spawnSetup.percentArr[2] = 100;
        kit->spawnSetup.spawnRadiusArr[2] = 7;
        GameObject* marker = scene.CreateGameObject("Marker", kitObj);
        s = marker->AddComponent<EnemySpawner>();
    });
    EXPECT_EQ(s->m_kit.get(), kit);
    ASSERT_EQ(kit->spawners.size(), 1u);
    Frames(1);
    EXPECT_EQ(s->spawnLevel, 2);
    EXPECT_FLOAT_EQ(s->spawnRadius, 7);

    // Entry 2 still holds 100, yet the roll must give 5, so levels decides which entries count.
    // The new roll comes with SetActive(false) itself, with no frame in between.
    kit->spawnSetup.levels = SpawnLevels::FIVE;
    kit->spawnSetup.percentArr[5] = 100;
    kit->spawnSetup.spawnRadiusArr[5] = 9;
    s->gameObject().SetActive(false);
    EXPECT_EQ(s->spawnLevel, 5);
    EXPECT_FLOAT_EQ(s->spawnRadius, 9);
    // The kit reads the radius of markers that are off; it must be the new one already.
    EXPECT_FLOAT_EQ(s->SpawnRadius(), 9);
}

TEST_F(EnemySpawnerTest, NewRoundArmsEverySpawnerButOnlyActiveOnesPlaceFish) {
    EnemySpawner *on = nullptr, *off = nullptr;
    Build({3, 0}, [&] {
        on = AddSpawner({0, 0}, 2, 10);
        off = AddSpawner({1, 0}, 2, 10);
    });
    // The player starts inside both radii, at distances 3 and 2, so this frame arms neither
    // spawner.
    Frames(1);
    off->gameObject().SetActive(false);
    ASSERT_FALSE(on->canSpawn);
    ASSERT_FALSE(off->canSpawn);
    ASSERT_NE(game::ISpawnerRespawn::instance(), nullptr);
    game::ISpawnerRespawn::instance()->RespawnAllSpawners();
    EXPECT_TRUE(off->canSpawn);
    EXPECT_TRUE(on->canSpawn);
    // No trip outside is needed after the call: the next frame places a fish for the active
    // spawner, while the other stays empty. The list of all spawners counts switched-off ones too.
    Frames(1);
    EXPECT_TRUE(on->IsSpawned());
    EXPECT_FALSE(off->IsSpawned());
    EXPECT_EQ(Spawner::allSpawners().size(), 2u);
}

TEST_F(EnemySpawnerTest, KitClearsItsFishAndOnlyTheOutgrownOnesAtAStageChange) {
    EnemySpawner *low = nullptr, *high = nullptr;
    Kit* kit = nullptr;
    Build({30, 0}, [&] {
        GameObject* kitObj = scene.CreateGameObject("Kit");
        kit = kitObj->AddComponent<Kit>();
        kit->spawnSetup.levels = SpawnLevels::TWO;
        kit->spawnSetup.percentArr[2] = 100;
        kit->spawnSetup.spawnRadiusArr[2] = 10;
        for (int i = 0; i < 2; ++i) {
            GameObject* m = scene.CreateGameObject("Marker", kitObj);
            m->transform().SetPosition({float(i), 0, 0});
            (i == 0 ? low : high) = m->AddComponent<EnemySpawner>();
        }
    });
    Frames(1);
    // Set after the first frame, because that frame rolls the level from the kit and would replace
    // the 5 with 2.
    high->spawnLevel = 5;
    MovePlayer({0, 0});
    Frames(1);
    ASSERT_TRUE(low->IsSpawned());
    ASSERT_TRUE(high->IsSpawned());
    ASSERT_EQ(high->myEnemy->playerLevelRequirement, 5);

    player->level = 4; // above 2, below 5
    kit->RecycleFadedFish();
    EXPECT_FALSE(low->IsSpawned());
    EXPECT_TRUE(high->IsSpawned());
    // Unlike the stage change, this call removes the fish even though its level 5 is above the
    // player's 4.
    high->DisableSpawnedObject();
    EXPECT_FALSE(high->IsSpawned());
}

TEST_F(EnemySpawnerTest, GoldFishComeByChanceFromTheObjectPool) {
    TemplatePtr gold =
        MakeTemplate("gold", [](GameObject& root) { root.AddComponent<GoldFish>(); });
    GoldFishSpawner* never = nullptr;
    GoldFishSpawner* always = nullptr;
    Build({30, 0}, [&] {
        never = AddSpawner<GoldFishSpawner>({0, 0}, 0, 10);
        always = AddSpawner<GoldFishSpawner>({0, 1}, 0, 10);
    });
    // 0 and 100 take the luck out of the roll, so no seed is needed.
    never->spawnChance = 0;
    always->spawnChance = 100;
    never->templ = always->templ = gold;
    Frames(1);
    // A round ends with a frame at x = 30, which arms both spawners for the next one; the frame
    // before the loop does so for the first.
    for (int round = 0; round < 20; ++round) {
        MovePlayer({0, 0});
        Frames(1);
        EXPECT_FALSE(never->IsSpawned());
        EXPECT_FALSE(never->canSpawn) << "a miss disarms all the same";
        ASSERT_TRUE(always->IsSpawned());
        GameObject* fish = &always->myEnemy->gameObject();
        EXPECT_TRUE(ObjectPool::IsHandedOut(fish));
        EXPECT_EQ(always->myEnemy->mySpawner.get(), always);
        EXPECT_EQ(fish->transform().position(), (Vec3{0, 1, 0}));
        // Handing the fish back before the next round lets the pool reuse it, so the stack ends
        // with 1 copy after 20 rounds.
        always->myEnemy->Recycle(); // the gold fish leaves the world
        EXPECT_FALSE(always->IsSpawned());
        EXPECT_FALSE(ObjectPool::IsHandedOut(fish));
        EXPECT_FALSE(fish->activeSelf());
        MovePlayer({30, 0});
        Frames(1);
    }
    EXPECT_EQ(ObjectPool::StackCount(gold), 1) << "one copy, reused every time";
}

} // namespace
