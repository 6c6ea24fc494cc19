/*
 * Swaps the panel around a button for another one through PanelManager. Awake stores the id of the
 * nearest Panel at or above the object, and Switch later passes it on together with the designer's
 * target. ReturnToScreen needs the target alone.
 */
#include "game/ui/PanelSwitchNotifier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"

namespace game {

PanelSwitchNotifier::PanelSwitchNotifier() {
    RegisterInvokable("Switch", [this] { Switch(); });
    // Binds the overload without arguments, which does the same as Switch.
    RegisterInvokable("BackButtonPressed", [this] { BackButtonPressed(); });
    RegisterInvokable("ReturnToScreen", [this] { ReturnToScreen(); });
}

void PanelSwitchNotifier::Awake() {
    Panel* panel = gameObject().GetComponentInParent<Panel>();
    if (!panel) {
        engine::Log::Error("Can't find Panel component anywhere above '" + gameObject().name +
                           "' in the hierarchy");
        foundPanel = false;
        return;
    }
    PanelToSwitchFrom = panel->id;
    foundPanel = true;
}

void PanelSwitchNotifier::Switch() {
    if (PanelManager* manager = PanelManager::Instance())
        manager->SwitchToScreen(PanelToSwitchFrom, PanelToSwitchTo);
}

void PanelSwitchNotifier::BackButtonPressed() {
    Switch();
}

void PanelSwitchNotifier::BackButtonPressed(engine::GameObject* panelToDismiss) {
    // Works on the object directly, without asking the manager for a transition or a history
    // change.
    if (panelToDismiss) panelToDismiss->SetActive(false);
}

void PanelSwitchNotifier::ReturnToScreen() {
    if (PanelManager* manager = PanelManager::Instance()) manager->ReturnToScreen(PanelToSwitchTo);
}

} // namespace game
