// The tank across runs of the game: fish earn coins while the game is closed, the built-in
// player collects the chest (capped by its capacity) into the stored coins, and a clock set
// back afterwards shows and pays nothing, never a negative amount.
#include <gtest/gtest.h>

#include <map>

#include "ProcessRunner.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/Json.h"

namespace {

using testsupport::ProcessResult;
using testsupport::RunExe;
using testsupport::TempDir;

const std::string kExe = FINFEAST_BINARY;
const std::string kCoins = "Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_Coins";
// Seven characters, one coin a minute each at level 1: 90 minutes make 630, above the first
// chest's 500.
const std::vector<std::string> kFish = {"GoldFish", "Bully", "Flaps", "Rex",
                                        "Patty",    "Polar", "Heidi"};
constexpr int kFirstChestCapacity = 500; // settings.json's maxCoinsBeforeUpgrade

std::map<std::string, engine::Json> ReadStore(const TempDir& dir, const std::string& save) {
    ProcessResult r = RunExe(kExe, {"prefs", "--save", save}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, engine::Json> store;
    for (const std::string& line : r.outLines())
        if (auto j = engine::Json::Parse(line)) store[j->Get("key").AsString()] = j->Get("value");
    return store;
}

engine::Json Report(const ProcessResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.outLines();
    EXPECT_FALSE(lines.empty());
    auto j = lines.empty() ? std::nullopt : engine::Json::Parse(lines.back());
    EXPECT_TRUE(j && j->IsObject()) << r.out;
    return j ? *j : engine::Json::Object();
}

void Set(const TempDir& dir, const std::string& save, const std::string& key,
         const std::string& type, const std::string& value) {
    ASSERT_EQ(RunExe(kExe, {"prefs", "--save", save, "set", key, type, value}, dir).exitCode, 0);
}

TEST(TankProcessTest, FishEarnWhileClosedTheChestPaysCappedAndABackwardClockPaysNothing) {
    TempDir dir;
    const std::string save = dir.file("prefs.sqlite3");
    std::string unlocked;
    for (const std::string& f : kFish)
        unlocked += f + ";";
    Set(dir, save, "Yes", "int", "1");
    Set(dir, save, "unlockedCharacters", "string", unlocked);
    // The tutorial's coin-collection step is behind us: no extra coins in the chest.
    Set(dir, save, "FTUE_Finished_FTUE_Tank_CollectCoins", "int", "1");
    // A returning player: the whole first-time tutorial is behind them.
    Set(dir, save, "FTUE_Finished_All", "int", "1");

    // First run: the fish arrive; their records are written when the game quits.
    ProcessResult first = RunExe(kExe, {"--headless", "--frames", "30", "--save", save}, dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto store = ReadStore(dir, save);
    for (const std::string& f : kFish)
        ASSERT_TRUE(store.count(f + "_ZenStats")) << f;
    const auto startedAt =
        engine::DateTime::Parse(engine::Json::Parse(store["GoldFish_ZenStats"].AsString())
                                    ->Get("lastCollectTime")
                                    .AsString());
    ASSERT_TRUE(startedAt);

    // 90 minutes later the built-in player collects the chest.
    engine::Json second = Report(RunExe(kExe,
                                        {"--headless", "--autoplay", "--frames", "900", "--report",
                                         "--time-offset", "90", "--save", save},
                                        dir));
    EXPECT_GE(second.Get("chest_collections").AsInt(), 1);
    EXPECT_EQ(second.Get("coins_from_tank").AsInt(), kFirstChestCapacity) << second.Dump();
    store = ReadStore(dir, save);
    const long long coins = store[kCoins].AsInt();
    // What the chest paid is in the stored coins, less a tin of fish food at most.
    EXPECT_GE(coins, kFirstChestCapacity - 100);
    EXPECT_LE(coins, kFirstChestCapacity + 1000);
    const auto collectedAt =
        engine::DateTime::Parse(engine::Json::Parse(store["GoldFish_ZenStats"].AsString())
                                    ->Get("lastCollectTime")
                                    .AsString());
    ASSERT_TRUE(collectedAt);
    EXPECT_GE(engine::DateTime::TotalSecondsBetween(*startedAt, *collectedAt), 90 * 60);

    // Three hours back: every fish's period starts after "now". Nothing is offered or paid,
    // and no figure, label or stored amount goes below zero.
    engine::Json third = Report(RunExe(kExe,
                                       {"--headless", "--autoplay", "--frames", "600", "--report",
                                        "--time-offset", "-180", "--save", save},
                                       dir));
    EXPECT_EQ(third.Get("coins_from_tank").AsInt(), 0);
    EXPECT_EQ(third.Get("chest_collections").AsInt(), 0);
    EXPECT_EQ(third.Get("chest_coins").AsInt(), 0);
    for (const std::string& k : third.Keys()) {
        if (third.Get(k).IsNumber()) {
            EXPECT_GE(third.Get(k).AsNumber(), 0) << k;
        }
    }
    store = ReadStore(dir, save);
    EXPECT_GE(store[kCoins].AsInt(), coins) << "nothing was taken back";
    for (const auto& [key, value] : store) {
        if (key.rfind("Inventory_", 0) == 0 && value.IsNumber()) {
            EXPECT_GE(value.AsNumber(), 0) << key;
        }
    }
}

} // namespace
