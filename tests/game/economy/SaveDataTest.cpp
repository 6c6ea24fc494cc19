/*
 * Checks the tank fish record as JSON text, from writing and strict reading to the fallback used
 * when stored text is no good. FromJson answers with no value for text it cannot accept, and
 * LoadOrDefault turns that into a usable record based on the time passed in. Captured log lines
 * tell a quiet default from one that replaced bad data.
 */
#include "game/economy/SaveData.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::DateTime;
using engine::LogCapture;
using engine::LogLevel;
using game::SaveData;

namespace {

// A fixed time makes the default date an exact, predictable text.
const DateTime kNow(2026, 3, 4, 5, 6, 7);

TEST(SaveDataJson, WritesTheThreeMembersCompactlyInOrder) {
    SaveData d;
    d.level = 1;
    d.fishFoodUsed = 0;
    d.lastCollectTime = "2026-01-01 10:00:00";
    EXPECT_EQ(d.ToJson(),
              R"({"level":1,"fishFoodUsed":0,"lastCollectTime":"2026-01-01 10:00:00"})");
}

TEST(SaveDataJson, ReadsBackWhatItWrites) {
    SaveData d;
    d.level = 4;
    // The lowest 32-bit value must survive the trip through JSON text.
    d.fishFoodUsed = -2147483647 - 1;
    d.lastCollectTime = "2025-12-31 23:59:59";
    std::optional<SaveData> back = SaveData::FromJson(d.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
}

TEST(SaveDataJson, AcceptsOtherMemberOrderAndExtraMembers) {
    // Members are found by name, so their order is free and an unknown one is ignored.
    auto d = SaveData::FromJson(
        R"({"lastCollectTime":"2026-01-02 03:04:05","extra":[1],"fishFoodUsed":12,"level":3})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->level, 3);
    EXPECT_EQ(d->fishFoodUsed, 12);
    EXPECT_EQ(d->lastCollectTime, "2026-01-02 03:04:05");
}

// Stored text is untrusted; none of these is a record.
TEST(SaveDataJson, UnreadableTextIsNoRecord) {
    // All three members are required, each with its own type. 2147483648 and -2147483649 are one
    // step outside the 32-bit range and are refused rather than wrapped, and 1.5 is refused rather
    // than truncated. A complete object followed by more text fails too.
    const char* bad[] = {
        "",
        "{",
        "not json",
        "null",
        "[1,0,\"2026-01-01 10:00:00\"]",
        R"({"level":1,"fishFoodUsed":0})",
        R"({"level":"1","fishFoodUsed":0,"lastCollectTime":"2026-01-01 10:00:00"})",
        R"({"level":1.5,"fishFoodUsed":0,"lastCollectTime":"2026-01-01 10:00:00"})",
        R"({"level":2147483648,"fishFoodUsed":0,"lastCollectTime":"2026-01-01 10:00:00"})",
        R"({"level":1,"fishFoodUsed":-2147483649,"lastCollectTime":"2026-01-01 10:00:00"})",
        R"({"level":1,"fishFoodUsed":0,"lastCollectTime":20260101})",
        R"({"level":1,"fishFoodUsed":0,"lastCollectTime":"2026-01-01 10:00:00"} trailing)",
    };
    for (const char* text : bad)
        EXPECT_FALSE(SaveData::FromJson(text)) << text;
}

TEST(SaveDataLoadOrDefault, AReadableRecordIsKept) {
    LogCapture log;
    SaveData d = SaveData::LoadOrDefault(
        R"({"level":3,"fishFoodUsed":40,"lastCollectTime":"2026-01-01 10:00:00"})", kNow);
    EXPECT_EQ(d.level, 3);
    EXPECT_EQ(d.fishFoodUsed, 40);
    EXPECT_EQ(d.lastCollectTime, "2026-01-01 10:00:00");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SaveDataLoadOrDefault, AnUnreadableRecordGivesLevelOneNoFoodAndNowWithAWarning) {
    // The second text is valid JSON with a wrong member, and it is treated like broken syntax:
    // nothing of it is kept.
    for (const char* text : {"{", "{\"level\":true}", "garbage"}) {
        // A new capture for each text means each one has to produce its own warning.
        LogCapture log;
        SaveData d = SaveData::LoadOrDefault(text, kNow);
        EXPECT_EQ(d.level, 1) << text;
        EXPECT_EQ(d.fishFoodUsed, 0) << text;
        EXPECT_EQ(d.lastCollectTime, "2026-03-04 05:06:07") << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unreadable tank fish record")) << text;
    }
}

TEST(SaveDataLoadOrDefault, NoRecordYetGivesTheDefaultQuietly) {
    LogCapture log;
    // Having no record yet gives the same default as an unreadable one, but it is a normal state,
    // so nothing is logged.
    EXPECT_EQ(SaveData::LoadOrDefault("", kNow), SaveData::Default(kNow));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SaveDataLoadOrDefault, ABadDateKeepsLevelAndFoodButCountsFromNow) {
    LogCapture log;
    // Only the date is in the wrong format, so it alone is replaced. The warning quotes the
    // rejected text.
    SaveData d = SaveData::LoadOrDefault(
        R"({"level":5,"fishFoodUsed":9,"lastCollectTime":"01/02/2026 10:00"})", kNow);
    EXPECT_EQ(d.level, 5);
    EXPECT_EQ(d.fishFoodUsed, 9);
    EXPECT_EQ(d.lastCollectTime, kNow.ToString());
    // The date is optional, so its presence must be established before the next line dereferences
    // it.
    ASSERT_TRUE(d.LastCollectTime());
    EXPECT_EQ(*d.LastCollectTime(), kNow);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "01/02/2026 10:00"));
}

} // namespace
