#pragma once
// Lets designer-wired interface events set the game mode.
#include "engine/core/Component.h"

namespace game {

class GameStateNotifier : public engine::Component {
public:
    void SetGameState(int ID);
};

} // namespace game
