/*
 * Builds the animation clips that show and hide a panel, and the controller that holds them as
 * states. Each clip builder makes sure the CanvasGroup properties are registered, clamps its
 * duration, lays down its curves and ends with an event that tells the panel the clip is over. The
 * on and off clips share one set of curves, run in opposite directions.
 */
#include "game/ui/PanelTransitions.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationProperties.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Curve.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
namespace {

// Registers the properties during static initialisation. The clip builders call the function
// again, which covers a clip built before this line has run.
const bool g_registered = PanelTransitions::RegisterProperties();

// From `from` at 0 to `to` at `seconds`; flat at `to` for an instant transition.
engine::Curve Ramp(float from, float to, float seconds, bool eased) {
    // Written as a negation so that a NaN duration also gets the constant curve. A ramp of zero
    // length would put both of its keys at the same time.
    if (!(seconds > 0)) return engine::Curve::Constant(to);
    if (!eased) return engine::Curve::Linear(0, from, seconds, to);
    // Flat tangents at both ends: a gentle start and arrival.
    return engine::Curve({engine::Keyframe(0, from, 0, 0), engine::Keyframe(seconds, to, 0, 0)});
}

void AddLook(engine::AnimationClip::Builder& b, const PanelTransitions::Style& style, bool showing,
             float seconds) {
    const float alphaFrom = showing ? 0.0f : 1.0f;
    b.Track("", "CanvasGroup.alpha", Ramp(alphaFrom, 1 - alphaFrom, seconds, false));
    // Constant over the whole clip: a panel accepts input from the start of its fade-in and
    // refuses it from the start of its fade-out.
    const float input = showing ? 1.0f : 0.0f;
    b.Track("", "CanvasGroup.interactable", engine::Curve::Constant(input));
    b.Track("", "CanvasGroup.blocksRaycasts", engine::Curve::Constant(input));
    // At exactly 1 no track is added, so the clip leaves the scale alone. At 0.95 the on clip
    // grows from 0.95 to 1 and the off clip shrinks from 1 to 0.95.
    if (style.hiddenScale != 1) {
        const float from = showing ? style.hiddenScale : 1.0f;
        const float to = showing ? 1.0f : style.hiddenScale;
        b.Track("", "localScale", Ramp(from, to, seconds, true));
    }
    // The visible end is y = 0. With a slide of -40 the on clip runs from -40 to 0 and the off
    // clip from 0 to -40.
    if (style.hiddenSlideY != 0) {
        const float from = showing ? style.hiddenSlideY : 0.0f;
        const float to = showing ? 0.0f : style.hiddenSlideY;
        b.Track("", "RectTransform.anchoredPosition.y", Ramp(from, to, seconds, true));
    }
}

float NonNegative(float seconds) {
    return seconds > 0 ? seconds : 0;
}

} // namespace

bool PanelTransitions::RegisterProperties() {
    // The initialiser of a static local runs once, so later calls just return the stored result
    // and register nothing twice.
    static const bool done = [] {
        // The toolkit registers "CanvasGroup.alpha" next to the group's own code; make sure
        // that code is linked in wherever panels are.
        static float (*volatile linkGroup)(const engine::GameObject&) =
            &engine::CanvasGroup::CombinedAlpha;
        (void)linkGroup;
        engine::AnimationProperties::Register(
            "CanvasGroup.interactable", [](engine::GameObject& g, float v) {
                if (auto* group = g.GetComponent<engine::CanvasGroup>())
                    group->interactable = v >= 0.5f;
            });
        engine::AnimationProperties::Register(
            "CanvasGroup.blocksRaycasts", [](engine::GameObject& g, float v) {
                if (auto* group = g.GetComponent<engine::CanvasGroup>())
                    group->blocksRaycasts = v >= 0.5f;
            });
        return true;
    }();
    return done;
}

std::shared_ptr<const engine::AnimationClip> PanelTransitions::OnClip(const Style& style,
                                                                      const std::string& name) {
    RegisterProperties();
    const float d = NonNegative(style.onDuration);
    engine::AnimationClip::Builder b(name);
    b.Length(d);
    AddLook(b, style, true, d);
    // Placed at the clip's end, so the report comes when the fade is done; with a duration of 0 it
    // falls at time 0.
    b.Event(d, "TransitionComplete");
    return b.Build();
}

std::shared_ptr<const engine::AnimationClip> PanelTransitions::OffClip(const Style& style) {
    RegisterProperties();
    const float d = NonNegative(style.offDuration);
    engine::AnimationClip::Builder b(style.offState);
    b.Length(d);
    AddLook(b, style, false, d);
    b.Event(d, "DisablePanel");
    return b.Build();
}

std::shared_ptr<const engine::AnimationClip> PanelTransitions::StartupClip(const Style& style) {
    RegisterProperties();
    const float d = NonNegative(style.startupDuration);
    engine::AnimationClip::Builder b(kStartupState);
    b.Length(d);
    // Invisible and inert for the whole wait, so a longer startupDuration delays OnStartupComplete
    // without letting the panel flash up.
    b.Track("", "CanvasGroup.alpha", engine::Curve::Constant(0));
    b.Track("", "CanvasGroup.interactable", engine::Curve::Constant(0));
    b.Track("", "CanvasGroup.blocksRaycasts", engine::Curve::Constant(0));
    b.Event(d, "OnStartupComplete");
    return b.Build();
}

std::shared_ptr<const engine::AnimatorController> PanelTransitions::Controller(const Style& style) {
    engine::AnimatorController::Builder b;
    b.State(kStartupState, StartupClip(style));
    b.State(style.onState, OnClip(style, style.onState));
    // Extra on states get the same curves and the same closing event as the main one; only the
    // name differs.
    for (const std::string& extra : style.extraOnStates)
        b.State(extra, OnClip(style, extra));
    b.State(style.offState, OffClip(style));
    b.DefaultState(kStartupState);
    return b.Build();
}

} // namespace game
