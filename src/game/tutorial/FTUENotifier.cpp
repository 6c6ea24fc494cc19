/*
 * Runs tutorial actions by name: the constructors register them, and each action looks up the
 * managers it needs when it is called. A manager that is absent is skipped, so an action does as
 * much as it can. Nothing here is stored between calls; the tutorial's state stays in FTUEManager.
 */
#include "game/tutorial/FTUENotifier.h"

#include "engine/audio/Audio.h"
#include "game/core/GameController.h"
#include "game/core/IntroSequence.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/UI_FTUEScreen.h"
#include "engine/core/GameObject.h"
#include "game/ui/IFishTankScreens.h"
#include "game/ui/PanelManager.h"
#include "game/ui/ScreenScroller.h"
#include "game/ui/UIMainNav.h"

namespace game {

namespace {
// The egg view of the tank camera (CameraPositions::Eggs).
constexpr int kCamEggs = 1;
} // namespace

FTUENotifier::FTUENotifier() {
    // Events find these actions by the text, so renaming a method must leave its string alone.
    RegisterInvokable("FuncToComplete", [this] { FuncToComplete(); });
    RegisterInvokable("SkipAll", [this] { SkipAll(); });
    RegisterInvokable("TransitionToHatchScreen", [this] { TransitionToHatchScreen(); });
    RegisterInvokable("StartGame", [this] { StartGame(); });
    RegisterInvokable("ShowFTUEScreenIfNecessary",
                      [this](std::string_view name) { ShowFTUEScreenIfNecessary(name); });
}

void FTUENotifier::FuncToComplete() {
    if (FTUEManager* m = FTUEManager::instance()) m->CompleteFTUEScreenIfNecessary();
}

void FTUENotifier::SkipAll() {
    FTUEManager* m = FTUEManager::instance();
    // Closed before the manager check, so the overlay goes even when there is no manager.
    if (PanelManager* p = PanelManager::Instance()) p->DisableScreen(PanelID::FTUE);
    if (!m) return;
    // Read before everything is marked complete, so the cleanup below depends on whether a screen
    // was up when the skip began.
    const bool wasShowing = m->IsScreenBeingShown();
    m->SetAllComplete();
    // Does nothing now that the tutorial counts as complete; the screen goes with the panel.
    m->CompleteFTUEScreenIfNecessary();
    // The screen's mode goes with it too, or the menus would stay frozen.
    if (wasShowing) {
        if (UI_FTUEScreen* s = m->currentScreen.get()) s->gameObject().SetActive(false);
        // A popup answer or usability check still pending compares its screen with this one, finds
        // no match and stops.
        m->currentScreen.reset();
        m->currentScreenKey.clear();
        // Leaves the FTUEPanel state entered when the screen was shown; with no screen up, this
        // would undo a state the tutorial did not set.
        GameController::PopState();
    }
}

void FTUENotifier::ShowFTUEScreenIfNecessary(std::string_view name) {
    if (FTUEManager* m = FTUEManager::instance()) m->ShowScreenIfNecessary(std::string(name));
}

void FTUENotifier::TransitionToHatchScreen() {
    PanelManager* p = PanelManager::Instance();
    if (p) p->DisableScreen(PanelID::EOR);
    if (IFishTankScreens* tank = IFishTankScreens::instance()) {
        tank->Toggle(true);
        tank->SetFishtankCamera(kCamEggs);
    }
    if (p) p->EnableScreen(PanelID::MainNav);
    if (ScreenScroller* s = ScreenScroller::Instance()) {
        s->SetCurrentPanel(PanelID::Egg);
        // StartGame turns scrolling off, so the way back to the menus has to turn it on again.
        s->scrollEnabled = true;
    }
}

void FTUENotifier::StartGame() {
    // Raised first, so the reset is announced before any panel changes.
    GameController::ResetGame().Raise();
    if (ScreenScroller* s = ScreenScroller::Instance()) {
        s->scrollEnabled = false;
        s->DisableAllScreens();
    }
    if (PanelManager* p = PanelManager::Instance()) p->EnableOnlyScreen(PanelID::Game);
    if (IFishTankScreens* tank = IFishTankScreens::instance()) tank->Toggle(false);
    if (IntroSequence* intro = IntroSequence::instance()) intro->Init();
    engine::Audio::Play("Music_End");
    engine::Audio::Play("Music_Crash");
}

FTUEDisableMainNav::FTUEDisableMainNav() {
    RegisterInvokable("MainNavOn", [this] { SetMainNavEnabled(true); });
    RegisterInvokable("MainNavOff", [this] { SetMainNavEnabled(false); });
}

void FTUEDisableMainNav::SetMainNavEnabled(bool _interactable) {
    if (UIMainNav* nav = UIMainNav::Instance()) nav->SetAllButtonsInteractable(_interactable);
}

} // namespace game
