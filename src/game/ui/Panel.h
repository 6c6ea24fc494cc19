#pragma once
// One full-screen piece of the interface (menu, HUD, roster, tank screen, popup layer...).
// It is shown and hidden only through a transition on its animator; the on and off states
// call TransitionComplete / DisablePanel (and the start-up state OnStartupComplete) as
// animation events. Each panel carries its own rules about which other panels come and go
// with it. Game code never touches a panel directly: it asks the PanelManager by PanelID.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/PanelID.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

class Panel : public engine::Component {
public:
    // ---- designer fields ----
    PanelID id = PanelID::MainMenu;
    // Plays the transition states; the animator on this object when left empty.
    engine::Ref<engine::Animator> anim;
    // Activate and deactivate the object at start-up so its components run their creation
    // step although the panel starts hidden.
    bool callAwakeOnStartup = false;
    // State names of the default transitions (empty means "On" / "Off"). A transition named
    // exactly like defaultOffTransition hides the panel; every other name shows it.
    std::string defaultOnTransition = "On";
    std::string defaultOffTransition = "Off";
    // Activated each time this panel's object becomes active.
    std::vector<engine::Ref<engine::GameObject>> enableObjectsOnEnable;
    bool addToNavigationHistory = true;
    std::vector<PanelID> otherPanelsToShow;            // shown with this one (if not active)
    std::vector<PanelID> otherPanelsToNotShow;         // hidden whenever this one is shown
    std::vector<PanelID> otherPanelsToDisableWithThis; // hidden whenever this one is hidden
    engine::Event<> OnPanelEnabled;                    // every on transition
    engine::Event<> OnPanelDisabled;                   // every off transition
    // The panel's visibility, driven by the transition clips; the group on this object when
    // left empty.
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // ---- run-time state ----
    // False after Init; true after the first transition or the start-up hide.
    bool startupComplete = false;
    // Run at the end of the frame in which the panel's object is deactivated (every time).
    std::function<void()> disableCallback;
    // From the start of a transition until its animation reports completion or the panel
    // is hidden.
    bool transitioning = false;
    // From the start of an off transition until the panel is hidden or shown again: enabled
    // but on its way out.
    bool hiding = false;

    Panel();

    // Called by the manager at its creation step: finds the animator and group, hides the
    // group, applies callAwakeOnStartup and the default names. Leaves the object's active
    // flag as it was. False (after logging the error) when the panel is unusable.
    bool Init();
    // The one place where a panel is shown or hidden.
    void Transition(std::string_view transitionName);
    void PerformDefaultOnTransition();
    void PerformDefaultOffTransition();
    void NavigateBack();
    void ReturnToScreen(PanelID panelID);
    // The group's opacity is above 0 (an enabled panel is invisible until its on state
    // raises it).
    bool IsVisible() const;

    // Animation events of the panel's clips (never called by game code).
    void TransitionComplete(); // end of an on state
    void DisablePanel();       // end of an off state
    void OnStartupComplete();  // end of the state the animator starts in

    void OnEnable() override;
    void OnDisable() override;

private:
    bool EnsureAnimator();
    bool EnsureCanvasGroup();
};

} // namespace game
