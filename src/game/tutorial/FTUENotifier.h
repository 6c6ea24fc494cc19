#pragma once
// What tutorial screens and their buttons run by name (designer-bound events): complete the
// screen on show, skip the whole tutorial, show a screen, the way from the end-of-round
// screen to the eggs, and the tutorial's start of a round.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class FTUENotifier : public engine::Component {
public:
    FTUENotifier();

    void FuncToComplete();
    void SkipAll();
    void ShowFTUEScreenIfNecessary(std::string_view name);
    void TransitionToHatchScreen();
    void StartGame();
};

// Switches the navigation bar's buttons for tutorial steps.
class FTUEDisableMainNav : public engine::Component {
public:
    FTUEDisableMainNav();
    void SetMainNavEnabled(bool _interactable);
};

} // namespace game
