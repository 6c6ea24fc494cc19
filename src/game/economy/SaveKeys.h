#pragma once
// Every key the game writes into the preference store, in one place. The texts are fixed by
// existing saves, so they are spelt here once and every owner uses these names. Inventory
// keys are built by Inventory::Collection::Key; the tutorial's keys go through SaveHandler.
//
// Date-time values are stored as text in engine::DateTime's one fixed form. The stored text
// is untrusted: GetDateTime treats an absent or empty value as "no time set" and an
// unreadable one the same way, with a warning.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/DateTime.h"

namespace game {

struct SaveKeys {
    SaveKeys() = delete;

    // int: the save-format version.
    static constexpr std::string_view SaveVersion = "SaveVersion";

    // Tutorial progress (int, buffered through SaveHandler).
    static constexpr std::string_view FTUEFinishedAll = "FTUE_Finished_All";
    static std::string FTUEFinished(std::string_view screenKey); // "FTUE_Finished_" + key
    static std::string FTUEBookmark(std::string_view screenKey); // "FTUE_BOOKMARK_" + key

    // Characters.
    static constexpr std::string_view SelectedCharacter = "selectedCharacter";   // text
    static constexpr std::string_view UnlockedCharacters = "unlockedCharacters"; // text
    static std::string AdsWatchedFor(std::string_view characterName);            // int
    static std::string CharacterLevel(std::string_view characterName); // int, lower-case name
    static std::string ZenStats(std::string_view characterName);       // text, SaveData JSON

    // Fish tank.
    static constexpr std::string_view FishTankSave = "fishTankSave";             // text
    static constexpr std::string_view EggsUnlocked = "EggsUnlocked";             // int
    static constexpr std::string_view AdCrabTime = "AdCrabTime";                 // date-time
    static constexpr std::string_view ActiveFishTankSkin = "ActiveFishTankSkin"; // int
    static std::string OwnedFishTankSkin(int skinIndex);                         // int

    // Lifetime counts.
    static constexpr std::string_view TotalFishEaten = "TotalFishEaten"; // int
    static constexpr std::string_view RoundsPlayed = "RoundsPlayed";     // int

    // Settings and menus.
    static constexpr std::string_view CurrentLanguage = "CurrentLanguage"; // int
    static constexpr std::string_view MutedMusic = "MutedMusic";           // int, mute buttons
    static constexpr std::string_view MutedSFX = "MutedSFX";
    static constexpr std::string_view MuteMusic = "mute_music"; // int, audio settings
    static constexpr std::string_view MuteSfx = "mute_sfx";
    static constexpr std::string_view PrivacyAccepted = "Yes"; // int
    static constexpr std::string_view TimeForNextRateUsPopup =
        "TimeForNextRateUsPopup";                                                      // date-time
    static constexpr std::string_view PlaysUntilRateUsShows = "PlaysUntilRateUsShows"; // int

    // Shop one-time products.
    static constexpr std::string_view NoAds = "NoAds";                           // int
    static constexpr std::string_view MegaTinPurchased = "MegaTinPurchased";     // int
    static constexpr std::string_view MegaChestPurchased = "MegaChestPurchased"; // int
    static constexpr std::string_view FPPPurchased = "FPP_Purchased";            // int
    static constexpr std::string_view FPPExpirationTime = "FPPExpirationTime";   // date-time

    // A date-time key's value; nullopt when absent, empty or unreadable (the last with a
    // warning naming the key and the text).
    static std::optional<engine::DateTime> GetDateTime(std::string_view key);
    // Writes the value in the fixed text form; the store is not committed.
    static void SetDateTime(std::string_view key, const engine::DateTime& value);
};

} // namespace game
