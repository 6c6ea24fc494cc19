/*
 * Converts the tutorial's enumerations to their designer-facing names and back. Both directions
 * use the same tables, where a name's position is its enumerator's value, so a name that parses
 * also prints back unchanged. None of the buttons and arrows is -1 and has no table slot, so those
 * functions handle it separately.
 */
#include "game/tutorial/FTUETypes.h"

#include <array>
#include <string>

namespace game {
namespace {
// Order must follow FTUEButtons: "TankCollect" is at index 6 because TankCollect is 6. Swapping
// two entries would silently make data select the wrong control.
constexpr std::array<std::string_view, kFTUEButtonCount> kButtons{"TapToPlay",
                                                                  "EOREggHatch",
                                                                  "ClaimEgg",
                                                                  "TapPodium",
                                                                  "UnlockEgg",
                                                                  "TankButton",
                                                                  "TankCollect",
                                                                  "FishScreenButton",
                                                                  "BuyFoodButton",
                                                                  "HundredFoodButton",
                                                                  "FeedFishButton",
                                                                  "ClaimCharacterButton",
                                                                  "TankCollectOptionsPanel",
                                                                  "PlayButton"};
constexpr std::array<std::string_view, 4> kArrows{"Downward", "Upward", "Left", "Right"};
// Here None is 0, so it is an ordinary entry and the trigger functions need no special case.
constexpr std::array<std::string_view, 3> kTriggers{"None", "AutomaticallyPlay", "Standalone"};
} // namespace

std::string_view FTUEButtonName(FTUEButtons b) {
    const int i = static_cast<int>(b);
    if (b == FTUEButtons::None) return "None";
    // The range check comes before the index is used, so a value cast from a bad number, such as
    // 14 or -2, gives "?".
    return i >= 0 && i < kFTUEButtonCount ? kButtons[static_cast<size_t>(i)] : "?";
}
std::string_view ArrowTypeName(ArrowTypes a) {
    const int i = static_cast<int>(a);
    if (a == ArrowTypes::None) return "None";
    return i >= 0 && i < 4 ? kArrows[static_cast<size_t>(i)] : "?";
}
std::string_view TriggerTypeName(BookmarkTriggerType t) {
    const int i = static_cast<int>(t);
    return i >= 0 && i < 3 ? kTriggers[static_cast<size_t>(i)] : "?";
}
// On failure `out` keeps its earlier value, so a default set by the caller survives an unknown
// name. "?" is not accepted back.
bool ParseFTUEButton(std::string_view name, FTUEButtons& out) {
    // The comma expression assigns first and then returns true.
    if (name == "None") return out = FTUEButtons::None, true;
    for (size_t i = 0; i < kButtons.size(); ++i)
        if (kButtons[i] == name) return out = static_cast<FTUEButtons>(i), true;
    return false;
}
bool ParseArrowType(std::string_view name, ArrowTypes& out) {
    if (name == "None") return out = ArrowTypes::None, true;
    for (size_t i = 0; i < kArrows.size(); ++i)
        if (kArrows[i] == name) return out = static_cast<ArrowTypes>(i), true;
    return false;
}
bool ParseTriggerType(std::string_view name, BookmarkTriggerType& out) {
    for (size_t i = 0; i < kTriggers.size(); ++i)
        if (kTriggers[i] == name) return out = static_cast<BookmarkTriggerType>(i), true;
    return false;
}

} // namespace game
