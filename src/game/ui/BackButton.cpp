/*
 * Turns a release of Escape into a press of the button on the same object. Awake finds the button,
 * OnEnable records the time and the tutorial panel, and Update tests both before pressing.
 */
#include "game/ui/BackButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"

namespace game {

void BackButton::Awake() {
    button = gameObject().GetComponent<engine::Button>();
    if (!button.alive()) SetEnabled(false);
}

void BackButton::OnEnable() {
    // Starts the cooldown: enabled at 10.0 with the default 0.25, a release at 10.25 is still
    // ignored.
    onEnableTime = engine::Time::time();
    if (!willWorkDuringFTUE && !ftuePanel.alive())
        if (PanelManager* manager = PanelManager::Instance())
            ftuePanel = manager->GetPanel(PanelID::FTUE);
}

void BackButton::Update() {
    if (!button.alive()) return;
    if (!willWorkDuringFTUE && ftuePanel.alive() && ftuePanel->IsVisible()) return;
    if (!button->IsInteractable()) return;
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    // A back key still held from the screen before must not also close this one.
    if (engine::Time::time() > onEnableTime + cooldownDuration) button->Press();
}

} // namespace game
