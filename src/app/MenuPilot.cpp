#include "app/MenuPilot.h"

#include <vector>

#include "content/ScreensBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/hud/EOR_UI.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/UI_FTUEMapButton.h"
#include "game/tutorial/UI_FTUEScreen.h"
#include "game/ui/PopupWindowUI.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"

namespace app {

MenuPilot::MenuPilot(bool tap) : m_tap(tap) {}

MenuPilot::~MenuPilot() {
    if (game::Panel* p = m_eorPanel.get()) p->OnPanelEnabled.Unsubscribe(m_eorSub);
}

void MenuPilot::Watch() {
    if (m_eorPanel.alive()) return;
    game::PanelManager* panels = game::PanelManager::Instance();
    game::Panel* eor = panels ? panels->GetPanel(game::PanelID::EOR) : nullptr;
    if (!eor) return;
    m_eorPanel = eor;
    m_eorSub = eor->OnPanelEnabled.Subscribe([this] { ++m_eorShown; });
}

bool MenuPilot::Pressable(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable())
        return false;
    // A panel still fading in is not ready to be read.
    if (auto* panel = button->gameObject().GetComponentInParent<game::Panel>())
        if (panel->transitioning || !panel->IsVisible()) return false;
    return true;
}

bool MenuPilot::Uncovered(engine::Button& button, engine::Vec2 point) {
    static std::vector<engine::RaycastResult> hits;
    engine::EventSystem::RaycastAll(point, hits);
    if (hits.empty()) return false;
    engine::GameObject* top = hits.front().gameObject.get();
    return engine::EventSystem::GetEventHandler<engine::IPointerClickHandler>(top) ==
           &button.gameObject();
}

// The tutorial leads while one of its screens is up: its popup's answer, or the control it
// highlights. Nothing while the screen only waits (it moves on by itself).
engine::Button* MenuPilot::TutorialTarget(bool& tutorialUp) {
    tutorialUp = false;
    game::FTUEManager* t = game::FTUEManager::instance();
    game::UI_FTUEScreen* screen = t ? t->currentScreen.get() : nullptr;
    if (!screen) return nullptr;
    tutorialUp = true;
    if (screen->popupOpen) {
        if (game::PopupWindowUI* w = game::PopupWindowUI::instance())
            for (const auto& c : w->popups)
                if (c && c->gameObject().activeInHierarchy())
                    if (engine::Button* b = c->confirmButton.get(); Pressable(b)) return b;
        return nullptr;
    }
    if (screen->btnToFocusOn == game::FTUEButtons::None) return nullptr;
    game::UI_FTUEMapButton* target = t->MapButton(screen->btnToFocusOn);
    engine::Button* b = target ? target->button() : nullptr;
    return Pressable(b) ? b : nullptr;
}

engine::Button* MenuPilot::Target() const {
    using content::ScreensBuilder;
    // The privacy question comes first; it sits over everything.
    if (engine::Button* b = ScreensBuilder::ButtonFor("Yes"); Pressable(b)) return b;
    bool tutorialUp = false;
    if (engine::Button* b = TutorialTarget(tutorialUp)) return b;
    if (tutorialUp) return nullptr;
    if (game::GameController::currentState() == game::GameStates::EOR) {
        const game::EOR_UI* eor = game::EOR_UI::instance();
        // Let the count finish, as a player watching the bar fill would.
        if (eor && (eor->IsCounting() || !eor->inputEnabled)) return nullptr;
        if (engine::Button* b = ScreensBuilder::ButtonFor("RestartGame"); Pressable(b)) return b;
        return nullptr;
    }
    // After the tutorial the mode may still read as its own or the end of a round while the
    // menu is what is on show: the menu's play button is what a person taps then.
    const game::GameStates mode = game::GameController::currentState();
    if (mode == game::GameStates::Menu || mode == game::GameStates::FTUEPanel ||
        mode == game::GameStates::EOR)
        if (engine::Button* b = ScreensBuilder::ButtonFor("StartGame"); Pressable(b)) return b;
    return nullptr;
}

void MenuPilot::Feed(float dt) {
    Watch();
    if (!m_tap) return;
    if (m_fingerDown) {
        engine::Input::FeedPointerUp(kFinger, m_point);
        m_fingerDown = false;
        m_waitingFor.reset();
        m_readyFor = 0;
        return;
    }
    engine::Button* target = Target();
    if (target != m_waitingFor.get()) {
        m_waitingFor = target;
        m_readyFor = 0;
    }
    if (!target) return;
    m_readyFor += dt;
    if (m_readyFor < kReactionTime) return;
    const engine::Vec2 point =
        target->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds().center();
    if (!Uncovered(*target, point)) return;
    m_point = point;
    engine::Input::FeedPointerDown(kFinger, m_point);
    m_fingerDown = true;
    ++m_taps;
}

} // namespace app
