/*
 * Defines the modes and their log names. Designer events pass these numbers as text, and
 * GameStateNotifier accepts the range Menu to FTUEPanel, so keep them contiguous with those two at
 * the ends.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace game {

enum class GameStates : int32_t {
    Menu = 0,
    Game = 1,
    Pause = 2,
    EOR = 3,      // end-of-round screen
    FTUEPanel = 4 // a tutorial panel is showing
};

constexpr std::string_view ToString(GameStates s) {
    switch (s) {
    case GameStates::Menu:
        return "Menu";
    case GameStates::Game:
        return "Game";
    case GameStates::Pause:
        return "Pause";
    case GameStates::EOR:
        return "EOR";
    case GameStates::FTUEPanel:
        return "FTUEPanel";
    }
    // Reached only by a value cast from a number outside the enumerators.
    return "Unknown";
}

} // namespace game
