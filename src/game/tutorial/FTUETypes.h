#pragma once
// The tutorial's enumerations (also reached as FTUEManager::FTUEButtons, ...). Member names
// are designer data in assets/tutorial.json, letter for letter.
#include <cstdint>
#include <string_view>

namespace game {

enum class FTUEButtons : int32_t {
    None = -1,
    TapToPlay = 0,
    EOREggHatch = 1,
    ClaimEgg = 2,
    TapPodium = 3,
    UnlockEgg = 4,
    TankButton = 5,
    TankCollect = 6,
    FishScreenButton = 7,
    BuyFoodButton = 8,
    HundredFoodButton = 9,
    FeedFishButton = 10,
    ClaimCharacterButton = 11,
    TankCollectOptionsPanel = 12,
    PlayButton = 13,
};
inline constexpr int kFTUEButtonCount = 14;

enum class ArrowTypes : int32_t { None = -1, Downward = 0, Upward = 1, Left = 2, Right = 3 };

enum class BookmarkTriggerType : int32_t { None = 0, AutomaticallyPlay = 1, Standalone = 2 };

// Member names ("TapToPlay", ...); "?" outside the enumerations.
std::string_view FTUEButtonName(FTUEButtons b);
std::string_view ArrowTypeName(ArrowTypes a);
std::string_view TriggerTypeName(BookmarkTriggerType t);
// Exact-case parses; false when the text names no member.
bool ParseFTUEButton(std::string_view name, FTUEButtons& out);
bool ParseArrowType(std::string_view name, ArrowTypes& out);
bool ParseTriggerType(std::string_view name, BookmarkTriggerType& out);

} // namespace game
