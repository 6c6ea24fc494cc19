/*
 * Pins the texts under which progress is saved and the way a date and time is kept as text in
 * PlayerPrefs. The first test compares each listed key, or the result of a key-building function,
 * with a literal copy of its text. The date tests then write through SaveKeys or straight into
 * PlayerPrefs and read back through GetDateTime, whose result can be tested for being set and
 * compared with a DateTime. A log capture tells the quiet "not set" cases from those that must
 * warn.
 */
#include "game/economy/SaveKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "EconomyTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/economy/MetaSystem.h"

using engine::DateTime;
using engine::PlayerPrefs;
using game::SaveKeys;

namespace {

// Earlier saves hold exactly these texts; a changed letter silently loses that value.
TEST(SaveKeysTable, AreTheStoredTexts) {
    // The right-hand texts are written out by hand, not built from the constants, so an edit to a
    // constant shows up here. Note the uneven spelling that has to stay: for "GoldFish",
    // CharacterLevel lowercases the name to "goldfish_Level", while ZenStats keeps its case.
    // SaveVersion appears twice because MetaSystem has its own constant for the same text and the
    // two must agree.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(SaveKeys::SaveVersion), "SaveVersion"},
        {std::string(game::MetaSystem::SaveVersionKey), "SaveVersion"},
        {std::string(SaveKeys::FTUEFinishedAll), "FTUE_Finished_All"},
        {SaveKeys::FTUEFinished("Intro"), "FTUE_Finished_Intro"},
        {SaveKeys::FTUEBookmark("Tank"), "FTUE_BOOKMARK_Tank"},
        {std::string(SaveKeys::SelectedCharacter), "selectedCharacter"},
        {std::string(SaveKeys::UnlockedCharacters), "unlockedCharacters"},
        {SaveKeys::AdsWatchedFor("GoldFish"), "adsWatchedFor_GoldFish"},
        {SaveKeys::CharacterLevel("GoldFish"), "goldfish_Level"},
        {SaveKeys::ZenStats("GoldFish"), "GoldFish_ZenStats"},
        {std::string(SaveKeys::FishTankSave), "fishTankSave"},
        {std::string(SaveKeys::EggsUnlocked), "EggsUnlocked"},
        {std::string(SaveKeys::AdCrabTime), "AdCrabTime"},
        {std::string(SaveKeys::ActiveFishTankSkin), "ActiveFishTankSkin"},
        {SaveKeys::OwnedFishTankSkin(0), "OwnedFishTankSkin_0"},
        {SaveKeys::OwnedFishTankSkin(12), "OwnedFishTankSkin_12"},
        {std::string(SaveKeys::TotalFishEaten), "TotalFishEaten"},
        {std::string(SaveKeys::RoundsPlayed), "RoundsPlayed"},
        {std::string(SaveKeys::CurrentLanguage), "CurrentLanguage"},
        {std::string(SaveKeys::MutedMusic), "MutedMusic"},
        {std::string(SaveKeys::MutedSFX), "MutedSFX"},
        {std::string(SaveKeys::MuteMusic), "mute_music"},
        {std::string(SaveKeys::MuteSfx), "mute_sfx"},
        {std::string(SaveKeys::PrivacyAccepted), "Yes"},
        {std::string(SaveKeys::TimeForNextRateUsPopup), "TimeForNextRateUsPopup"},
        {std::string(SaveKeys::PlaysUntilRateUsShows), "PlaysUntilRateUsShows"},
        {std::string(SaveKeys::NoAds), "NoAds"},
        {std::string(SaveKeys::MegaTinPurchased), "MegaTinPurchased"},
        {std::string(SaveKeys::MegaChestPurchased), "MegaChestPurchased"},
        {std::string(SaveKeys::FPPPurchased), "FPP_Purchased"},
        {std::string(SaveKeys::FPPExpirationTime), "FPPExpirationTime"},
    };
    // EXPECT rather than ASSERT, so one run lists each key that differs.
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(key, expected);
}

class SaveKeysDateTimeTest : public economy_test::SceneTest {};

TEST_F(SaveKeysDateTimeTest, ReadsBackWhatItWrites) {
    // The single-digit month, minute and second show the zero padding: 5 minutes and 9 seconds
    // must become "05:09".
    SaveKeys::SetDateTime(SaveKeys::FPPExpirationTime, DateTime(2026, 2, 28, 23, 5, 9));
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::FPPExpirationTime), "2026-02-28 23:05:09");
    EXPECT_EQ(SaveKeys::GetDateTime(SaveKeys::FPPExpirationTime), DateTime(2026, 2, 28, 23, 5, 9));
}

TEST_F(SaveKeysDateTimeTest, AbsentOrEmptyIsNotSetQuietly) {
    // The capture starts before both reads, so neither the absent key nor the empty text may log a
    // line.
    engine::LogCapture log;
    EXPECT_FALSE(SaveKeys::GetDateTime(SaveKeys::TimeForNextRateUsPopup));
    PlayerPrefs::SetString(SaveKeys::TimeForNextRateUsPopup, "");
    EXPECT_FALSE(SaveKeys::GetDateTime(SaveKeys::TimeForNextRateUsPopup));
    EXPECT_TRUE(log.Lines().empty());
}

// Stored text is untrusted: anything that is not the fixed form reads as not set, with a
// warning, and never throws or crashes.
TEST_F(SaveKeysDateTimeTest, UnreadableTextIsNotSetWithAWarning) {
    // The texts fail in different ways: no date at all, month 13, a day February lacks, another
    // field order, extra text after a valid date, a missing time, and bytes that are not valid
    // UTF-8.
    const char* bad[] = {
        "garbage",
        "2026-13-01 00:00:00",
        "2026-02-30 10:00:00",
        "01/02/2026 10:00:00",
        "2026-01-01 10:00:00 extra",
        "2026-01-01",
        "\xff\xfe",
    };
    for (const char* text : bad) {
        // A new capture for each text, so a warning logged for an earlier one cannot satisfy this
        // check.
        engine::LogCapture log;
        PlayerPrefs::SetString(SaveKeys::FPPExpirationTime, text);
        EXPECT_FALSE(SaveKeys::GetDateTime(SaveKeys::FPPExpirationTime)) << text;
        // The warning has to mention the key, which tells a reader of the log which value was
        // dropped.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FPPExpirationTime")) << text;
    }
    // A value stored with another type reads as absent.
    PlayerPrefs::SetInt(SaveKeys::FPPExpirationTime, 5);
    EXPECT_FALSE(SaveKeys::GetDateTime(SaveKeys::FPPExpirationTime));
}

} // namespace
