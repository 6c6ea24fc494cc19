// Level flags, normalising a kit's percentages to 100 and the level roll.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine/core/Log.h"
#include "game/world/SpawnPercentages.h"

using namespace game;

namespace {

// Set levels with their percent (and radius = 10 * level + 1, to tell them apart).
SpawnPercentages Make(std::initializer_list<std::pair<int, int>> set) {
    SpawnPercentages sp;
    for (auto [level, percent] : set) {
        // The flag is what makes a level count; a percent written without it is ignored by Total,
        // Normalise and Roll, which later tests use by filling percentArr directly.
        sp.levels |= SpawnLevelFlag(level);
        sp.percentArr[static_cast<size_t>(level)] = percent;
        sp.spawnRadiusArr[static_cast<size_t>(level)] = 10.0f * level + 1;
    }
    return sp;
}

TEST(SpawnLevelsTest, OneBitPerLevelWithTheDesignersNames) {
    EXPECT_EQ(static_cast<uint32_t>(SpawnLevels::ZERO), 1u);
    EXPECT_EQ(static_cast<uint32_t>(SpawnLevels::TWLEVE), 4096u);
    EXPECT_EQ(static_cast<uint32_t>(SpawnLevels::SEVENTEEN), 131072u);
    const SpawnLevels set = SpawnLevels::TWO | SpawnLevels::SEVENTEEN;
    // The loop runs one step past both ends of the valid range, 0 to 17, so -1 and 18 must answer
    // false instead of matching some other bit.
    for (int i = -1; i <= 18; ++i)
        EXPECT_EQ(HasSpawnLevel(set, i), i == 2 || i == 17) << i;
    EXPECT_EQ(SpawnLevelFlag(12), SpawnLevels::TWLEVE);
    // With no bit for an out-of-range level, or-ing the result into a set leaves that set as it
    // was.
    EXPECT_EQ(SpawnLevelFlag(18), SpawnLevels::None);
}

struct NormaliseCase {
    const char* what;
    SpawnPercentages in;
    std::initializer_list<std::pair<int, int>> expected; // level, percent after
};

TEST(SpawnPercentagesTest, NormalisingNudgesSetLevelsAboveOnePercentToAHundred) {
    // The set levels add up to 80. If the 500 on unset level 7 were counted, the total would be
    // 580 and the levels would be lowered instead of raised.
    SpawnPercentages unsetHeavy = Make({{2, 30}, {5, 50}});
    unsetHeavy.percentArr[7] = 500; // not set: neither counted nor changed
    // In the mid-pass case the sum is 81, so 19 is needed. Nine passes over levels 3 and 4 give 39
    // and 59, a total of 99; the tenth pass raises level 3 to 40 and ends there, before level 4.
    const NormaliseCase cases[] = {
        {"each pass adds one to both", Make({{2, 30}, {5, 50}}), {{2, 40}, {5, 60}}},
        {"each pass takes one from both", Make({{2, 70}, {5, 50}}), {{2, 60}, {5, 40}}},
        {"stops mid-pass at 100", Make({{0, 1}, {3, 30}, {4, 50}}), {{0, 1}, {3, 40}, {4, 59}}},
        {"zero and one percent never move",
         Make({{0, 0}, {1, 1}, {6, 90}}),
         {{0, 0}, {1, 1}, {6, 99}}},
        {"already 100", Make({{1, 25}, {9, 75}}), {{1, 25}, {9, 75}}},
        {"unset levels ignored", unsetHeavy, {{2, 40}, {5, 60}, {7, 500}}},
        {"a single level takes it all", Make({{17, 3}}), {{17, 100}}},
    };
    for (const NormaliseCase& c : cases) {
        // Normalise changes the percentages in place, so each case works on its own copy.
        SpawnPercentages sp = c.in;
        EXPECT_TRUE(sp.Normalise()) << c.what;
        for (auto [level, percent] : c.expected)
            EXPECT_EQ(sp.percentArr[static_cast<size_t>(level)], percent) << c.what << " " << level;
        EXPECT_EQ(sp.Total(), 100) << c.what;
    }
}

TEST(SpawnPercentagesTest, NormalisingStopsWhenNoSetLevelCanMove) {
    engine::LogCapture log;
    // No set level is above one percent here, so no pass could change the sum of 2 or of 0.
    // Normalise has to give up with false instead of looping, and leave the array untouched.
    for (SpawnPercentages sp : {Make({{0, 1}, {1, 1}}), Make({{4, 0}})}) {
        const auto before = sp.percentArr;
        EXPECT_FALSE(sp.Normalise());
        EXPECT_EQ(sp.percentArr, before);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot be normalised"));
    log.Clear();
    // With no level set there is nothing to distribute: this counts as success and logs nothing,
    // unlike a level that is set at 0 percent.
    SpawnPercentages none; // a kit without enemy spawners
    EXPECT_TRUE(none.Normalise());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SpawnPercentagesTest, RollTakesTheFirstLevelWhoseRunningSumReachesTheRoll) {
    const SpawnPercentages sp = Make({{2, 40}, {5, 60}});
    // The running sums are 40 and 100, so a roll of 40 still belongs to level 2 and 41 is the
    // first for level 5.
    const struct {
        int roll, level;
        float radius;
    } cases[] = {{1, 2, 21}, {40, 2, 21}, {41, 5, 51}, {100, 5, 51}};
    engine::LogCapture log;
    for (const auto& c : cases) {
        // Neither an expected radius nor the failure value 0 is negative, so a radius that Roll
        // left unwritten would show.
        float radius = -1;
        EXPECT_EQ(sp.Roll(c.roll, radius), c.level) << c.roll;
        EXPECT_EQ(radius, c.radius) << c.roll;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SpawnPercentagesTest, ARollThePercentagesNeverReachFailsToLevelZeroWithoutRadius) {
    // The set levels reach only 50. Were unset level 6 counted, the sum would be 100 and a roll of
    // 51 would land on it.
    SpawnPercentages sp = Make({{3, 20}, {4, 30}});
    sp.percentArr[6] = 50; // unset, so it does not count
    engine::LogCapture log;
    float radius = -1;
    EXPECT_EQ(sp.Roll(51, radius), 0);
    EXPECT_EQ(radius, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SPAWNER ROLL FAILED!"));
    log.Clear();
    // A roll equal to the full sum still succeeds: 20 + 30 reaches 50 at level 4, whose radius is
    // 10 * 4 + 1.
    EXPECT_EQ(sp.Roll(50, radius), 4);
    EXPECT_EQ(radius, 41);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
