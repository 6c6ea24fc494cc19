#include "game/core/GameStateNotifier.h"

#include "game/core/GameController.h"

namespace game {

void GameStateNotifier::SetGameState(int ID) {
    GameController::SetCurrentState(static_cast<GameStates>(ID));
}

} // namespace game
