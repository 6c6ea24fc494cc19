#pragma once
// The tutorial screen the egg code asks about: whether the player has been shown how to hatch.
#include <string_view>

namespace game {

inline constexpr std::string_view kHatchTutorialScreen = "FTUE_HatchEgg_TapHatchButton";

// Through the scene's tutorial, or its stored key when there is none.
bool HasTutorialScreenBeenShown(std::string_view screenKey);
// Marks the screen shown and commits the store.
void MarkTutorialScreenShown(std::string_view screenKey);

} // namespace game
