/*
 * Makes BackButton invokable by name and forwards it to the PanelManager, if there is one.
 */
#include "game/ui/Settings.h"

#include "game/ui/PanelManager.h"

namespace game {

Settings::Settings() {
    RegisterInvokable("BackButton", [this] { BackButton(); });
}

void Settings::BackButton() {
    if (PanelManager* panels = PanelManager::Instance()) panels->NavigateBack();
}

} // namespace game
