/*
 * Runs the main menu: it shows the selected character's model, starts rounds and opens the other
 * screens. Start builds the model and turns the fish tank on, and StartGame turns the tank off
 * again as it takes the menu's screens down. The remaining buttons ask the panel manager to switch
 * screens or the popup window to queue a popup. Other systems are reached through scene instances
 * that are checked for null, so a scene lacking one skips that step.
 */
#include "game/ui/MainMenu.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameController.h"
#include "game/core/ICharacterRoster.h"
#include "game/core/ITutorial.h"
#include "game/core/IntroSequence.h"
#include "game/ui/ICharacterScreens.h"
#include "game/ui/IFishTankScreens.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupMessageBase.h"
#include "game/ui/ScreenScroller.h"
#include "game/util/TideUtils.h"
#include "game/util/Utils.h"

namespace game {
namespace {

// A character model at scale 1 fills the holder it is placed in (the canvas fits it there).
constexpr float kMenuFishScale = 1;

void Switch(PanelID from, PanelID to) {
    if (PanelManager* panels = PanelManager::Instance()) panels->SwitchToScreen(from, to);
}
} // namespace

// StartGame's result is dropped here, so a press through the invokable doesn't learn that it was
// refused.
MainMenu::MainMenu() {
    RegisterInvokable("StartGame", [this] { StartGame(); });
    RegisterInvokable("OpenCharSelect", [this] { OpenCharSelect(); });
    RegisterInvokable("OpenSettings", [this] { OpenSettings(); });
    RegisterInvokable("OpenFishTank", [this] { OpenFishTank(); });
    RegisterInvokable("OpenCrossPromo", [this] { OpenCrossPromo(); });
}

void MainMenu::Awake() {
    ClaimInstance();
}

void MainMenu::OnDestroy() {
    ReleaseInstance();
}

void MainMenu::Start() {
    std::string name = engine::PlayerPrefs::GetString(IntroSequence::kSelectedCharacterKey);
    ICharacterRoster* roster = ICharacterRoster::instance();
    // With nothing saved, the roster's first character stands in; without a roster the name stays
    // as it was and no model is made.
    if (name.empty() && roster) name = roster->FirstCharacterName();
    engine::TemplatePtr model = roster ? roster->CharacterModel(name, 0) : nullptr;
    if (engine::GameObject* holder = fishHolder.get(); holder && model) {
        engine::GameObject* fish = scene().Instantiate(*model, holder);
        Utils::ParentAndResetTransform(*fish, *holder);
        fish->transform().SetLocalScale({kMenuFishScale, kMenuFishScale, kMenuFishScale});
        TideUtils::ChangeLayersRecursively(*fish, engine::Layers::NameToLayer("UI"));
        menuFish = fish;
    } else if (holder) {
        engine::Log::Warning("Main menu has no model for character '" + name + "'");
    }
    // Outside the model branch, so the tank comes on even when no fish could be shown.
    if (IFishTankScreens* tank = IFishTankScreens::instance()) tank->Toggle(true);
}

// Every refusal comes before the reset event, so a refused press returns false with the menu and
// the round untouched.
bool MainMenu::StartGame() {
    if (IFishTankScreens* tank = IFishTankScreens::instance()) {
        if (tank->IsAdCrabBlockingInput()) return false;
        const engine::Vec3 p = engine::Input::mousePosition();
        if (tank->IsScreenPointOnAdCrab({p.x, p.y})) return false;
    }
    // The back key also clicks the focused button; a round must not start from it.
    if (engine::Input::GetKey(engine::KeyCode::Escape) ||
        engine::Input::GetKeyUp(engine::KeyCode::Escape))
        return false;

    GameController::ResetGame().Raise();
    if (ScreenScroller* scroller = ScreenScroller::Instance()) {
        // Scrolling is locked before the screens go down; the navigation bar is a panel of its own
        // and is disabled separately below.
        scroller->scrollEnabled = false;
        scroller->DisableAllScreens();
    }
    if (PanelManager* panels = PanelManager::Instance()) panels->DisableScreen(PanelID::MainNav);
    if (IFishTankScreens* tank = IFishTankScreens::instance()) tank->Toggle(false);
    if (IntroSequence* intro = IntroSequence::instance()) intro->Init();
    engine::Audio::Play("Music_End");
    engine::Audio::Play("Music_Crash");
    if (ITutorial* t = ITutorial::instance()) t->CompleteFTUEScreenIfNecessary();
    return true;
}

// The panel is switched on before the character screen is told to open.
void MainMenu::OpenCharSelect() {
    Switch(PanelID::MainMenu, PanelID::CharacterSelect);
    if (ICharacterScreens* screens = ICharacterScreens::instance()) screens->OpenCharacterSelect();
}

void MainMenu::OpenSettings() {
    Switch(PanelID::MainMenu, PanelID::Settings);
}

void MainMenu::OpenFishTank() {
    Switch(PanelID::MainMenu, PanelID::FishTank);
}

void MainMenu::OpenCrossPromo() {
    if (PopupMessageBase* window = PopupMessageBase::Window())
        window->PopupOrQueue(PopupIDs::CrossPromo);
}

} // namespace game
