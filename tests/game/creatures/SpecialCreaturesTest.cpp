/*
 * Drives the special enemies, the gold fish and the sea mine frame by frame and checks their state
 * changes, movement, rewards and recycling. A test builds a creature through a design callback,
 * places the player or writes fields directly, then advances time at 60 frames a second. Expected
 * positions follow from speed times elapsed time, with tolerances for the frames that state
 * switches take. Player level decides whether chargers and chasers react, so tests change it to
 * start or end a pursuit. Pool and spawner cases also check that used creatures are woken again
 * rather than copied.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CreatureTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/RectTransform.h"
#include "game/creatures/ChargingEnemy.h"
#include "game/creatures/ChasingEnemy.h"
#include "game/creatures/GoldFish.h"
#include "game/creatures/Obstacle.h"
#include "game/creatures/SeaMine.h"
#include "game/creatures/ShootingEnemy.h"
#include "game/core/EntityManager.h"
#include "game/pools/ObjectPool.h"
#include "game/world/ShootingFishSpawner.h"

using namespace creature_test;
using C = game::Inventory::CurrencyTypes;
using game::ChargingEnemyStates;
using game::shootingstates;

namespace {

// Adds nothing to the base fixture. It only groups these cases under their own suite name.
class SpecialCreaturesTest : public CreatureSceneTest {};

// It notices the weaker player, stares for followPlayerTime, locks the direction the player
// is in at that moment, waits chargeDelay and only then rushes.
TEST_F(SpecialCreaturesTest, ChargerRushesWhereThePlayerWasWhenItLockedOn) {
    auto* fish = MakeFish<game::ChargingEnemy>({0, 0, 0}, [](game::ChargingEnemy& c) {
        // Wandering at speed 0 keeps the fish exactly at the origin, so the first change of
        // position below can only come from the rush.
        c.swimSpeed = 0;
        c.playerLevelRequirement = 2;
        c.followPlayerTime = 1;
        c.chargeDelay = 0.5f;
        c.chargeSpeed = 6;
        c.accelerationSpeed = 30;
        c.decelerationSpeed = 30;
    });
    PlacePlayer({3, 0, 0});
    Frames(1);
    EXPECT_EQ(fish->currentState, ChargingEnemyStates::FollowPlayer);
    EXPECT_TRUE(fish->warningEnabled);
    EXPECT_NEAR(fish->rotation.z, 0, 1e-3f);

    Frames(30);
    // About half of the one-second stare has passed here, so the fish must still turn, from 0
    // degrees along +x to 90 along +y.
    PlacePlayer({0, 3, 0}); // still staring: it turns after the player
    Frames(2);
    EXPECT_NEAR(fish->rotation.z, 90, 1e-3f);
    int moveFrame = -1;
    // f continues the count of frames since the test began: 1 + 30 + 2 = 33 have already run.
    for (int f = 34; f <= 140 && moveFrame < 0; ++f) {
        // Frame 70 lies between the lock at about 60 and the rush at about 90. A fish that aimed
        // again at the start of its rush would head left, and the x check below would fail.
        if (f == 70) PlacePlayer({-30, 0, 0}); // after the lock: too late to matter
        Frames(1);
        if (fish->transform().position() != Vec3{}) moveFrame = f;
    }
    // 1.5 s after noticing, give or take the frames the state switches take.
    EXPECT_GE(moveFrame, 90);
    EXPECT_LE(moveFrame, 95);
    const Vec3 p = fish->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_GT(p.y, 0);

    // Two seconds are ample for the whole rush: 6 / 30 = 0.2 s to reach full speed and as long to
    // stop. Each ramp averages speed 3 and so covers 0.6 units.
    Frames(120);
    EXPECT_EQ(fish->currentState, ChargingEnemyStates::Wandering);
    EXPECT_FALSE(fish->warningEnabled);
    EXPECT_EQ(fish->velocity, (Vec3{}));
    // It ran straight along +y: up to speed and back down is 6^2 / 30 = 1.2 units.
    EXPECT_NEAR(fish->transform().position().y, 1.2f, 0.15f);
    EXPECT_EQ(fish->startPos, fish->location) << "wandering resumes where the rush ended";
}

TEST_F(SpecialCreaturesTest, ChargerIgnoresAPlayerOfItsLevelAndRestartsCalm) {
    auto* fish = MakeFish<game::ChargingEnemy>({0, 0, 0}, [](game::ChargingEnemy& c) {
        c.playerLevelRequirement = 2;
        c.followPlayerTime = 1;
    });
    // A level equal to the requirement already counts as too strong, so the fish must not react
    // even with the player one unit away.
    player->level = 2;
    PlacePlayer({1, 0, 0});
    Frames(100);
    EXPECT_EQ(fish->currentState, ChargingEnemyStates::Wandering);

    // The fish is put in the middle of a charge by hand, so Restart has both a state and a
    // velocity to clear.
    fish->currentState = ChargingEnemyStates::ChargeSpeedIncrease;
    fish->velocity = {3, 0, 0};
    fish->Restart();
    EXPECT_EQ(fish->currentState, ChargingEnemyStates::Wandering);
    EXPECT_EQ(fish->velocity, (Vec3{}));
}

TEST_F(SpecialCreaturesTest, ChaserStopsWhenThePlayerGrowsAndWandersOnFromThere) {
    auto* fish = MakeFish<game::ChasingEnemy>({0, 0, 0}, [](game::ChasingEnemy& c) {
        c.playerLevelRequirement = 2;
        c.chaseSpeed = 3;
        c.swimSpeed = 1;
        // The long range keeps the wander path from turning around while its direction and speed
        // are measured.
        c.swimRange = 50;
    });
    PlacePlayer({4, 0, 0});
    // Half a second at speed 3 covers 1.5 of the 4 units, so the chase is measured well before the
    // fish reaches the player.
    Frames(30);
    const Vec3 p = fish->transform().position();
    EXPECT_NEAR(p.x, 1.5f, 0.06f) << "straight at the player at chaseSpeed";
    EXPECT_NEAR(p.y, 0, 1e-4f);
    // The wander timer must stand still during a chase, since the fish is not moving along its own
    // path then.
    EXPECT_FLOAT_EQ(fish->timer, 0);

    // Reaching the required level ends the chase on the next frame, and startPos takes the place
    // where the fish stopped. Without that new anchor, wandering would pull it back towards its
    // old path.
    player->level = 2;
    Frames(1);
    const Vec3 stop = fish->startPos;
    EXPECT_NEAR(stop.x, p.x, 0.06f);
    Frames(30);
    const Vec3 q = fish->transform().position();
    EXPECT_LT(q.x, stop.x) << "a fresh path along its own direction from where it stopped";
    // Half a second at swimSpeed 1 makes 0.5 units, so wandering uses its own speed and not
    // chaseSpeed.
    EXPECT_NEAR(q.x, stop.x - 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(fish->startPos.x, stop.x);
}

TEST_F(SpecialCreaturesTest, ChaserHoldsStillOnceThePlayerIsDead) {
    auto* fish = MakeFish<game::ChasingEnemy>({0, 0, 0}, [](game::ChasingEnemy& c) {
        c.playerLevelRequirement = 2;
        c.chaseSpeed = 3;
    });
    PlacePlayer({4, 0, 0});
    Frames(5);
    // Only the state field is changed. The player's position and level stay as they were, so death
    // alone must stop the chase, which would otherwise cover 0.5 units in ten frames.
    player->m_currentState = game::Player::PlayerStates::Dead;
    const Vec3 p = fish->transform().position();
    Frames(10);
    EXPECT_EQ(fish->transform().position(), p);
}

class ShootingTest : public CreatureSceneTest {
protected:
    game::ShootingEnemy* MakeShooter() {
        // The fish starts far below the view, so its later place at the right edge must come from
        // the entry itself and not from where it was made.
        return MakeFish<game::ShootingEnemy>({0, -50, 0}, [this](game::ShootingEnemy& s) {
            GameObject* art = scene.CreateGameObject("ShooterArt", &s.gameObject());
            s.artContainer = art;
            s.dashDelay = 2;
            s.swimSpeed = 4;
        });
    }
};

// Two seconds of warning with the art hidden and the collider off, then it enters at the right
// edge and crosses leftward at its speed times the player's size; five seconds after leaving
// the view it is gone.
TEST_F(ShootingTest, WarnsThenCrossesRightToLeftAndLeavesFiveSecondsOutOfView) {
    // The size must be set before the fish is made, because the scaled speed, 4 * 2 = 8, is
    // checked before a single frame has run.
    player->targetScale = {2, 2, 2};
    ForgetSounds();
    game::ShootingEnemy* fish = MakeShooter();
    EXPECT_TRUE(Playing("Enemy_Warning"));
    EXPECT_EQ(fish->currentState, shootingstates::DisplayingWarning);
    EXPECT_FALSE(fish->artContainer->activeSelf());
    EXPECT_FALSE(fish->m_col->enabled());
    EXPECT_FLOAT_EQ(fish->swimSpeed, 8);
    EXPECT_EQ(fish->swimDirection.xy(), (Vec2{-1, 0}));
    EXPECT_FALSE(fish->CheckFadeCondition());

    // dashDelay of 2 s is 120 frames. Checking after 119 and again after 121 brackets the switch
    // without depending on the exact frame.
    Frames(119);
    EXPECT_EQ(fish->currentState, shootingstates::DisplayingWarning);
    Frames(2);
    ASSERT_EQ(fish->currentState, shootingstates::Shooting);
    EXPECT_TRUE(fish->artContainer->activeSelf());
    EXPECT_TRUE(fish->m_col->enabled());
    // The right screen edge: half the view width, 10 * 540 / 960.
    EXPECT_NEAR(fish->location.x, 5.625f, 1e-3f);
    EXPECT_FLOAT_EQ(fish->location.z, 0);

    Frames(60);
    // One second at speed 8 takes the fish from 5.625 to -2.375, still inside the view.
    EXPECT_NEAR(fish->transform().position().x, 5.625f - 8, 0.2f);
    // Out of the enlarged view (x < -6.19) after about 1.5 s of shooting.
    int outFrame = -1, goneFrame = -1;
    // Records the first frame of the countdown and the frame the fish is switched off. The limit
    // of 600 frames ends the loop if the fish never goes; goneFrame then stays -1 and the
    // difference below fails.
    for (int f = 1; f <= 600 && goneFrame < 0; ++f) {
        Frames(1);
        if (outFrame < 0 && fish->currentState == shootingstates::RecycleDelay) outFrame = f;
        if (!fish->gameObject().activeSelf()) goneFrame = f;
    }
    ASSERT_GT(outFrame, 0);
    EXPECT_NEAR((goneFrame - outFrame) * kDt, 5, 2 * kDt);
}

// A spent fish woken for another entry starts over: hidden, warning, collider off.
TEST_F(ShootingTest, AWokenFishStartsANewEntry) {
    game::ShootingEnemy* fish = MakeShooter();
    Frames(122);
    ASSERT_EQ(fish->currentState, shootingstates::Shooting);
    // Placing the fish beyond the left edge skips the crossing and starts the countdown directly.
    fish->location = {-20, 0, 0};
    for (int f = 0; f < 600 && fish->gameObject().activeSelf(); ++f)
        Frames(1);
    ASSERT_FALSE(fish->gameObject().activeSelf());
    ForgetSounds();
    // Activation alone must start the new entry, since the checks that follow come before another
    // frame runs.
    fish->gameObject().SetActive(true);
    EXPECT_TRUE(Playing("Enemy_Warning"));
    EXPECT_EQ(fish->currentState, shootingstates::DisplayingWarning);
    EXPECT_FALSE(fish->artContainer->activeSelf());
    EXPECT_FALSE(fish->m_col->enabled());
    Frames(121);
    EXPECT_EQ(fish->currentState, shootingstates::Shooting);
    // The tolerance is wider than for a first entry because the fish may already have swum for a
    // frame or so.
    EXPECT_NEAR(fish->location.x, 5.625f, 0.2f);
}

// The spawner makes its fish before any round: woken once without an entry (no warning, no
// icon), then waiting switched off; the round's entries wake them instead of making copies.
TEST_F(ShootingTest, TheSpawnerMakesItsFishAheadAndEntriesWakeThem) {
    ForgetSounds();
    auto shooter = FishTemplate<game::ShootingEnemy>("shooter", [](game::ShootingEnemy& s) {
        s.artContainer = s.scene().CreateGameObject("ShooterArt", &s.gameObject());
        // The two-second warning outlasts the three spawn checks below, so a fish that has been
        // woken is still busy when the next check comes.
        s.dashDelay = 2;
    });
    GameObject* holder = scene.CreateGameObject("ShootingFishSpawner");
    holder->SetActive(false);
    auto* spawner = holder->AddComponent<game::ShootingFishSpawner>();
    spawner->shootingFishTemplate = shooter;
    spawner->copiesAhead = 2;
    // An interval of 0.41 s is just under 25 frames, so after the first check two more fit into
    // the 50 frames run at the end.
    spawner->spawnCheckIntervals = 0.41f;
    spawner->spawnChance = engine::Curve::Constant(100);
    // Activation makes the copies at once; the count is checked before a frame has run.
    holder->SetActive(true);
    // Searches the scene again on each call and includes inactive objects, without which the
    // waiting fish would not be found.
    auto fish = [&] {
        std::vector<game::ShootingEnemy*> all;
        scene.FindObjectsOfType(all, true);
        return all;
    };
    ASSERT_EQ(fish().size(), 2u);
    for (game::ShootingEnemy* f : fish()) {
        EXPECT_FALSE(f->gameObject().activeSelf());
        EXPECT_FALSE(f->myWarningIcon.alive());
        // The flag marks only the first, silent waking. It must be cleared by now, or a later
        // waking could be taken for another silent one.
        EXPECT_FALSE(f->madeAhead);
        EXPECT_FALSE(f->artContainer->activeSelf()) << "its creation step ran";
    }
    EXPECT_FALSE(Playing("Enemy_Warning"));

    Frames(1); // the first check: one of them enters
    ASSERT_EQ(fish().size(), 2u);
    int entering = 0;
    for (game::ShootingEnemy* f : fish())
        if (f->gameObject().activeSelf()) {
            ++entering;
            EXPECT_EQ(f->currentState, shootingstates::DisplayingWarning);
        }
    EXPECT_EQ(entering, 1);
    EXPECT_TRUE(Playing("Enemy_Warning"));
    Frames(50); // two more checks: the second copy, then a new one
    // Both prepared fish are in use by the third check, so it has to make a third one: 2 + 1 = 3.
    EXPECT_EQ(fish().size(), 3u);
}

TEST_F(ShootingTest, ComingBackIntoViewRestartsTheCountdown) {
    game::ShootingEnemy* fish = MakeShooter();
    Frames(122);
    fish->location = {-20, 0, 0};
    Frames(60);
    EXPECT_EQ(fish->currentState, shootingstates::RecycleDelay);
    // One second out of view has used up one of the five seconds.
    EXPECT_NEAR(fish->recycleDelay, 4, 0.05f);
    fish->location = {0, 0, 0};
    // At speed 0 the fish stays in view for the rest of the test.
    fish->swimSpeed = 0;
    Frames(1);
    EXPECT_EQ(fish->currentState, shootingstates::RecycleDelay);
    // The state does not go back to Shooting. The countdown is set to 5 again and the same frame
    // still takes its step off, which leaves 5 - kDt.
    EXPECT_NEAR(fish->recycleDelay, 5 - kDt, 1e-4f);
    // Ten seconds are twice the full countdown, so the fish survives only if being in view keeps
    // renewing it.
    Frames(600);
    EXPECT_TRUE(fish->gameObject().activeSelf()) << "in view it never runs out";
}

TEST_F(SpecialCreaturesTest, GoldFishFleesInsideItsRadiusAndCoastsOutsideIt) {
    auto* fish = MakeFish<game::GoldFish>({0, 0, 0}, [](game::GoldFish& g) {
        g.fleeDistance = 3;
        g.swimSpeed = 2;
    });
    // After creation the field no longer holds the configured 3 but 9, so a radius should be set
    // in the design callback and not compared with the field later.
    EXPECT_FLOAT_EQ(fish->fleeDistance, 9);
    PlacePlayer({1, 0, 0});
    Frames(20);
    EXPECT_LT(fish->velocity.x, 0);
    EXPECT_LT(fish->transform().position().x, 0);
    EXPECT_NEAR(fish->rotation.z, 180, 1e-3f) << "it faces where it flees";

    PlacePlayer({50, 0, 0});
    // One frame passes with the player far away before the speed is sampled, so the next frame
    // shows pure coasting: 2 percent lost per frame.
    Frames(1);
    const float v0 = fish->velocity.x;
    Frames(1);
    EXPECT_NEAR(fish->velocity.x, v0 * 0.98f, 1e-6f);
    EXPECT_EQ(fish->ExperienceForEating(), 0);
    EXPECT_FALSE(fish->CheckFadeCondition());
}

TEST_F(SpecialCreaturesTest, GoldFishBouncesOffObstaclesAtHalfSpeed) {
    auto* fish = MakeFish<game::GoldFish>({0, 0, 0}, [](game::GoldFish& g) { g.fleeDistance = 1; });
    PlacePlayer({0, 40, 0});
    GameObject* rock = scene.CreateGameObject("Rock");
    rock->SetActive(false);
    rock->tag = "Obstacle";
    // The box is 1 wide and centred at 1.2, so its left side stands at x = 0.7 and meets the fish
    // head-on. That is why the bounce must not add any vertical speed.
    rock->transform().SetPosition({1.2f, 0, 0});
    rock->AddComponent<engine::Rigidbody2D>();
    rock->AddComponent<engine::BoxCollider2D>()->SetSize({1, 2});
    rock->AddComponent<game::Obstacle>();
    rock->SetActive(true);
    fish->velocity = {4, 0, 0};
    Frames(2);
    EXPECT_LT(fish->velocity.x, 0);
    // The bounce turns 4 into -2, and one coasting frame makes that -1.96. The tolerance covers a
    // different number of coasting frames.
    EXPECT_NEAR(fish->velocity.x, -2 * 0.98f, 0.1f);
    EXPECT_NEAR(fish->velocity.y, 0, 1e-4f);
}

TEST_F(SpecialCreaturesTest, EatenGoldFishPaysPointsAndCoinsAndGoesAway) {
    auto* fish = MakeFish<game::GoldFish>({0, 0, 0}, [](game::GoldFish& g) {
        g.points = 10;
        g.coinsForEating = 5;
    });
    const int32_t score = Currency(C::CurrentScore), eaten = Currency(C::FishEaten),
                  coins = Currency(C::Coins);
    // Calling the handler directly tests the payout without needing a collision or a frame.
    fish->OnKilled(false);
    EXPECT_EQ(Currency(C::CurrentScore) - score, 10);
    EXPECT_EQ(Currency(C::FishEaten) - eaten, 1);
    EXPECT_EQ(Currency(C::Coins) - coins, 5);
    EXPECT_FALSE(fish->gameObject().activeSelf()) << "never eaten twice";
}

TEST_F(SpecialCreaturesTest, GoldFishRestartLeavesAFishWithoutSpawnerInPlace) {
    auto* fish = MakeFish<game::GoldFish>({2, 2, 0});
    // No frame runs after the restart, so the exact position shows that Restart itself neither
    // moves the fish nor switches it off.
    fish->Restart();
    EXPECT_TRUE(fish->gameObject().activeSelf());
    EXPECT_EQ(fish->transform().position(), (Vec3{2, 2, 0}));
}

// Whoever touches a mine dies: eating it kills the player too, blows it up and puts it back
// in its pool. It never joins the entity pass.
TEST_F(SpecialCreaturesTest, SeaMineKillsEvenAPlayerStrongEnoughToEatIt) {
    const int entities = game::EntityManager::count();
    auto tpl =
        FishTemplate<game::SeaMine>("Mine", [](game::SeaMine& m) { m.playerLevelRequirement = 0; });
    // The mine is taken from the pool, not built by MakeFish, so that its return can be checked at
    // the end.
    GameObject* mine = game::ObjectPool::GetObj(tpl, {1, 1, 0});
    EXPECT_EQ(game::EntityManager::count(), entities);
    Frames(5);
    EXPECT_EQ(mine->transform().position(), (Vec3{1, 1, 0}));
    // Level 4 against a requirement of 0 makes the player clearly able to eat the mine, so level
    // cannot be the reason for the death.
    player->level = 4;
    mine->GetComponent<game::SeaMine>()->OnKilled(false);
    EXPECT_EQ(player->currentState(), game::Player::PlayerStates::Dead);
    EXPECT_FALSE(mine->activeSelf());
    // The return is checked from both sides: the mine no longer counts as handed out, and its
    // template's stack holds one object.
    EXPECT_FALSE(game::ObjectPool::IsHandedOut(mine));
    EXPECT_EQ(game::ObjectPool::StackCount(tpl), 1);
}

} // namespace
