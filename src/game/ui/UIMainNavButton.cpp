/*
 * Turns a tap on a navigation button into a screen change or the start of a round. Awake fills in
 * missing references and subscribes SetCurrentPanel to the click, and OnDestroy undoes that.
 * SetCurrentPanel is also invokable by name, so it can run without a click.
 */
#include "game/ui/UIMainNavButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/IFishTankScreens.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/ScreenScroller.h"

namespace game {

UIMainNavButton::UIMainNavButton() {
    RegisterInvokable("SetCurrentPanel", [this] { SetCurrentPanel(); });
}

void UIMainNavButton::Awake() {
    if (!button.alive()) button = gameObject().GetComponent<engine::Button>();
    if (!anim.alive()) anim = gameObject().GetComponent<engine::Animator>();
    if (button.alive()) {
        m_clickHandle = button->onClick.Subscribe(this, &UIMainNavButton::SetCurrentPanel);
        m_subscribed = true;
    }
}

void UIMainNavButton::OnDestroy() {
    // m_subscribed, not the handle's value, tells whether there is a subscription to undo; a
    // button that is already gone needs none.
    if (m_subscribed && button.alive()) button->onClick.Unsubscribe(m_clickHandle);
    m_subscribed = false;
}

void UIMainNavButton::SetSelected(bool selected) {
    if (anim.alive()) anim->SetBool("Selected", selected);
}

void UIMainNavButton::SetCurrentPanel() {
    ScreenScroller* scroller = ScreenScroller::Instance();
    if (!scroller) return;
    if (scroller->GetCurrentPanel() != targetPanelID) {
        // Any tank skin preview is cancelled before the strip leaves for another screen.
        if (IFishTankScreens* tank = IFishTankScreens::instance()) tank->CancelTankSkinPreview();
        scroller->SetCurrentPanel(targetPanelID);
        return;
    }
    // The button of the screen already shown: play, once that screen has settled.
    PanelManager* manager = PanelManager::Instance();
    Panel* panel = manager ? manager->GetPanel(targetPanelID) : nullptr;
    // Only a panel known to be in transition blocks the start; without a manager or panel the
    // round starts at once.
    if (panel && panel->transitioning) return;
    if (MainMenu* menu = MainMenu::instance()) menu->StartGame();
}

} // namespace game
