#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/player/ForceModifier.h"
#include "game/player/PlayerTestSupport.h"
#include "game/pools/PFXPool.h"

using namespace player_test;
using engine::Vec2;
using engine::Vec3;
using game::ForceModifier;
using game::ForceType;
using game::GameController;
using game::GameStates;
using PS = game::Player::PlayerStates;

namespace {

// Swimming and collisions start from a round in progress at the origin.
class PlayerMoveTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Build();
        StartRound();
    }
    // A fast fish, so one frame's sweep covers `perFrame` units.
    void SwimFast(Vec2 axis, float perFrame) {
        const float speed = perFrame / kDt;
        player->moveSpeed = engine::Curve::Constant(speed);
        player->currentMoveSpeed = speed;
        player->ModifyWantedVelocity(axis);
    }
    bool Biting() const { return Anim()->GetCurrentAnimatorStateInfo().IsName("Bite"); }
};

// ---- steering ----

TEST_F(PlayerMoveTest, FromRestTheFirstAxisSnapsAndLiftingStopsExactly) {
    player->ModifyWantedVelocity({0.6f, 0.8f});
    EXPECT_EQ(player->wantedVelocity, (Vec2{3, 4}));
    Frame();
    EXPECT_EQ(player->velocity, (Vec2{3, 4}));

    // Lifting the finger: slows at stoppingSpeed x currentMoveSpeed = 5 per second.
    player->ModifyWantedVelocity({0, 0});
    Frames(6);
    EXPECT_NEAR(player->velocity.Length(), 5 - 6 * 5 * kDt, 1e-4f);
    Frames(55); // one frame of slack for rounding in the steps
    EXPECT_EQ(player->velocity, (Vec2{}));
}

TEST_F(PlayerMoveTest, SharpTurnsSnapGentleTurnsAccelerate) {
    struct Case {
        float degrees;
        bool snaps;
    };
    // The threshold of 45 degrees snaps turns wider than 60 degrees (cos = 1 - 45 / 90).
    for (const Case c : {Case{180, true}, Case{90, true}, Case{70, true}, Case{50, false}}) {
        SCOPED_TRACE(c.degrees);
        player->ModifyWantedVelocity({1, 0});
        Frame();
        ASSERT_EQ(player->velocity, (Vec2{5, 0}));
        const float a = c.degrees * engine::Mathf::Deg2Rad;
        player->ModifyWantedVelocity({std::cos(a), std::sin(a)});
        Frame();
        if (c.snaps) {
            EXPECT_EQ(player->velocity, player->wantedVelocity);
        } else {
            // Acceleration x speed per second toward the new heading.
            EXPECT_NEAR((player->wantedVelocity - player->velocity).Length(),
                        (player->wantedVelocity - Vec2{5, 0}).Length() - 2 * 5 * kDt, 1e-3f);
        }
    }
}

TEST_F(PlayerMoveTest, WantedVelocityIsFixedAtTheAxisEvent) {
    player->ModifyWantedVelocity({1, 0});
    player->moveSpeed = engine::Curve::Constant(8);
    Frames(30);
    EXPECT_GT(player->currentMoveSpeed, 5.4f); // follows the level speed at the transition rate
    EXPECT_EQ(player->wantedVelocity, (Vec2{5, 0}));
    player->ModifyWantedVelocity({1, 0});
    EXPECT_FLOAT_EQ(player->wantedVelocity.x, player->currentMoveSpeed);
}

TEST_F(PlayerMoveTest, MovesWithTheSpeedBuffAndFacesWhereItSwims) {
    player->speedMultiplier = 1.5f;
    player->ModifyWantedVelocity({-1, 0});
    Frame();
    EXPECT_NEAR(playerObj->transform().position().x, -5 * kDt * 1.5f, 1e-5f);
    EXPECT_NEAR(player->rotator->localEulerAngles().z, 180, 1e-3f);
    EXPECT_LT(player->rotator->localScale().y, 0); // mirrored so it stays upright
    EXPECT_GT(player->scale.y, 0);
    player->ModifyWantedVelocity({0, 1});
    Frame();
    EXPECT_NEAR(player->rotator->localEulerAngles().z, 90, 1e-3f);
    EXPECT_GT(player->rotator->localScale().y, 0);
    // At rest the last turn stays, unmirrored.
    player->ModifyWantedVelocity({0, -1});
    Frame();
    player->velocity = {};
    player->wantedVelocity = {};
    Frame();
    EXPECT_NEAR(player->rotator->localEulerAngles().z, 270, 1e-3f);
    EXPECT_GT(player->rotator->localScale().y, 0);
}

TEST_F(PlayerMoveTest, SizeFollowsTheLevelOnceTheNewModelShows) {
    player->scaleSpeed = 1;
    player->SetLevel(1);
    Frames(10);
    EXPECT_EQ(player->rotator->localScale(), (Vec3{1, 1, 1}));
    Frames(10);
    ASSERT_EQ(player->currentTrailLevel, 1);
    Frames(15);
    // The scale vector moves by at most scaleSpeed x dt in length, so each axis by 1/sqrt(3).
    EXPECT_NEAR(player->rotator->localScale().x, 1 + 0.25f / std::sqrt(3.0f), 0.02f);
    Frames(60);
    EXPECT_EQ(player->rotator->localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
}

// ---- force areas ----

TEST(ForceModifierTest, PushByKind) {
    ForceModifier f;
    f.forceAmount = 2;
    f.forceDirection = {1, 0};
    // Centre (10, 0), size 8 x 4: |s/2|^2 = 20.
    f.worldSpaceRect = engine::Rect(6, -2, 8, 4);
    struct Case {
        ForceType type;
        Vec2 p;
        Vec2 expected;
    };
    const Case cases[] = {
        {ForceType::AttractConstant, {7, 0}, {2, 0}},
        {ForceType::RepelConstant, {7, 0}, {-2, 0}},
        {ForceType::DirectionalConstant, {13, 1}, {2, 0}},
        {ForceType::AttractTapering, {8, 0}, {2 * (1 - 4 / 20.0f), 0}},
        {ForceType::RepelTapering, {10, 2}, {0, 2 * (1 - 4 / 20.0f)}},
        // Full at the middle of the edge the flow starts from, nothing one span away.
        {ForceType::DirectionalTapering, {6, 0}, {2, 0}},
        {ForceType::DirectionalTapering, {10, 0}, {2 * (1 - 16 / 64.0f), 0}},
        {ForceType::DirectionalTapering, {14, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        f.m_type = c.type;
        const Vec2 got = f.ForceAt(c.p);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    }
}

TEST_F(PlayerMoveTest, AreasPushWhileTheFishSwimsInsideAndTheSumWaitsForTheNextSwimStep) {
    engine::GameObject* area = scene.CreateGameObject("Current");
    area->SetActive(false);
    area->transform().SetPosition({1, 0, 0});
    auto* f = area->AddComponent<ForceModifier>();
    f->m_type = ForceType::DirectionalConstant;
    f->forceDirection = {0, 1};
    f->forceAmount = 3;
    f->effectingArea = engine::Rect(100, 100, 4, 4); // only the size counts
    area->SetActive(true);
    EXPECT_EQ(f->worldSpaceRect, engine::Rect(-1, -2, 4, 4));

    // In a menu, a pause or the intro the fish stands still, and nothing piles up for it: a
    // sum of the whole wait would fling it across the world when it swims on.
    for (GameStates frozen : {GameStates::Menu, GameStates::Pause, GameStates::EOR}) {
        GameController::SetCurrentState(frozen);
        Frames(3);
        EXPECT_EQ(player->externalForces, (Vec2{})) << static_cast<int>(frozen);
    }
    GameController::SetCurrentState(GameStates::Game);
    playerObj->SetActive(false); // hidden by the round's intro
    Frames(3);
    playerObj->SetActive(true);
    EXPECT_EQ(player->externalForces, (Vec2{}));
    player->ModifyWantedVelocity({1, 0});
    Frame(); // the step finds no sum; the area, later in the frame, starts one
    EXPECT_EQ(player->velocity, (Vec2{5, 0}));
    EXPECT_EQ(player->externalForces, (Vec2{0, 3}));
    Frame(); // which the next step spends: the fish turns towards (5, 3), no snap this time
    EXPECT_FLOAT_EQ(player->velocity.x, 5);
    EXPECT_GT(player->velocity.y, 0);
    EXPECT_EQ(player->externalForces, (Vec2{0, 3}));

    // Outside the rectangle nothing is added.
    playerObj->transform().SetPosition({10, 0, 0});
    Frame();
    EXPECT_EQ(player->externalForces, (Vec2{}));
}

// ---- eating and being eaten ----

// Switches a collider off when its own object goes (a fish eaten), the way a callback of one
// hit can change what a later hit of the same sweep finds.
class SwitchOffOnDisable : public engine::Component {
public:
    engine::Collider2D* target = nullptr;
    void OnDisable() override {
        if (target) target->SetEnabled(false);
    }
};

TEST_F(PlayerMoveTest, EatingAndBeingEatenByLevel) {
    struct Case {
        const char* name;
        int level, requirement;
        bool killsPlayer, godMode;
        enum { Eaten, Kills, PassesBy } outcome;
        float health;
    };
    // fishValue is 10 at level 0 rising by 5 a level; the meter starts at 50.
    const Case cases[] = {
        {"same level", 2, 2, true, false, Case::Eaten, 50 + 20},
        {"smaller fish in proportion", 4, 0, true, false, Case::Eaten, 50 + 30 * 1 / 5.0f},
        {"one level higher kills", 2, 3, true, false, Case::Kills, 0},
        {"higher without killsPlayer", 2, 3, false, false, Case::PassesBy, 50},
        {"god mode eats anything", 0, 1, true, true, Case::Eaten, 50 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRound();
        player->level = c.level;
        player->godMode = c.godMode;
        Anim()->Play("Idle");
        StillFish* fish = MakeFish(c.name, {0, 0}, c.requirement, c.killsPlayer);
        const int eatenBefore = player->fishEaten;
        engine::LogCapture log;
        Frame();
        EXPECT_FLOAT_EQ(player->currentHealth, c.health);
        EXPECT_EQ(fish->killed, c.outcome == Case::Eaten ? 1 : 0);
        EXPECT_EQ(player->fishEaten, eatenBefore + (c.outcome == Case::Eaten ? 1 : 0));
        EXPECT_EQ(player->currentState() == PS::Dead, c.outcome == Case::Kills);
        EXPECT_EQ(log.Contains(std::string("Player killed by: ") + c.name),
                  c.outcome == Case::Kills);
        EXPECT_EQ(Biting(), c.outcome != Case::PassesBy);
        fish->gameObject().SetActive(false);
        player->godMode = false;
        player->m_currentState = PS::InWater;
        GameController::SetCurrentState(GameStates::Game);
    }
}

TEST_F(PlayerMoveTest, ARandomNumberEqualToTheChanceCountsDouble) {
    for (bool equal : {true, false}) {
        SCOPED_TRACE(equal);
        StillFish* fish = MakeFish("fish", {0, 0}, 0);
        const auto state = engine::Random::state();
        const float next = engine::Random::value();
        engine::Random::SetState(state);
        player->doublePointsChance = equal ? next : std::nextafter(next, 0.0f);
        Frame();
        ASSERT_EQ(fish->killed, 1);
        EXPECT_EQ(fish->lastDouble, equal);
        fish->gameObject().SetActive(false);
    }
}

TEST_F(PlayerMoveTest, TheSweepEatsNearestFirstAndHoldsEightHits) {
    player->fishValue = engine::Curve::Constant(1);
    // Made out of order; ten fish in a row ahead of the fish, all within this frame's sweep.
    for (int i : {6, 2, 9, 0, 4, 7, 1, 8, 3, 5})
        MakeFish("f" + std::to_string(i), {1 + 0.5f * static_cast<float>(i), 0}, 0);
    SwimFast({1, 0}, 10);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"eat f0", "eat f1", "eat f2", "eat f3", "eat f4",
                                               "eat f5", "eat f6", "eat f7"}));
    EXPECT_EQ(player->fishEaten, 8);
    EXPECT_FLOAT_EQ(player->currentHealth, 58);
}

TEST_F(PlayerMoveTest, EachRuleOfTheSweep) {
    // A fish, plain food, food without a body, a pickup, then an obstacle, along the path.
    StillFish* fish = MakeFish("fish", {1, 0}, 0);
    engine::GameObject* food = MakeBody("food", {2, 0}, "Food", "Food");
    food->AddComponent<FoodEntity>();
    food->SetActive(true);
    engine::GameObject* weed = scene.CreateGameObject("weed");
    weed->layer = engine::Layers::NameToLayer("Food");
    weed->tag = "Food";
    weed->transform().SetPosition({3, 0, 0});
    weed->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    engine::GameObject* coin = MakeBody("coin", {4, 0}, "Pickup", "Untagged");
    auto* pickup = coin->AddComponent<TestPickup>();
    coin->SetActive(true);
    engine::GameObject* rock = MakeBody("rock", {5, 0}, "Obstacle", "Obstacle");
    rock->SetActive(true);

    SwimFast({1, 0}, 6);
    Frame();
    EXPECT_EQ(fish->killed, 1);
    EXPECT_FALSE(food->activeSelf()); // eaten without feeding
    EXPECT_TRUE(weed->activeSelf());  // no entity: only the bite
    EXPECT_EQ(pickup->collected, 1);
    EXPECT_EQ(player->fishEaten, 1);
    EXPECT_FLOAT_EQ(player->currentHealth, 0); // the rock
    EXPECT_EQ(player->currentState(), PS::Dead);
    EXPECT_EQ(trace, (std::vector<std::string>{"eat fish", "collect coin"}));
}

TEST_F(PlayerMoveTest, TheSweepSkipsCollidersSwitchedOffByAnEarlierHit) {
    // A fish, then something further along, both in this frame's sweep. Eating the fish
    // switches the other collider off before its hit comes up: that hit is passed over.
    struct Case {
        const char* name;
        const char* layer;
        const char* tag;
    } cases[] = {
        {"a rock", "Obstacle", "Obstacle"},
        {"a coin", "Pickup", "Untagged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        playerObj->transform().SetPosition({0, 0, 0});
        StillFish* fish = MakeFish("fish", {1, 0}, 0);
        engine::GameObject* other = MakeBody(c.name, {3, 0}, c.layer, c.tag);
        auto* coin = other->AddComponent<TestPickup>();
        other->SetActive(true);
        fish->gameObject().AddComponent<SwitchOffOnDisable>()->target =
            other->GetComponent<engine::BoxCollider2D>();
        SwimFast({1, 0}, 6);
        Frame();
        EXPECT_EQ(trace, (std::vector<std::string>{"eat fish"}));
        EXPECT_EQ(fish->killed, 1);
        EXPECT_EQ(coin->collected, 0);
        EXPECT_GT(player->currentHealth, 0);
        EXPECT_NE(player->currentState(), PS::Dead);
        other->SetActive(false);
    }
}

TEST_F(PlayerMoveTest, MouthOpensNearFishItMayEat) {
    MakeFish("big", {3, 0}, 4);
    Frame();
    EXPECT_FLOAT_EQ(Anim()->GetFloat("MouthOpen"), 0);
    StillFish* small = MakeFish("small", {-4, 0}, 0);
    Frame();
    EXPECT_FLOAT_EQ(Anim()->GetFloat("MouthOpen"), 1);
    // Out of the radius (5 x target scale) it closes again.
    small->transform().SetPosition({-6, 0, 0});
    Frame();
    EXPECT_FLOAT_EQ(Anim()->GetFloat("MouthOpen"), 0);
}

// ---- the water surface ----

class PlayerWaterTest : public PlayerMoveTest {
protected:
    void SetUp() override {
        PlayerMoveTest::SetUp();
        managers->AddComponent<game::PFXPool>();
        splash = engine::MakeTemplate("Splash", [this](engine::GameObject& root) {
            ++splashes;
            auto* ps = root.AddComponent<engine::ParticleSystem>();
            ps->main.loop = false;
            ps->main.duration = 0.1f;
        });
        player->aboveWaterSplashPFX = splash;
        bubbleTrail->Play();
    }
    engine::GameObject* Surface(float y) {
        engine::GameObject* s = scene.CreateGameObject("Surface");
        s->layer = engine::Layers::NameToLayer("Water");
        s->transform().SetPosition({0, y, 0});
        s->AddComponent<engine::BoxCollider2D>()->SetSize({100, 0.05f});
        return s;
    }
    engine::TemplatePtr splash;
    int splashes = 0;
};

TEST_F(PlayerWaterTest, CrossingUpLeavesTheWaterForOneStepOfGravity) {
    engine::GameObject* surface = Surface(1);
    SwimFast({0, 1}, 1);
    Frame();
    EXPECT_EQ(player->currentState(), PS::InAir);
    EXPECT_FALSE(bubbleTrail->isPlaying());
    EXPECT_EQ(splashes, 1);

    surface->SetActive(false);
    const float vy = player->velocity.y;
    Frame();
    EXPECT_EQ(player->currentState(), PS::InWater);
    EXPECT_TRUE(bubbleTrail->isPlaying());
    EXPECT_FLOAT_EQ(player->velocity.y, vy - 10 * kDt);
}

TEST_F(PlayerWaterTest, SwimmingAlongTheSurfaceGoesOutAndBackInOneSweep) {
    // Level with the surface (no vertical speed) both crossing rules hold in turn.
    Surface(0);
    Surface(0.1f);
    SwimFast({1, 0}, 0.5f);
    Frame();
    EXPECT_EQ(player->currentState(), PS::InWater);
    EXPECT_TRUE(bubbleTrail->isPlaying());
    EXPECT_EQ(splashes, 2);
}

TEST_F(PlayerWaterTest, SwimmingDownIntoTheSurfaceChangesNothing) {
    playerObj->transform().SetPosition({0, 2, 0});
    Surface(1);
    SwimFast({0, -1}, 1);
    Frame();
    EXPECT_EQ(player->currentState(), PS::InWater);
    EXPECT_EQ(splashes, 0);
}

} // namespace
