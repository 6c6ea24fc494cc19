/*
 * Shows and hides one panel by playing animator states and applying its rules about other panels.
 * Init leaves the panel transparent and deaf to input; Transition then activates the object,
 * switches the related panels through the manager, raises an event and plays the state. The clips
 * report back through the invokables: TransitionComplete ends a transition, and DisablePanel turns
 * the object off at the end of an off state. OnDisable clears the flags and hands the callback to
 * the manager.
 */
#include "game/ui/Panel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelTransitions.h"

namespace game {

Panel::Panel() {
    // Animation events of the transition clips, and designer-wired actions.
    RegisterInvokable("TransitionComplete", [this] { TransitionComplete(); });
    RegisterInvokable("DisablePanel", [this] { DisablePanel(); });
    RegisterInvokable("OnStartupComplete", [this] { OnStartupComplete(); });
    RegisterInvokable("PerformDefaultOnTransition", [this] { PerformDefaultOnTransition(); });
    RegisterInvokable("PerformDefaultOffTransition", [this] { PerformDefaultOffTransition(); });
    RegisterInvokable("NavigateBack", [this] { NavigateBack(); });
    RegisterInvokable("Transition", [this](std::string_view name) { Transition(name); });
}

// Looks the animator up only while the reference is dead, so one set by a designer is kept.
// Returns false after logging when the object has none.
bool Panel::EnsureAnimator() {
    if (!anim.alive()) anim = gameObject().GetComponent<engine::Animator>();
    if (anim.alive()) return true;
    engine::Log::Error("Could not find Animator component on '" + gameObject().name + "'");
    return false;
}

bool Panel::EnsureCanvasGroup() {
    if (!canvasGroup.alive()) canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    if (canvasGroup.alive()) return true;
    engine::Log::Error("Could not find Canvas Group component on '" + gameObject().name + "'");
    return false;
}

bool Panel::Init() {
    PanelTransitions::RegisterProperties();
    if (!EnsureAnimator()) return false;
    // Menus keep animating while the game is paused.
    anim->updateMode = engine::Animator::UpdateMode::UnscaledTime;
    // Reset here so that OnStartupComplete can hide the panel once; the first Transition sets it
    // and turns that event into a no-op.
    startupComplete = false;
    if (!EnsureCanvasGroup()) return false;
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
    transitioning = false;
    // An object that is already active has run its creation step; switching it off here
    // would change what the scene left, which Init must not do.
    if (callAwakeOnStartup && !gameObject().activeSelf()) {
        gameObject().SetActive(true);
        gameObject().SetActive(false);
    }
    if (defaultOnTransition.empty()) defaultOnTransition = "On";
    if (defaultOffTransition.empty()) defaultOffTransition = "Off";
    return true;
}

// Anything not named like the off state counts as showing. The order matters: activate, record in
// the history, switch the other panels, raise the event, then play. Hiding an inactive panel still
// applies its rules and raises OnPanelDisabled, but plays nothing.
void Panel::Transition(std::string_view transitionName) {
    if (!EnsureAnimator()) return;
    startupComplete = true;
    PanelManager* manager = PanelManager::Instance();
    engine::GameObject& go = gameObject();

    if (transitionName != defaultOffTransition) {
        if (!go.activeSelf()) go.SetActive(true);
        if (manager) {
            // Recorded before the companions are shown, so a companion that records itself lands
            // above this panel in the history.
            if (addToNavigationHistory) manager->AddScreenToNavHistory(id);
            // This panel is already active here, so two panels that list each other don't call
            // back and forth: the second finds the first enabled and skips it.
            for (PanelID other : otherPanelsToShow)
                if (!manager->IsScreenEnabled(other)) manager->EnableScreen(other);
            for (PanelID other : otherPanelsToNotShow)
                manager->DisableScreen(other);
        }
        OnPanelEnabled.Raise();
    } else {
        if (manager)
            for (PanelID other : otherPanelsToDisableWithThis)
                manager->DisableScreen(other);
        OnPanelDisabled.Raise();
    }

    // The rules above may have switched this panel again; play only if it is still up.
    if (go.activeSelf() && anim.alive()) {
        // Layer 0 from time 0, so asking for the same state again restarts it.
        anim->Play(transitionName, 0, 0);
        transitioning = true;
        // An on transition that interrupts an off one clears the flag again.
        hiding = transitionName == defaultOffTransition;
    }
}

void Panel::PerformDefaultOnTransition() {
    // The names may still be empty if Init returned early, hence the second fallback.
    Transition(defaultOnTransition.empty() ? std::string_view("On") : defaultOnTransition);
}

void Panel::PerformDefaultOffTransition() {
    Transition(defaultOffTransition.empty() ? std::string_view("Off") : defaultOffTransition);
}

void Panel::NavigateBack() {
    if (PanelManager* manager = PanelManager::Instance()) manager->NavigateBack();
}

void Panel::ReturnToScreen(PanelID panelID) {
    if (PanelManager* manager = PanelManager::Instance()) manager->ReturnToScreen(panelID);
}

bool Panel::IsVisible() const {
    return canvasGroup.alive() && canvasGroup->alpha > 0;
}

void Panel::TransitionComplete() {
    transitioning = false;
}

void Panel::DisablePanel() {
    if (EnsureCanvasGroup()) {
        canvasGroup->alpha = 0;
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    transitioning = false;
    hiding = false;
    // Comes last because deactivating leads to OnDisable, which queues disableCallback; the group
    // is already hidden by then.
    gameObject().SetActive(false);
}

void Panel::OnStartupComplete() {
    if (startupComplete) return;
    startupComplete = true;
    DisablePanel();
}

void Panel::OnEnable() {
    for (const auto& obj : enableObjectsOnEnable)
        if (obj.alive()) obj->SetActive(true);
}

// Also covers objects switched off without an off state, as TurnOffScreenImmediately does, where
// no clip would reset the flags.
void Panel::OnDisable() {
    transitioning = false;
    hiding = false;
    if (!disableCallback) return;
    // Passed as a copy, so the callback stays set and runs again at the next disable.
    if (PanelManager* manager = PanelManager::Instance()) manager->CallOnNextFrame(disableCallback);
}

} // namespace game
