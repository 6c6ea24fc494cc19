#pragma once
// The animator states every panel is built with: a start-up state that hides a panel nobody
// asked for, an on state that fades the panel's group in (with a small grow or slide) and
// reports TransitionComplete, and an off state that fades it out and calls DisablePanel.
// The on states also make the group interactable and let it block ray casts; the off and
// start-up states switch both off. Content builds one controller per look and gives it to
// each panel's Animator; the panel runs it in unscaled time so menus animate while the game
// is paused.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimationClip;
class AnimatorController;
} // namespace engine

namespace game {

class PanelTransitions {
public:
    // The state an animator starts in; it calls OnStartupComplete at its end.
    static constexpr const char* kStartupState = "Startup";

    struct Style {
        float onDuration = 0.25f;  // seconds
        float offDuration = 0.2f;  // seconds
        float startupDuration = 0; // seconds before an unrequested panel hides itself
        // Local scale at the hidden end of a transition (1 = no grow or shrink).
        float hiddenScale = 0.95f;
        // Vertical slide of the panel's rectangle at the hidden end, in canvas units
        // (0 = no slide; it then keeps its designer position).
        float hiddenSlideY = 0;
        // Names of the on and off states, and further on states reached by name through
        // PanelNotifier (each plays like the on state).
        std::string onState = "On";
        std::string offState = "Off";
        std::vector<std::string> extraOnStates;
    };

    static std::shared_ptr<const engine::AnimationClip> OnClip(const Style& style,
                                                               const std::string& name);
    static std::shared_ptr<const engine::AnimationClip> OffClip(const Style& style);
    static std::shared_ptr<const engine::AnimationClip> StartupClip(const Style& style);
    // Startup (default), the on state, the extra on states and the off state.
    static std::shared_ptr<const engine::AnimatorController> Controller(const Style& style);

    // Adds the animatable group switches "CanvasGroup.interactable" and
    // "CanvasGroup.blocksRaycasts" (on at 0.5 and above) next to the toolkit's
    // "CanvasGroup.alpha". Panels call it at Init; calling it again does no harm.
    static bool RegisterProperties();
};

} // namespace game
