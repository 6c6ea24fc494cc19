#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CreatureTestSupport.h"
#include "engine/core/Log.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyJelly.h"
#include "game/core/IRoundSystems.h"
#include "game/creatures/Obstacle.h"
#include "game/pools/EnemyPool.h"
#include "game/world/EnemySpawner.h"
#include "game/world/KitFading.h"

using namespace creature_test;
using game::Enemy;
using C = game::Inventory::CurrencyTypes;

namespace {

class EnemyTest : public CreatureSceneTest {
protected:
    // A still obstacle box on the "Obstacle" layer.
    game::Obstacle* MakeObstacle(Vec3 pos, Vec2 size) {
        GameObject* go = scene.CreateGameObject("Rock");
        go->SetActive(false);
        go->tag = "Obstacle";
        go->transform().SetPosition(pos);
        go->AddComponent<engine::Rigidbody2D>();
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        GameObject* art = scene.CreateGameObject("RockArt", go);
        art->AddComponent<engine::MeshFilter>();
        auto* o = go->AddComponent<game::Obstacle>();
        go->SetActive(true);
        return o;
    }

    // A jelly at the origin that stays put, dangerous to a level-0 player, killing after 2 s.
    game::EnemyJelly* MakeStillJelly() {
        return MakeFish<game::EnemyJelly>({0, 0, 0}, [](game::EnemyJelly& j) {
            j.swimSpeed = 0;
            j.playerLevelRequirement = 1;
            j.inRangeKillDelay = 2;
        });
    }
};

// The path runs 1.5 s one way at speed 2 before the end of a range of 3 turns it; it never
// gets more than a frame's step past the end, and the art keeps facing the way it swims.
TEST_F(EnemyTest, PathTurnsAtTheEndsOfItsRange) {
    Enemy* fish = MakeFish<Enemy>({1, 2, 0});
    float minX = 1;
    int turnFrame = -1;
    for (int f = 1; f <= 200; ++f) {
        Frames(1);
        const Vec3 p = fish->transform().position();
        minX = std::min(minX, p.x);
        EXPECT_FLOAT_EQ(p.y, 2) << "a flat wave keeps the fish on its axis";
        if (turnFrame < 0 && fish->timerDir == -1) turnFrame = f;
    }
    EXPECT_NEAR(turnFrame, 91, 1); // just past 1.5 s
    EXPECT_GE(minX, 1 - 3 - 2 * kDt - 1e-4f);
    EXPECT_LE(minX, 1 - 3 + 1e-4f);
    // Swimming back to the right now: turned to 0 degrees, art upright.
    EXPECT_FLOAT_EQ(fish->rotation.z, 0);
    EXPECT_GT(fish->rotationObj->transform().localScale().y, 0);
}

TEST_F(EnemyTest, WaveCurveOffsetsTheFishSideways) {
    Enemy* fish = MakeFish<Enemy>({0, 0, 0}, [](Enemy& e) {
        e.swimSpeed = 1;
        e.swimRange = 100;
        e.swimCurve = engine::Curve::Constant(0.5f);
    });
    Frames(120);
    const Vec3 p = fish->transform().position();
    // The target is 0.5 above the axis; the fish closes on it at its speed.
    EXPECT_NEAR(p.y, 0.5f, 1e-3f);
    EXPECT_LT(p.x, -1.5f);
}

TEST_F(EnemyTest, FishOutsideTheEnlargedViewKeepsItsPlaceTimerAndWarning) {
    Enemy* fish = MakeFish<Enemy>({40, 0, 0}, [](Enemy& e) { e.playerLevelRequirement = 3; });
    PlacePlayer({40, 1, 0}); // close and weaker, but out of view
    Frames(30);
    EXPECT_EQ(fish->transform().position(), (Vec3{40, 0, 0}));
    EXPECT_FLOAT_EQ(fish->timer, 0);
    EXPECT_TRUE(fish->warningEnabled);

    rig->transform().SetPosition({40, 0, 0});
    Frames(2);
    EXPECT_GT(fish->timer, 0);
    EXPECT_LT(fish->transform().position().x, 40);
}

// Touching an obstacle over several frames reverses the path once; leaving and touching again
// reverses it again.
TEST_F(EnemyTest, WallContactReversesOncePerTouch) {
    Enemy* fish = MakeFish<Enemy>({0, 0, 0}, [](Enemy& e) {
        e.swimSpeed = 0.01f;
        e.swimRange = 100;
    });
    game::Obstacle* rock = MakeObstacle({0.5f, 0, 0}, {1, 1});
    Frames(10);
    EXPECT_TRUE(fish->CheckForWall());
    EXPECT_EQ(fish->timerDir, -1);
    Frames(10);
    EXPECT_EQ(fish->timerDir, -1) << "a lasting touch must not flip the fish every frame";

    rock->gameObject().SetActive(false);
    Frames(3);
    EXPECT_FALSE(fish->collidedLastFrame);
    rock->gameObject().SetActive(true);
    rock->transform().SetPosition({0.5f, 0, 0});
    Frames(3);
    EXPECT_EQ(fish->timerDir, 1);
}

struct HeadingCase {
    float degrees;
    float clampedZ;
    bool left;
};

// Any heading strictly between 90 and 270 degrees faces left: turned 180, mirrored in y, and
// the collider's x offset negated once (not again on the next frame).
TEST_F(EnemyTest, ClampedTurningFacesLeftOrRightAndMirrorsCollidersOnce) {
    const HeadingCase cases[] = {{0, 0, false},   {45, 0, false},   {90, 0, false},
                                 {91, 180, true}, {180, 180, true}, {269, 180, true},
                                 {270, 0, false}, {315, 0, false},  {135, 180, true}};
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.degrees);
        Enemy* fish = MakeFish<Enemy>({0, 0, 0});
        auto* box = fish->GetComponent<engine::BoxCollider2D>();
        const float r = c.degrees * 3.14159265f / 180;
        for (int step = 1; step <= 2; ++step) {
            fish->lastPos = fish->location;
            fish->location += Vec3{std::cos(r), std::sin(r), 0} * 0.1f;
            fish->UpdateRotation(true);
            EXPECT_FLOAT_EQ(fish->rotation.z, c.clampedZ);
            EXPECT_EQ(fish->rotationObj->transform().localScale().y < 0, c.left);
            EXPECT_FLOAT_EQ(box->offset().x, c.left ? -0.3f : 0.3f);
            EXPECT_FLOAT_EQ(box->offset().y, 0.1f);
        }
        fish->gameObject().SetActive(false);
    }
}

TEST_F(EnemyTest, UnclampedTurningKeepsTheExactHeading) {
    Enemy* fish = MakeFish<Enemy>({0, 0, 0});
    fish->lastPos = {};
    fish->location = {-1, -1, 0};
    fish->UpdateRotation(false);
    EXPECT_NEAR(fish->rotation.z, 225, 1e-3f);
    EXPECT_LT(fish->rotationObj->transform().localScale().y, 0);
    EXPECT_FLOAT_EQ(fish->GetComponent<engine::BoxCollider2D>()->offset().x, 0.3f);
    // No movement, no turn.
    fish->lastPos = fish->location;
    fish->UpdateRotation(false);
    EXPECT_NEAR(fish->rotation.z, 225, 1e-3f);
}

TEST_F(EnemyTest, WarningFollowsAWeakerPlayerInAndOutOfTheRadius) {
    GameObject* sign = scene.CreateGameObject("WarningSign");
    Enemy* fish = MakeFish<Enemy>({0, 0, 0}, [&](Enemy& e) {
        e.swimSpeed = 0;
        e.playerLevelRequirement = 1;
        e.warningAudio = "Fish_Warn";
        e.warningObjects.emplace_back(sign);
        auto* anim = e.gameObject().AddComponent<engine::Animator>();
        anim->controller = FishController();
        e.m_anim = anim;
    });
    PlacePlayer({0, 30, 0});
    ForgetSounds();
    Frames(1);
    // A new copy starts with the warning on; its first visible frame switches it off.
    EXPECT_FALSE(fish->warningEnabled);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_TRUE(Playing("Fish_Warn"));

    ForgetSounds();
    PlacePlayer({3, 3, 0}); // distance 4.24 < 5
    Frames(1);
    EXPECT_TRUE(fish->warningEnabled);
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_FLOAT_EQ(fish->m_anim->GetFloat("MouthOpen"), 0.5f);
    EXPECT_TRUE(Playing("Fish_Warn"));
    EXPECT_FALSE(Playing("Enemy_Large_Warning")) << "same evolution stage";

    ForgetSounds();
    Frames(5);
    EXPECT_FALSE(Playing("Fish_Warn")) << "no change, no sound";

    PlacePlayer({4, 4, 0}); // 5.66 > 5
    Frames(1);
    EXPECT_FALSE(fish->warningEnabled);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_FLOAT_EQ(fish->m_anim->GetFloat("MouthOpen"), 0);
    EXPECT_TRUE(Playing("Fish_Warn"));
}

TEST_F(EnemyTest, PlayerAtTheFishLevelIsNeverWarned) {
    Enemy* fish = MakeFish<Enemy>({0, 0, 0}, [](Enemy& e) { e.playerLevelRequirement = 2; });
    player->level = 2;
    PlacePlayer({1, 0, 0});
    Frames(5);
    EXPECT_FALSE(fish->warningEnabled);
}

struct StageCase {
    int fishLevel;
    int playerLevel;
    bool large;
};

// With five levels a stage, only fish of a higher evolution stage than the player sound the
// large warning, on and off alike.
TEST_F(EnemyTest, LargeWarningOnlyForFishOfAHigherStage) {
    const StageCase cases[] = {
        {5, 0, true}, {4, 0, false}, {10, 5, true}, {9, 5, false}, {6, 4, true}};
    for (const StageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fishLevel << " vs " << c.playerLevel);
        Enemy* fish =
            MakeFish<Enemy>({0, 0, 0}, [&](Enemy& e) { e.playerLevelRequirement = c.fishLevel; });
        player->level = c.playerLevel;
        ForgetSounds();
        fish->ToggleWarningObjects(false);
        EXPECT_EQ(Playing("Enemy_Large_Warning"), c.large);
        ForgetSounds();
        fish->ToggleWarningObjects(true);
        EXPECT_EQ(Playing("Enemy_Large_Warning"), c.large);
        fish->gameObject().SetActive(false);
    }
}

TEST_F(EnemyTest, JellyKillsAWeakerPlayerWhoStaysInRangeTooLong) {
    auto* jelly = MakeStillJelly();
    PlacePlayer({0, 30, 0});
    Frames(1);
    PlacePlayer({1, 0, 0});
    // The first frame in range turns the warning on; counting starts with the second.
    Frames(120);
    EXPECT_NE(player->currentState(), game::Player::PlayerStates::Dead);
    Frames(3);
    EXPECT_EQ(player->currentState(), game::Player::PlayerStates::Dead);
    EXPECT_GT(jelly->inRangeTimer, 2);
}

TEST_F(EnemyTest, JellyCountRestartsWhenThePlayerLeavesAndSparesAStrongerOne) {
    auto* jelly = MakeStillJelly();
    PlacePlayer({1, 0, 0});
    Frames(100);
    PlacePlayer({0, 30, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(jelly->inRangeTimer, 0);
    PlacePlayer({1, 0, 0});
    Frames(100);
    EXPECT_NE(player->currentState(), game::Player::PlayerStates::Dead);

    player->level = 1;
    Frames(300);
    EXPECT_NE(player->currentState(), game::Player::PlayerStates::Dead);
    EXPECT_FALSE(jelly->warningEnabled);
}

struct EatCase {
    int points;
    bool doublePoints;
    int expected;
};

TEST_F(EnemyTest, EatenFishPaysItsPointsAndLeaves) {
    const EatCase cases[] = {{10, false, 10}, {10, true, 20}, {0, true, 0}};
    for (const EatCase& c : cases) {
        SCOPED_TRACE(c.expected);
        Enemy* fish = MakeFish<Enemy>({1, 1, 0}, [&](Enemy& e) { e.points = c.points; });
        const int32_t score = Currency(C::CurrentScore);
        const int32_t eaten = Currency(C::FishEaten);
        ForgetSounds();
        fish->OnKilled(c.doublePoints);
        EXPECT_EQ(Currency(C::CurrentScore) - score, c.expected);
        EXPECT_EQ(Currency(C::FishEaten) - eaten, 1);
        EXPECT_FALSE(fish->gameObject().activeSelf());
        EXPECT_TRUE(Playing("Bite"));
        EXPECT_TRUE(Playing("Enemy_Death"));
    }
}

TEST_F(EnemyTest, BitingThePlayerLogsAndFiresTheBite) {
    Enemy* fish = MakeFish<Enemy>({0, 0, 0}, [](Enemy& e) {
        auto* anim = e.gameObject().AddComponent<engine::Animator>();
        anim->controller = FishController();
        e.m_anim = anim;
    });
    Frames(1);
    engine::LogCapture log;
    fish->OnKillPlayer();
    EXPECT_TRUE(log.Contains("Player killed by: Fish"));
    Frames(1);
    EXPECT_TRUE(fish->m_anim->GetCurrentAnimatorStateInfo().IsName("Bite"));
}

TEST_F(EnemyTest, ActiveEnemiesCountEachFishOnce) {
    const int base = Enemy::activeEnemies;
    Enemy* a = MakeFish<Enemy>({0, 0, 0});
    Enemy* b = MakeFish<Enemy>({1, 0, 0});
    EXPECT_EQ(Enemy::activeEnemies, base + 2);
    a->Recycle();
    a->Recycle();
    EXPECT_EQ(Enemy::activeEnemies, base + 1);
    a->gameObject().SetActive(true);
    b->gameObject().SetActive(true);
    EXPECT_EQ(Enemy::activeEnemies, base + 2);
    ASSERT_NE(game::IEnemyCount::instance(), nullptr);
    EXPECT_EQ(game::IEnemyCount::instance()->ActiveEnemyCount(), base + 2);
}

// A copy back from the pool starts clean: path at its new place, and a fish faded at a stage
// change is back on its own layer and no longer receding.
TEST_F(EnemyTest, PooledFishComesBackReset) {
    scene.BeginLoad();
    auto* pool = managers->AddComponent<game::EnemyPool>();
    pool->data.push_back(
        {FishTemplate<Enemy>("Sardine", [](Enemy& e) { e.playerLevelRequirement = 0; }), 0});
    scene.EndLoad();
    GameObject* go = pool->GetEnemy(0, {2, 0, 0});
    auto* fish = go->GetComponent<Enemy>();
    Frames(30);
    player->level = 3;
    game::LevelBasedObject::FadeOut(1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(fish->faded);
    pool->Recycle(0, go);

    GameObject* again = nullptr;
    for (int i = 0; i < 3 && again != go; ++i)
        again = pool->GetEnemy(0, {-3, 1, 0});
    ASSERT_EQ(again, go);
    EXPECT_FALSE(fish->faded);
    EXPECT_EQ(go->layer, Layer("Food"));
    EXPECT_EQ(fish->location, (Vec3{-3, 1, 0}));
    EXPECT_EQ(fish->startPos, (Vec3{-3, 1, 0}));
    EXPECT_FLOAT_EQ(fish->timer, 0);
    EXPECT_EQ(fish->timerDir, 1);
    player->level = 0;
    Frames(10);
    EXPECT_LT(go->transform().position().x, -3) << "it swims again from its new place";
    EXPECT_NEAR(go->transform().position().z, 0, 1e-5f);
}

// A fish placed by a spawner goes back to its level's pool and the spawner forgets it, as soon
// as it strays beyond the spawner's radius from the player, even out of view.
TEST_F(EnemyTest, DespawnedFishGoesBackToThePoolAndFreesItsSpawner) {
    scene.BeginLoad();
    auto* pool = managers->AddComponent<game::EnemyPool>();
    pool->data.push_back(
        {FishTemplate<Enemy>("Perch", [](Enemy& e) { e.playerLevelRequirement = 2; }), 2});
    GameObject* marker = scene.CreateGameObject("Marker");
    auto* spawner = marker->AddComponent<game::EnemySpawner>();
    scene.EndLoad();
    spawner->SetEnabled(false); // placed by hand here
    spawner->cachedSpawnRadius = 10;

    GameObject* go = pool->GetEnemy(2, {3, 0, 0});
    auto* fish = go->GetComponent<Enemy>();
    fish->mySpawner = spawner;
    spawner->myEnemy = fish;
    Frames(5);
    EXPECT_TRUE(go->activeSelf());

    PlacePlayer({40, 0, 0});
    Frames(1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(spawner->IsSpawned());
    EXPECT_FALSE(fish->mySpawner);
    const auto& idle = pool->enemyPools.at(2).Pool;
    EXPECT_NE(std::find(idle.begin(), idle.end(), engine::Ref<GameObject>(go)), idle.end());
}

TEST_F(EnemyTest, RandomisedDirectionsAreUnitVectorsInThePlane) {
    scene.BeginLoad();
    auto* pool = managers->AddComponent<game::EnemyPool>();
    pool->randomiseSwimDirections = true;
    scene.EndLoad();
    int leftward = 0;
    for (int i = 0; i < 50; ++i) {
        Enemy* fish = MakeFish<Enemy>({0, 0, 0});
        const Vec3 d = fish->swimDirection;
        EXPECT_NEAR(d.Length(), 1, 1e-4f);
        EXPECT_FLOAT_EQ(d.z, 0);
        if (d.x < 0) ++leftward;
        scene.Destroy(&fish->gameObject());
    }
    EXPECT_GT(leftward, 5);
    EXPECT_LT(leftward, 45);
}

// At a stage change fish below the player's new level go back at once, the rest stay; the
// obstacles recede 60 units deeper in 2.4 s and shrink; a new round brings them back.
TEST_F(EnemyTest, FadeOutSendsOutgrownFishAwayAndObstaclesBack) {
    Enemy* small = MakeFish<Enemy>({0, 0, 0}, [](Enemy& e) { e.playerLevelRequirement = 2; });
    Enemy* same = MakeFish<Enemy>({1, 0, 0}, [](Enemy& e) { e.playerLevelRequirement = 5; });
    Enemy* big = MakeFish<Enemy>({2, 0, 0}, [](Enemy& e) { e.playerLevelRequirement = 7; });
    game::Obstacle* rock = MakeObstacle({3, 3, 0}, {1, 1});
    Enemy* idle = MakeFish<Enemy>({4, 0, 0}, [](Enemy& e) { e.playerLevelRequirement = 1; });
    idle->gameObject().SetActive(false);
    Frames(1);
    player->level = 5;

    const int fadersBefore = static_cast<int>(game::KitFading::fadingKits().size());
    int calls = 0;
    game::LevelBasedObject::FadeOut(1, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(static_cast<int>(game::KitFading::fadingKits().size()), fadersBefore + 1);

    EXPECT_FALSE(small->gameObject().activeSelf());
    EXPECT_TRUE(same->gameObject().activeSelf());
    EXPECT_TRUE(big->gameObject().activeSelf());
    EXPECT_FALSE(idle->faded) << "inactive objects are not faded";
    EXPECT_TRUE(rock->faded);
    EXPECT_EQ(rock->gameObject().layer, Layer("BG"));
    EXPECT_EQ(rock->transform().GetChild(0)->gameObject().layer, Layer("BG"));

    Frames(72); // 1.2 s
    EXPECT_NEAR(rock->transform().localPosition().z, 30, 0.5f);
    Frames(75);
    EXPECT_NEAR(rock->transform().localPosition().z, 60, 1e-4f);
    EXPECT_EQ(rock->transform().localPosition().xy(), (Vec2{3, 3}));
    EXPECT_LT(rock->transform().localScale().x, 1);

    game::EntityManager::ResetAllEntities();
    EXPECT_FALSE(rock->faded);
    EXPECT_EQ(rock->gameObject().layer, Layer("Obstacle"));
    EXPECT_EQ(rock->transform().GetChild(0)->gameObject().layer, Layer("Obstacle"));
    EXPECT_EQ(rock->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(rock->transform().localPosition(), (Vec3{3, 3, 0}));
    EXPECT_FALSE(same->gameObject().activeSelf()) << "a new round recycles every fish";
}

// ---- faces ----

// A fish with a friendly and an angry mesh on its art, as the round builder makes them.
void GiveFaces(Enemy& e) {
    e.lookFilter = e.rotationObj->GetComponent<engine::MeshFilter>();
    e.friendlyLook = std::make_shared<engine::Mesh>("Friendly");
    e.angryLook = std::make_shared<engine::Mesh>("Angry");
    e.lookFilter->sharedMesh = e.friendlyLook;
}

const engine::Mesh* Shown(const Enemy& e) {
    return e.lookFilter->sharedMesh.get();
}

struct FaceCase {
    int requirement;
    bool bites;
    int from, to; // the player's level before and after
    bool angryBefore, angryAfter;
};

// The face follows the eat rule (a player of the fish's level or higher eats it) as soon as
// the level changes, up or down, and only a fish that can bite ever looks angry.
TEST_F(EnemyTest, FaceFollowsTheEatRuleAcrossALevelChange) {
    const FaceCase cases[] = {
        {2, true, 1, 2, true, false},   // grown to the fish's level: food now
        {3, true, 1, 2, true, true},    // still too small
        {1, true, 1, 2, false, false},  // food before and after
        {2, true, 3, 1, false, true},   // shrunk below it again
        {0, true, 0, 1, false, false},  // the smallest fish is always food
        {2, false, 1, 2, false, false}, // cannot bite: never angry
        {4, false, 1, 3, false, false},
    };
    player->levelCap = 17;
    for (const FaceCase& c : cases) {
        SCOPED_TRACE("requirement " + std::to_string(c.requirement) + ", level " +
                     std::to_string(c.from) + " -> " + std::to_string(c.to));
        player->SetLevel(c.from);
        Enemy* fish = MakeFish<Enemy>({1, 1, 0}, [&](Enemy& e) {
            e.playerLevelRequirement = c.requirement;
            e.killsPlayer = c.bites;
            GiveFaces(e);
        });
        EXPECT_EQ(Shown(*fish), c.angryBefore ? fish->angryLook.get() : fish->friendlyLook.get());
        player->SetLevel(c.to);
        EXPECT_EQ(Shown(*fish), c.angryAfter ? fish->angryLook.get() : fish->friendlyLook.get());
        EXPECT_EQ(fish->IsDangerous() && c.bites, c.angryAfter) << "face and eat rule agree";
        scene.Destroy(&fish->gameObject());
        Frames(1);
    }
}

// A copy taken from the pool again wears the face of the player's level at that moment, also
// when the level changed while it was idle; a round's restart brings the angry faces back.
TEST_F(EnemyTest, PooledFishShowsTheFaceOfTheLevelItComesBackAt) {
    scene.BeginLoad();
    auto* pool = managers->AddComponent<game::EnemyPool>();
    pool->data.push_back({FishTemplate<Enemy>("Snapper",
                                              [](Enemy& e) {
                                                  e.playerLevelRequirement = 2;
                                                  GiveFaces(e);
                                              }),
                          2, 1});
    scene.EndLoad();
    player->levelCap = 17;
    GameObject* go = pool->GetEnemy(2, {2, 0, 0});
    auto* fish = go->GetComponent<Enemy>();
    EXPECT_EQ(Shown(*fish), fish->angryLook.get());
    pool->Recycle(2, go);

    player->level = 4; // set without the event: the copy looks again when it is switched on
    ASSERT_EQ(pool->GetEnemy(2, {-2, 0, 0}), go);
    EXPECT_EQ(Shown(*fish), fish->friendlyLook.get());
    pool->Recycle(2, go);

    player->SetLevel(1); // changed while the copy is idle
    ASSERT_EQ(pool->GetEnemy(2, {-2, 0, 0}), go);
    EXPECT_EQ(Shown(*fish), fish->angryLook.get());
    player->SetLevel(3);
    EXPECT_EQ(Shown(*fish), fish->friendlyLook.get());
    player->Restart();
    EXPECT_EQ(player->level, 0);
    EXPECT_EQ(Shown(*fish), fish->angryLook.get());
}

// A creature without faces (a mine) keeps its art whatever the level.
TEST_F(EnemyTest, CreatureWithoutFacesKeepsItsArt) {
    auto body = std::make_shared<engine::Mesh>("Mine");
    Enemy* mine = MakeFish<Enemy>({1, 1, 0}, [&](Enemy& e) {
        e.playerLevelRequirement = 1000;
        e.rotationObj->GetComponent<engine::MeshFilter>()->sharedMesh = body;
    });
    player->levelCap = 17;
    player->SetLevel(3);
    mine->ShowLook(0);
    EXPECT_EQ(mine->rotationObj->GetComponent<engine::MeshFilter>()->sharedMesh, body);
}

} // namespace
