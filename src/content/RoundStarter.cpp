#include "content/RoundStarter.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameController.h"
#include "game/core/GameHooks.h"
#include "game/ui/MainMenu.h"

namespace content {

void RoundStarter::Update() {
    using game::GameController;
    using game::GameStates;
    // Runs after every start step of the scene, so the controller's reset handlers are in.
    if (!started) {
        started = true;
        if (!scene().FindObjectOfType<game::MainMenu>(true)) GameController::ResetGame().Raise();
        return;
    }
    // With an end-of-round screen in the scene, its buttons replay.
    if (GameController::currentState() != GameStates::EOR || game::GameHooks::eorInit) {
        endedFor = 0;
        return;
    }
    endedFor += engine::Time::unscaledDeltaTime();
    if (endedFor >= replayDelay && engine::Input::GetMouseButtonDown(0)) {
        endedFor = 0;
        GameController::ResetGame().Raise();
    }
}

} // namespace content
