/*
 * Keeps a tutorial screen's shown flag as an integer under its FTUEFinished key: 1 means shown,
 * and a key that was never written reads as 0, so the screen counts as not shown.
 */
#include "game/characters/CharacterTutorial.h"

#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "game/core/ITutorial.h"
#include "game/economy/SaveHandler.h"
#include "game/economy/SaveKeys.h"

namespace game {

bool HasTutorialScreenBeenShown(std::string_view screenKey) {
    if (ITutorial* t = ITutorial::instance()) return t->HasScreenBeenShown(std::string(screenKey));
    return SaveHandler::GetInt(SaveKeys::FTUEFinished(screenKey), 0) == 1;
}

void MarkTutorialScreenShown(std::string_view screenKey) {
    SaveHandler::SetInt(SaveKeys::FTUEFinished(screenKey), 1);
    SaveHandler::Flush(true);
    engine::PlayerPrefs::Save();
}

} // namespace game
