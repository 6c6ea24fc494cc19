#include <gtest/gtest.h>

#include <cmath>

#include "TankTestSupport.h"
#include "engine/math/Mathf.h"
#include "game/economy/SaveData.h"
#include "game/economy/SaveKeys.h"

using engine::DateTime;
using game::FishTankSwimmingFish;

namespace {

class TankFishTest : public tank_test::TankSceneTest {
protected:
    // A tank with one fish of `level`, last collected at the fixture's now.
    FishTankSwimmingFish* OneFish(int level) {
        game::SaveData d;
        d.level = level;
        d.lastCollectTime = host->Now().ToString();
        engine::PlayerPrefs::SetString(game::SaveKeys::ZenStats("Red"), d.ToJson());
        SkipCollectTutorial();
        Build();
        return Fish(0);
    }
};

// Coins count whole minutes only; a collection starts the next period at now, so the part of a
// minute not yet completed is lost.
TEST_F(TankFishTest, CoinsCountWholeMinutesAndACollectionRestartsThePeriodAtNow) {
    FishTankSwimmingFish* fish = OneFish(4); // level 4: the second rate, 3 a minute
    const DateTime start = fish->lastCollectionTime;

    host->AdvanceSeconds(59);
    EXPECT_FALSE(fish->HasCoinsAvailable());
    EXPECT_EQ(fish->RetrieveCoins(), 0);
    EXPECT_EQ(fish->CollectCoins(), 0);
    EXPECT_EQ(fish->lastCollectionTime, start) << "nothing taken, the period goes on";

    host->AdvanceSeconds(10 * 60); // 10 min 59 s in all
    EXPECT_TRUE(fish->HasCoinsAvailable());
    EXPECT_EQ(fish->RetrieveCoins(), 30);
    EXPECT_EQ(fish->CollectCoins(), 30);
    EXPECT_EQ(fish->lastCollectionTime, host->Now());
    EXPECT_EQ(fish->RetrieveCoins(), 0);
    host->AdvanceSeconds(60);
    EXPECT_EQ(fish->RetrieveCoins(), 3) << "the 59 s were lost, not carried";

    // The collection was stored and committed with the period's new start.
    auto stored =
        game::SaveData::FromJson(engine::PlayerPrefs::GetString(game::SaveKeys::ZenStats("Red")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lastCollectTime, fish->lastCollectionTime.ToString());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("red_Level"), 4);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
}

TEST_F(TankFishTest, RatesFollowTheFishLevel) {
    struct Case {
        int level;
        int rate;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 3},  {5, 3},
                          {6, 5}, {8, 5}, {9, 8}, {10, 1}, {-1, 1}};
    Build();
    for (const Case& c : cases)
        EXPECT_EQ(FishTankSwimmingFish::CoinRate(c.level), c.rate) << c.level;
}

// A clock set back before the last collection earns nothing (never a negative amount), and
// the period resumes once the clock passes the old start again.
TEST_F(TankFishTest, AClockSetBackEarnsNothingAndLeavesThePeriodAlone) {
    FishTankSwimmingFish* fish = OneFish(1);
    const DateTime start = fish->lastCollectionTime;
    host->SetTimeOffsetMinutes(-180);
    EXPECT_EQ(fish->RetrieveCoins(), 0);
    EXPECT_EQ(fish->CollectCoins(), 0);
    EXPECT_FALSE(fish->HasCoinsAvailable());
    EXPECT_EQ(fish->lastCollectionTime, start);
    EXPECT_EQ(tank->GetAvailableCoins(false), 0);
    host->SetTimeOffsetMinutes(5);
    EXPECT_EQ(fish->RetrieveCoins(), 5);
}

// A stored period that starts after now (the clock went back since it was written) starts now.
TEST_F(TankFishTest, AStoredCollectionTimeAfterNowIsTakenAsNowOnLoad) {
    game::SaveData d;
    d.level = 3;
    d.fishFoodUsed = 2;
    d.lastCollectTime = DateTime(2026, 3, 2, 9, 0, 0).ToString(); // a day ahead
    engine::PlayerPrefs::SetString(game::SaveKeys::ZenStats("Red"), d.ToJson());
    Build();
    FishTankSwimmingFish* fish = Fish(0);
    EXPECT_EQ(fish->lastCollectionTime, host->Now());
    EXPECT_EQ(fish->level, 3);
    EXPECT_EQ(fish->fishFoodUsed, 2);
    host->AdvanceSeconds(120);
    EXPECT_EQ(fish->RetrieveCoins(), 6);
}

TEST_F(TankFishTest, AFishWithoutARecordStartsAtLevelOneNowAndWritesNothing) {
    Build();
    FishTankSwimmingFish* fish = Fish(0);
    EXPECT_EQ(fish->level, 1);
    EXPECT_EQ(fish->fishFoodUsed, 0);
    EXPECT_EQ(fish->lastCollectionTime, host->Now());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::SaveKeys::ZenStats("Red")));
}

// Integer division: every level below the last art level draws at the smallest size.
TEST_F(TankFishTest, SizeRuleOverNineLevels) {
    Build();
    FishTankSwimmingFish* fish = Fish(0);
    fish->minScale = 1;
    fish->maxScale = 10;
    for (int level = 1; level <= 8; ++level)
        EXPECT_FLOAT_EQ(fish->SizeForLevel(level), 1) << level;
    EXPECT_FLOAT_EQ(fish->SizeForLevel(9), 10);
    EXPECT_FLOAT_EQ(fish->SizeForLevel(40), 10) << "an edited record's level draws no bigger";
    EXPECT_FLOAT_EQ(fish->SizeForLevel(-7), 1);

    characters = {Character("Solo", 1)};
    fish->charArt = characters[0];
    EXPECT_FLOAT_EQ(fish->SizeForLevel(1), 1) << "a single art level keeps the smallest size";
}

TEST_F(TankFishTest, EvolveGoesToTheNextMultipleOfThreeAndStopsAtTheLastArt) {
    struct Case {
        int from;
        int to;
    };
    const Case cases[] = {{1, 3}, {2, 3}, {3, 6}, {5, 6}, {6, 9}, {8, 9}, {9, 9}};
    Build();
    FishTankSwimmingFish* fish = Fish(0);
    for (const Case& c : cases) {
        fish->level = c.from;
        fish->fishFoodUsed = 4;
        fish->Evolve();
        EXPECT_EQ(fish->level, c.to) << c.from;
        EXPECT_EQ(fish->fishFoodUsed, c.from == 9 ? 4 : 0) << c.from;
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("red_Level"), 9);
    Frame();
    EXPECT_EQ(fish->gameObject().transform().childCount(), 1)
        << "one art object, the old ones destroyed";
}

TEST_F(TankFishTest, StartDirectionTurnsNearlyVerticalHeadingsBy45Degrees) {
    const engine::Vec3 turned = FishTankSwimmingFish::StartDirection({0.6f, 0.8f});
    const float c = std::cos(45 * engine::Mathf::Deg2Rad),
                s = std::sin(45 * engine::Mathf::Deg2Rad);
    EXPECT_NEAR(turned.x, 0.6f * c - 0.8f * s, 1e-5f);
    EXPECT_NEAR(turned.y, 0.6f * s + 0.8f * c, 1e-5f);

    const engine::Vec3 kept = FishTankSwimmingFish::StartDirection({0.4f, 0.3f}); // dot 0.6
    EXPECT_NEAR(kept.x, 0.8f, 1e-5f);
    EXPECT_NEAR(kept.y, 0.6f, 1e-5f);
}

TEST_F(TankFishTest, SwimStepBouncesOffTheRightEdgeAndMirrorsLeftward) {
    Build();
    FishTankSwimmingFish* fish = Fish(0);
    fish->swimRect = engine::Rect(0, 0, 10, 10);
    fish->dir = {1, 0, 0};
    fish->gameObject().transform().SetPosition({10.01f, 5, 0});
    fish->SwimStep(0.5f);
    // Moved by dir * speed * dt (1 unit), then stepped back by dir * dt (0.5), then turned.
    EXPECT_NEAR(fish->transform().position().x, 10.51f, 1e-4f);
    EXPECT_FLOAT_EQ(fish->dir.x, -1);
    EXPECT_LT(fish->transform().localScale().y, 0) << "mirrored while swimming left";
    EXPECT_NEAR(fish->transform().localEulerAngles().z, 180, 1e-3f);

    fish->SwimStep(0.5f);
    EXPECT_NEAR(fish->transform().position().x, 9.51f, 1e-4f);
    fish->dir = {0, 1, 0};
    fish->SwimStep(0.1f);
    EXPECT_GT(fish->transform().localScale().y, 0);
}

// The warm-up spreads the fish out, and they never leave the swim rectangle by much.
TEST_F(TankFishTest, FishStartSpreadAndStayInTheirRectangle) {
    characters = {Character("A", 3), Character("B", 3), Character("C", 3)};
    Build();
    const engine::Rect r = tank->swimmingRect;
    EXPECT_FLOAT_EQ(r.center().x, 100) << "the rectangle is centred on the tank";
    for (int i = 0; i < 3; ++i) {
        const engine::Vec3 p = Fish(i)->transform().position();
        EXPECT_NE(p.x, r.center().x) << i;
        for (int f = 0; f < 300; ++f)
            Frame();
        const engine::Vec3 q = Fish(i)->transform().position();
        EXPECT_GE(q.x, r.xMin() - 0.1f);
        EXPECT_LE(q.x, r.xMax() + 0.1f);
        EXPECT_GE(q.y, r.yMin() - 0.1f);
        EXPECT_LE(q.y, r.yMax() + 0.1f);
    }
}

} // namespace
