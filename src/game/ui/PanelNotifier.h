#pragma once
// Lets designer-bound interface events (button clicks, list selections) drive the panel
// manager without code of their own.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/PanelID.h"

namespace game {

class PanelNotifier : public engine::Component {
public:
    struct PanelNotifyTarget {
        PanelID id = PanelID::MainMenu;
        std::string transitionName;
    };

    // ---- designer fields ----
    std::vector<PanelNotifyTarget> panelNotifyTargets;

    PanelNotifier();

    // Every target, in order, with its own transition name.
    void TransitionAll();
    // The target at that index of panelNotifyTargets.
    void Transition(int panelID);
    void TransitionOn(int ID);  // EnableScreen
    void TransitionOff(int ID); // DisableScreen
    void EnableOnlyScreen(int ID);
    // EnableOnlyScreens with the targets' ids (their transition names are not used).
    void TransitionOnly();
    // Plays the literal "On" on the top of the history.
    void TransitionToLastScreen();
    void NavigateBack();
};

} // namespace game
