/*
 * Runs moving obstacles, back-and-forth swimmers, point-based lines and pooled coins in a small
 * test scene, then compares positions, facing, layers and payouts with hand-worked values. Objects
 * are built switched off, configured and then switched on, so activation meets finished settings.
 * Time passes only through Frames, where 60 frames make one second. The obstacle, line and coin
 * cases share one fixture, while the swimmer cases have their own with a fixed path.
 */
#include <gtest/gtest.h>

#include "CreatureTestSupport.h"
#include "engine/render/LineRenderer.h"
#include "game/creatures/Coin.h"
#include "game/creatures/Obstacle.h"
#include "game/creatures/SimpleMovement.h"
#include "game/creatures/StraightLine.h"
#include "game/pools/ObjectPool.h"

using namespace creature_test;
using C = game::Inventory::CurrencyTypes;

namespace {

class ObstacleMoverPickupTest : public CreatureSceneTest {
protected:
    // The design callback runs while the object is still inactive. Fields set there are in place
    // when SetActive(true) starts the obstacle, and pos is already its position by then.
    game::Obstacle* MakeObstacle(Vec3 pos, const std::function<void(game::Obstacle&)>& design) {
        GameObject* go = scene.CreateGameObject("Blade");
        go->SetActive(false);
        go->transform().SetPosition(pos);
        auto* o = go->AddComponent<game::Obstacle>();
        design(*o);
        go->SetActive(true);
        return o;
    }
};

struct MoveCase {
    const char* name;
    Vec3 direction;
    bool curve;
    Vec2 expected;
};

// Only a direction with both an x and a y part moves the obstacle along its curve.
TEST_F(ObstacleMoverPickupTest, ObstacleSlidesAlongItsCurveOnlyWithATwoAxisDirection) {
    // The last column is the offset after one second, not a position. The linear curve reaches 2
    // at time 1, so direction (1, 1) gives (2, 2) and the obstacle ends at (3, 1).
    const MoveCase cases[] = {{"diagonal", {1, 1, 0}, true, {2, 2}},
                              {"default up", {0, 1, 0}, true, {0, 0}},
                              {"zero", {0, 0, 0}, true, {0, 0}},
                              {"no curve", {1, 1, 0}, false, {0, 0}}};
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::Obstacle* o = MakeObstacle({1, -1, 0}, [&](game::Obstacle& ob) {
            ob.movementDirection = c.direction;
            if (c.curve) ob.movementCurve = engine::Curve::Linear(0, 0, 1, 2);
        });
        Frames(60);
        const Vec3 p = o->transform().localPosition();
        EXPECT_NEAR(p.x, 1 + c.expected.x, 0.05f);
        EXPECT_NEAR(p.y, -1 + c.expected.y, 0.05f);
        // The cases share one scene and start at the same point, so a finished obstacle is
        // switched off before the next one appears there.
        o->gameObject().SetActive(false);
    }
}

TEST_F(ObstacleMoverPickupTest, ObstacleSpinsAndIsAKinematicWallOnItsLayer) {
    game::Obstacle* o = MakeObstacle({0, 0, 0}, [](game::Obstacle& ob) { ob.rotationSpeed = 90; });
    EXPECT_EQ(o->gameObject().layer, Layer("Obstacle"));
    // MakeObstacle adds no rigidbody itself, yet the obstacle must have one by now. The assert
    // ends the test before the following checks dereference a null pointer.
    ASSERT_TRUE(o->m_rigidbody);
    EXPECT_TRUE(o->m_rigidbody->isKinematic());
    EXPECT_TRUE(o->m_rigidbody->useFullKinematicContacts);
    Frames(60);
    // The speed is in degrees per second about z, so 60 frames at 90 give a quarter turn.
    EXPECT_NEAR(o->transform().localEulerAngles().z, 90, 0.5f);
}

TEST_F(ObstacleMoverPickupTest, ObstacleGoesBackToItsAnchorOnRestartAndReuse) {
    game::Obstacle* o = MakeObstacle({2, 0, 0}, [](game::Obstacle& ob) {
        ob.movementDirection = {1, 1, 0};
        ob.movementCurve = engine::Curve::Linear(0, 0, 1, 1);
    });
    // Half a second along this curve shifts the obstacle by about (0.5, 0.5), so a return to (2,
    // 0) can be told from never having left.
    Frames(30);
    // Switching off and on again is the reuse path. It must restore the anchor by itself, without
    // a Restart call or a frame in between.
    o->gameObject().SetActive(false);
    o->gameObject().SetActive(true);
    EXPECT_EQ(o->transform().localPosition(), (Vec3{2, 0, 0}));
    Frames(30);
    o->Restart();
    EXPECT_EQ(o->transform().localPosition(), (Vec3{2, 0, 0}));
    // The anchor must survive both resets. If either one recorded the displaced position as the
    // new start, the obstacle would drift a little further with each reuse.
    EXPECT_EQ(o->startPos, (Vec3{2, 0, 0}));
}

class MoverTest : public CreatureSceneTest {
protected:
    game::SimpleMovement* MakeMover(Vec3 pos) {
        GameObject* go = scene.CreateGameObject("Turtle");
        go->SetActive(false);
        go->transform().SetPosition(pos);
        // A y scale of 2 rather than 1 lets the tests see that mirroring flips the sign and keeps
        // the size.
        go->transform().SetLocalScale({1, 2, 1});
        auto* m = go->AddComponent<game::SimpleMovement>();
        m->swimDirection = {1, 0, 0};
        m->swimSpeed = 1;
        // At speed 1 a range of 0.5 is used up in half a second, so the swimmer turns after about
        // 30 frames.
        m->swimRange = 0.5f;
        go->SetActive(true);
        return m;
    }
};

TEST_F(MoverTest, SwimsItsPathFacingTheWayItMovesAndTurnsAtTheEnd) {
    game::SimpleMovement* m = MakeMover({0, 0, 0});
    Frames(20);
    EXPECT_GT(m->transform().localPosition().x, 0.2f);
    EXPECT_NEAR(m->transform().localEulerAngles().z, 0, 1e-3f);
    EXPECT_GT(m->transform().localScale().y, 0);
    Frames(30); // past the end of its range: swimming back
    EXPECT_EQ(m->timerDir, -1);
    EXPECT_NEAR(m->transform().localEulerAngles().z, 180, 1e-3f);
    // A half turn about z alone would leave the swimmer upside down. The negative y scale mirrors
    // it upright again.
    EXPECT_FLOAT_EQ(m->transform().localScale().y, -2);
    // The turn may come one step late, and a step at speed 1 is kDt units long, hence the
    // allowance.
    EXPECT_LE(m->transform().localPosition().x, 0.5f + kDt + 1e-4f);
}

TEST_F(MoverTest, OutOfViewItKeepsItsPlaceAndTimer) {
    game::SimpleMovement* m = MakeMover({30, 0, 0});
    // In view, these 30 frames would carry it about 0.5 units, so an exact match shows that no
    // step was taken.
    Frames(30);
    EXPECT_EQ(m->transform().localPosition(), (Vec3{30, 0, 0}));
    EXPECT_FLOAT_EQ(m->timer, 0);
}

TEST_F(MoverTest, RestartFacesTheSwimDirectionUprightAndLeavesThePosition) {
    game::SimpleMovement* m = MakeMover({0, 0, 0});
    // Forty frames lie beyond the turn at about 30, so Restart is called while the swimmer is on
    // its way back.
    Frames(40);
    const Vec3 p = m->transform().localPosition();
    m->Restart();
    EXPECT_EQ(m->transform().localPosition(), p);
    EXPECT_EQ(m->timerDir, -1);
    // Swimming back along a rightward path: it faces left, turned and mirrored upright.
    EXPECT_NEAR(m->transform().localEulerAngles().z, 180, 1e-3f);
    EXPECT_FLOAT_EQ(m->transform().localScale().y, -2);
    // Restart does not choose the travel direction. It derives rotation and mirroring from
    // swimDirection and the current timerDir, so changing the sign by hand must flip both.
    m->timerDir = 1;
    m->Restart();
    EXPECT_NEAR(m->transform().localEulerAngles().z, 0, 1e-3f);
    EXPECT_FLOAT_EQ(m->transform().localScale().y, 2);
}

TEST_F(ObstacleMoverPickupTest, LineRunsThroughActivePointsAndClosesALoop) {
    GameObject* go = scene.CreateGameObject("Cable");
    go->SetActive(false);
    auto* lr = go->AddComponent<engine::LineRenderer>();
    const Vec3 at[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    for (const Vec3& p : at) {
        GameObject* k = scene.CreateGameObject("Point", go);
        k->transform().SetPosition(p);
    }
    // An inactive child must be skipped. Counting it would add a point and put (9, 9) into the
    // line.
    GameObject* off = scene.CreateGameObject("Unused", go);
    off->transform().SetPosition({9, 9, 0});
    off->SetActive(false);
    auto* line = go->AddComponent<game::StraightLine>();
    line->loop = true;
    line->offset = {0, 0, 2};
    go->SetActive(true);

    // Three active points plus a repeat of the first close the loop. The assert comes before the
    // indexed reads so they stay in range.
    ASSERT_EQ(lr->positionCount(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lr->GetPosition(i), (at[i] + Vec3{0, 0, 2}));
    EXPECT_EQ(lr->GetPosition(3), lr->GetPosition(0));

    line->loop = false;
    // With autoUpdate on, one frame is enough to pick up both the moved point and the dropped
    // loop, without another activation.
    line->autoUpdate = true;
    go->transform().GetChild(1)->SetPosition({5, 0, 0});
    Frames(1);
    ASSERT_EQ(lr->positionCount(), 3);
    EXPECT_EQ(lr->GetPosition(1), (Vec3{5, 0, 2}));
}

TEST_F(ObstacleMoverPickupTest, LineWithoutPointsIsEmpty) {
    GameObject* go = scene.CreateGameObject("Cable");
    go->SetActive(false);
    auto* lr = go->AddComponent<engine::LineRenderer>();
    // Closing a loop repeats the first point, so with no points there is nothing to repeat and the
    // count stays 0 instead of 1.
    go->AddComponent<game::StraightLine>()->loop = true;
    go->SetActive(true);
    EXPECT_EQ(lr->positionCount(), 0);
}

TEST_F(ObstacleMoverPickupTest, CollectingACoinPaysAndReturnsItToThePool) {
    auto tpl = engine::MakeTemplate("Coin", [](GameObject& root) {
        // The child is there to show that the pickup layer reaches the coin's children as well as
        // its root.
        root.scene().CreateGameObject("Shine", &root);
        auto* c = root.AddComponent<game::Coin>();
        c->coinsValue = 1;
        c->audioName = "Coin_Ding";
    });
    GameObject* coin = game::ObjectPool::GetObj(tpl, {2, 3, 0});
    EXPECT_EQ(coin->layer, Layer("Pickup"));
    EXPECT_EQ(coin->transform().GetChild(0)->gameObject().layer, Layer("Pickup"));
    // Coins and health are compared as differences, so the test does not depend on what the player
    // starts with.
    const int32_t coins = Currency(C::Coins);
    const float health = player->Health();
    ForgetSounds();
    coin->GetComponent<game::Coin>()->Collect();
    EXPECT_EQ(Currency(C::Coins) - coins, 1);
    EXPECT_NEAR(player->Health() - health, 0.2f, 1e-5f);
    EXPECT_TRUE(Playing("Coin_Pickup"));
    // Two sounds are expected from one pickup: a common one and the one named by this coin's
    // audioName.
    EXPECT_TRUE(Playing("Coin_Ding"));
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(game::ObjectPool::StackCount(tpl), 1);
    EXPECT_EQ(game::ObjectPool::GetObj(tpl, {0, 0, 0}), coin) << "the same coin comes back";
}

} // namespace
