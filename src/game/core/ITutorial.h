#pragma once
// What the game flow, the round, the HUD and the menus ask of the first-time tutorial.
// FTUEManager (tutorial/) implements it and registers under it in the scene's context.
// Without a tutorial in the scene the callers fall back to the stored finished keys.
#include <string>

#include "engine/core/SceneContext.h"

namespace game {

class ITutorial {
public:
    virtual ~ITutorial() = default;
    static ITutorial* instance() { return engine::SceneInstance<ITutorial>(); }

    // Show the first bookmarked chapter not yet finished whose trigger is automatic.
    virtual void ShowAppropriateChapter() = 0;
    // FTUEManager::ShowScreenIfNecessary(key): true when the screen was shown.
    virtual bool ShowScreenIfNecessary(const std::string& screenKey) = 0;
    // Whether the screen has been shown (finished) before.
    virtual bool HasScreenBeenShown(const std::string& screenKey) = 0;
    // FTUEManager::CompleteFTUEScreenIfNecessary: true when a screen was completed.
    virtual bool CompleteFTUEScreenIfNecessary() = 0;
    // Debug key: switch the tutorial panel off and mark every chapter complete.
    virtual void CompleteAllChapters() = 0;
};

} // namespace game
