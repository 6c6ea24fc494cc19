/*
 * Leads out of the Pause state by resuming, restarting or leaving for the menu. Resume and Restart
 * step back in the panel history and set the Game state, while Exit sets Menu and arranges the
 * panels, tank camera and scroller itself. All three unpause the "Move" sounds, and Escape takes
 * the same path as Resume.
 */
#include "game/ui/PauseMenu.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/ui/IFishTankScreens.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupMessageBase.h"
#include "engine/input/Input.h"
#include "game/ui/ScreenScroller.h"

namespace game {
namespace {
// The fish tank camera's main-menu viewpoint (CameraPositions::MainMenu).
constexpr int kTankCameraMainMenu = 6;
} // namespace

PauseMenu::PauseMenu() {
    RegisterInvokable("Resume", [this] { Resume(); });
    RegisterInvokable("Restart", [this] { Restart(); });
    RegisterInvokable("Exit", [this] { Exit(); });
}

void PauseMenu::LateUpdate() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (GameController::currentState() != GameStates::Pause) return;
    // A popup on show answers the same key in its own LateUpdate, so the press is left to it.
    if (PopupMessageBase* window = PopupMessageBase::Window(); window && window->IsShowing())
        return;
    Resume();
}

void PauseMenu::Resume() {
    if (PanelManager* panels = PanelManager::Instance()) panels->NavigateBack();
    engine::Log::Info("Starting game from Pause Menu resume");
    GameController::SetCurrentState(GameStates::Game);
    engine::Audio::UnpauseCategory("Move");
    engine::Audio::Play("UI_Select_T");
}

void PauseMenu::Restart() {
    // Raised before the state becomes Game, so the reset comes ahead of the change that starts
    // play.
    GameController::ResetGame().Raise();
    if (PanelManager* panels = PanelManager::Instance()) panels->NavigateBack();
    engine::Log::Info("Restarting game from Pause Menu restart");
    GameController::SetCurrentState(GameStates::Game);
    engine::Audio::UnpauseCategory("Move");
    engine::Audio::Play("UI_Select_T");
    // A warning begun in the old round would otherwise play on. Resume does not stop it, because
    // there the same round continues.
    engine::Audio::Stop("UI_TimeWarning");
}

void PauseMenu::Exit() {
    GameController::ResetGame().Raise();
    GameController::SetCurrentState(GameStates::Menu);
    IFishTankScreens* tank = IFishTankScreens::instance();
    if (tank) tank->Toggle(true);
    PanelManager* panels = PanelManager::Instance();
    // Pause is hidden by name, since NavigateBack would bring the previous screen up again.
    if (panels) panels->DisableScreen(PanelID::Pause);
    if (tank) tank->SetFishtankCamera(kTankCameraMainMenu);
    if (panels) panels->EnableScreen(PanelID::MainNav);
    if (ScreenScroller* scroller = ScreenScroller::Instance()) {
        scroller->SetCurrentPanel(PanelID::MainMenu);
        scroller->scrollEnabled = true;
    }
    engine::Audio::UnpauseCategory("Move");
    engine::Audio::Play("UI_Back");
    engine::Audio::Stop("UI_TimeWarning");
}

} // namespace game
