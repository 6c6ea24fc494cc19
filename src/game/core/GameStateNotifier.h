#pragma once
// Lets designer-wired interface events set the game mode.
#include "engine/core/Component.h"

namespace game {

class GameStateNotifier : public engine::Component {
public:
    GameStateNotifier();
    // Writes the mode with that number; a number that is no mode is logged and skipped.
    void SetGameState(int ID);
};

} // namespace game
