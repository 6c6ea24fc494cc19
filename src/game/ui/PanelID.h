#pragma once
#include <cstdint>

namespace game {

// Every full-screen piece of the interface; the values index the panel manager's table.
enum class PanelID : int32_t {
    MainMenu = 0,
    Game = 1,
    Pause = 2,
    CharacterSelect = 3,
    Settings = 4,
    Credits = 5,
    FishTank = 6,
    EOR = 7,
    Shop = 8,
    HatchScreen = 9,
    Egg = 10,
    Currency = 11,
    Feeding = 12,
    UnlockFish = 13,
    RateMe = 14,
    Popups = 15,
    FTUE = 16,
    MainNav = 17,
};

inline constexpr int kPanelIDCount = 18;

} // namespace game
