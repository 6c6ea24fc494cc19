/*
 * Links a control to the tutorial. Awake registers it with the manager under its button value and
 * listens for its clicks; the manager's screens then use its locators and ask whether it is
 * usable. A tap completes the current screen only if that screen points here.
 */
#include "game/tutorial/UI_FTUEMapButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/UI_FTUEScreen.h"
#include "game/ui/Panel.h"

namespace game {

void UI_FTUEMapButton::Awake() {
    if (!m_located) {
        auto* rt = gameObject().GetComponent<engine::RectTransform>();
        highlightLocator = rt;
        arrowLocator = rt;
        m_located = true;
    }
    // The alive check keeps a repeated Awake from subscribing twice, which would run Tapped twice
    // per click.
    if (auto* b = gameObject().GetComponent<engine::Button>(); b && !m_button.alive()) {
        m_button = b;
        m_sub = b->onClick.Subscribe(this, &UI_FTUEMapButton::Tapped);
    }
    if (FTUEManager* m = FTUEManager::instance()) m->SubscribeFUTEMapButton(buttonToMap, this);
}

void UI_FTUEMapButton::OnDestroy() {
    if (engine::Button* b = m_button.get()) b->onClick.Unsubscribe(m_sub);
}

engine::RectTransform* UI_FTUEMapButton::HighlightLocator() {
    // Looked up only before Awake has run; after that the stored reference is returned as it is,
    // even if null.
    if (!highlightLocator.alive() && !m_located)
        highlightLocator = gameObject().GetComponent<engine::RectTransform>();
    return highlightLocator.get();
}

engine::RectTransform* UI_FTUEMapButton::ArrowLocator() {
    if (!arrowLocator.alive() && !m_located)
        arrowLocator = gameObject().GetComponent<engine::RectTransform>();
    return arrowLocator.get();
}

engine::Button* UI_FTUEMapButton::button() const {
    return m_button.get() ? m_button.get() : gameObject().GetComponent<engine::Button>();
}

bool UI_FTUEMapButton::IsUsable() const {
    if (!gameObject().activeInHierarchy()) return false;
    // A control without a button passes this test, as one without a panel passes the next.
    if (engine::Button* b = button(); b && !b->IsInteractable()) return false;
    if (auto* panel = gameObject().GetComponentInParent<Panel>())
        if (panel->hiding || !panel->gameObject().activeInHierarchy()) return false;
    // A control slid out of view (a closed drawer, a screen scrolled away) cannot be tapped.
    if (const auto* rt = gameObject().GetComponent<engine::RectTransform>()) {
        const engine::Vec2 c = rt->ScreenBounds().center();
        // Only the centre counts: on a screen 1080 wide, a centre at 1100 is out of view, while a
        // half-hidden control centred at 1080 still passes.
        if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(engine::Screen::width()) ||
            c.y > static_cast<float>(engine::Screen::height()))
            return false;
    }
    return true;
}

void UI_FTUEMapButton::Tapped() {
    // The control's own action has run by now (it was bound first). If that action did not
    // move the tutorial on, the tap completes the screen that points here.
    UI_FTUEScreen* screen = pointedBy.get();
    FTUEManager* m = FTUEManager::instance();
    if (!screen || !m || m->currentScreen.get() != screen || !screen->completeOnTap) return;
    if (screen->btnToFocusOn != buttonToMap) return;
    // Cleared before completing, so that if the next screen points at this same control, its new
    // reference is not wiped.
    pointedBy.reset();
    m->CompleteFTUEScreenIfNecessary();
}

} // namespace game
