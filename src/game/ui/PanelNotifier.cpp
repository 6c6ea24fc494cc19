/*
 * Passes interface events on to the scene's PanelManager. The constructor registers the handlers
 * without arguments under names that events can call. Each handler looks the manager up when it
 * runs and does nothing when there is none. Some handlers work from the designer's target list,
 * some from a panel id given as a number, and the rest leave the choice of screen to the manager's
 * history.
 */
#include "game/ui/PanelNotifier.h"

#include "game/ui/PanelManager.h"

namespace game {

PanelNotifier::PanelNotifier() {
    RegisterInvokable("TransitionAll", [this] { TransitionAll(); });
    RegisterInvokable("TransitionOnly", [this] { TransitionOnly(); });
    RegisterInvokable("TransitionToLastScreen", [this] { TransitionToLastScreen(); });
    RegisterInvokable("NavigateBack", [this] { NavigateBack(); });
}

void PanelNotifier::TransitionAll() {
    PanelManager* manager = PanelManager::Instance();
    if (!manager) return;
    for (const PanelNotifyTarget& t : panelNotifyTargets)
        manager->Transition(t.id, t.transitionName);
}

// The argument is a position in the target list, not a PanelID as in TransitionOn. With two
// targets, 0 and 1 are accepted, while -1 and 2 are ignored.
void PanelNotifier::Transition(int panelID) {
    PanelManager* manager = PanelManager::Instance();
    if (!manager || panelID < 0 || panelID >= static_cast<int>(panelNotifyTargets.size())) return;
    const PanelNotifyTarget& t = panelNotifyTargets[static_cast<size_t>(panelID)];
    manager->Transition(t.id, t.transitionName);
}

void PanelNotifier::TransitionOn(int ID) {
    if (PanelManager* manager = PanelManager::Instance()) manager->EnableScreen(ID);
}

void PanelNotifier::TransitionOff(int ID) {
    if (PanelManager* manager = PanelManager::Instance())
        manager->DisableScreen(static_cast<PanelID>(ID));
}

void PanelNotifier::EnableOnlyScreen(int ID) {
    if (PanelManager* manager = PanelManager::Instance())
        manager->EnableOnlyScreen(static_cast<PanelID>(ID));
}

void PanelNotifier::TransitionOnly() {
    PanelManager* manager = PanelManager::Instance();
    if (!manager) return;
    // An empty target list is still handed on, and the manager then hides every registered panel
    // and shows none.
    std::vector<PanelID> ids;
    ids.reserve(panelNotifyTargets.size());
    for (const PanelNotifyTarget& t : panelNotifyTargets)
        ids.push_back(t.id);
    manager->EnableOnlyScreens(ids);
}

void PanelNotifier::TransitionToLastScreen() {
    // The literal state name, not the panel's own default.
    if (PanelManager* manager = PanelManager::Instance())
        manager->Transition(manager->PeekLastScreen(), "On");
}

void PanelNotifier::NavigateBack() {
    if (PanelManager* manager = PanelManager::Instance()) manager->NavigateBack();
}

} // namespace game
