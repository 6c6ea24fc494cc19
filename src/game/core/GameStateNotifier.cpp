/*
 * Turns a text argument into a mode number, checks its range and passes it to GameController.
 */
#include "game/core/GameStateNotifier.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/GameController.h"

namespace game {

GameStateNotifier::GameStateNotifier() {
    // Designer-wired events name the mode by its number in the text argument.
    RegisterInvokable("SetGameState", [this](std::string_view arg) {
        int id = 0;
        for (char ch : arg) {
            // Testing id before the multiplication caps it at 1000 * 10 + 9 = 10009, so long input
            // cannot overflow. "3" gives 3; "3x" gives -1.
            if (ch < '0' || ch > '9' || id > 1000) {
                id = -1;
                break;
            }
            id = id * 10 + (ch - '0');
        }
        // Empty text skips the loop and would otherwise leave 0, which is Menu.
        SetGameState(arg.empty() ? -1 : id);
    });
}

void GameStateNotifier::SetGameState(int ID) {
    if (ID < static_cast<int>(GameStates::Menu) || ID > static_cast<int>(GameStates::FTUEPanel)) {
        engine::Log::Warning("SetGameState: no game state " + std::to_string(ID));
        return;
    }
    GameController::SetCurrentState(static_cast<GameStates>(ID));
}

} // namespace game
