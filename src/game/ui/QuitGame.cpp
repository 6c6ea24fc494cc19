/*
 * Turns the Escape key, or a button wired to OpenPopup, into a quit question on the popup window.
 * popupOpen spans the time from queuing to cancelling, so repeated presses queue a single
 * question.
 */
#include "game/ui/QuitGame.h"

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "game/core/GameController.h"
#include "game/ui/IFishTankScreens.h"
#include "game/ui/PopupMessageBase.h"

namespace game {

QuitGame::QuitGame() {
    RegisterInvokable("OpenPopup", [this] { OpenPopup(); });
}

void QuitGame::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // A popup on show answers the back key itself, and the pause menu's back key resumes.
    if (PopupMessageBase* window = PopupMessageBase::Window(); window && window->IsShowing())
        return;
    if (GameController::currentState() == GameStates::Pause) return;
    OpenPopup();
}

void QuitGame::OpenPopup() {
    if (popupOpen) return;
    if (IFishTankScreens* tank = IFishTankScreens::instance();
        tank && tank->IsAdCrabBlockingInput())
        return;
    PopupMessageBase* window = PopupMessageBase::Window();
    if (!window) return;

    // Set only once a window is known to exist: the cancel callback is what clears it, and without
    // a window no request would carry that callback.
    popupOpen = true;
    PopupMessageBase::PopupInfo info;
    info.message = "Would you like to quit?";
    info.confirmButtonText = "Quit";
    info.popupId = PopupIDs::AdCrab;
    info.confirmCallback = [] { engine::Host::Current().Quit(); };
    // The request can wait in the queue, so its callback goes through a reference in case this
    // component is gone by then.
    engine::Ref<QuitGame> self(this);
    info.cancelCallback = [self] {
        if (QuitGame* q = self.get()) q->popupOpen = false;
        engine::Log::Info("Did not quit");
    };
    window->PopupOrQueue(std::move(info));
}

} // namespace game
