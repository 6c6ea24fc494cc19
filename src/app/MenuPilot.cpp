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
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"

namespace app {

MenuPilot::MenuPilot(bool tap) : m_tap(tap) {
    if (tap) m_tank = std::make_unique<TankPilot>();
}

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

engine::Button* MenuPilot::Target() const {
    using content::ScreensBuilder;
    // The privacy question comes first; it sits over everything.
    if (engine::Button* b = ScreensBuilder::ButtonFor("Yes"); Pressable(b)) return b;
    if (game::GameController::currentState() == game::GameStates::EOR) {
        const game::EOR_UI* eor = game::EOR_UI::instance();
        // Let the count finish, as a player watching the bar fill would.
        if (eor && (eor->IsCounting() || !eor->inputEnabled)) return nullptr;
        if (engine::Button* b = ScreensBuilder::ButtonFor("RestartGame"); Pressable(b)) return b;
        return nullptr;
    }
    if (game::GameController::currentState() == game::GameStates::Menu) {
        if (m_tank)
            if (engine::Button* b = m_tank->Target()) return Pressable(b) ? b : nullptr;
        if (engine::Button* b = ScreensBuilder::ButtonFor("StartGame"); Pressable(b)) return b;
    }
    return nullptr;
}

void MenuPilot::Feed(float dt) {
    Watch();
    if (!m_tap) return;

    if (m_tank && game::GameController::currentState() == game::GameStates::Game) m_tank->RoundStarted();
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
    if (m_tank && m_tank->Target() == target) m_tank->Tapped();
}

} // namespace app
