#pragma once
// A button inside a panel that swaps that panel for another one. The panel to leave is the
// nearest Panel above this object (itself included), found at the creation step.
#include "engine/core/Component.h"
#include "game/ui/PanelID.h"

namespace engine {
class GameObject;
}

namespace game {

class PanelSwitchNotifier : public engine::Component {
public:
    // ---- designer fields ----
    PanelID PanelToSwitchTo = PanelID::MainMenu;

    // ---- set at creation ----
    PanelID PanelToSwitchFrom = PanelID::MainMenu;
    // False when no Panel was found above the object (the error is logged then).
    bool foundPanel = false;

    PanelSwitchNotifier();

    void Switch(); // DisableScreen(from), then EnableScreen(to)
    void BackButtonPressed();
    // Deactivates that object and does nothing else.
    void BackButtonPressed(engine::GameObject* panelToDismiss);
    void ReturnToScreen();

    void Awake() override;
};

} // namespace game
