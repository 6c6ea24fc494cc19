#pragma once
// Texts of stored keys that several screens share. They are fixed by existing saves.
#include <string_view>

namespace game {

struct StaticStrings {
    StaticStrings() = delete;
    static constexpr std::string_view selectedCharacter = "selectedCharacter";
    static constexpr std::string_view unlockedCharacters = "unlockedCharacters";
    static constexpr std::string_view fishTankSave = "fishTankSave";
    static constexpr std::string_view AdsWatchedCharacterSuffix = "adsWatchedFor_";
    static constexpr std::string_view eggsUnlockedString = "EggsUnlocked";
    static constexpr std::string_view PlaysUntilRateUsShows = "PlaysUntilRateUsShows";
    static constexpr std::string_view TimeForNextRateUsPopup = "TimeForNextRateUsPopup";
    static constexpr std::string_view roundsPlayed = "RoundsPlayed";
    static constexpr std::string_view adCrabTime = "AdCrabTime";
    static constexpr std::string_view activeFishTankSkin = "ActiveFishTankSkin";
    static constexpr std::string_view ownedFishTankSkins = "OwnedFishTankSkin_";
    static constexpr std::string_view spookyPopupsShown = "SpookyPopupsShown";

    struct FTUEScreens {
        FTUEScreens() = delete;
        // Kept as shipped: it names the rate-us key, not a tutorial screen.
        static constexpr std::string_view FTUEPartOneComplete = "TimeForNextRateUsPopup";
        // The screens the game asks for by name.
        static constexpr std::string_view TankGenerateCoins = "FTUE_Tank_GenerateCoins";
        static constexpr std::string_view FeedingFeedFish = "FTUE_Feeding_FeedFish";
        static constexpr std::string_view TankCollectCoins = "FTUE_Tank_CollectCoins";
        static constexpr std::string_view HatchEggEggReady = "FTUE_HatchEgg_EggReady";
        static constexpr std::string_view HatchEggTapHatchButton = "FTUE_HatchEgg_TapHatchButton";
        static constexpr std::string_view EggsEggsperience = "FTUE_Eggs_Eggsperience";
    };
};

} // namespace game
