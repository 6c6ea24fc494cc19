#pragma once
// Runs an AnimatorController on its object: keeps the current state and the parameters,
// takes transitions, writes the current clip's tracks every frame and fires its events.
//
// Per frame (in Update, after the game's behaviours so parameters set this frame count):
//   1. time in the state advances by the scaled or unscaled delta x speed x state speed;
//   2. events between the previous and the new time fire, in time order (a state that was
//      just entered also fires events at its start time);
//   3. the first transition that holds is taken (any-state transitions first, then the
//      current state's, each list in order); the triggers it tested are consumed and the new
//      state starts at time 0;
//   4. the current state's tracks are written at the current time.
// A non-looping state holds its last frame after its end. Switches are instant.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationProperties.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    struct StateInfo {
        std::string_view name; // valid while the controller is
        // Time in the state over the clip length: past 1 once a non-looping state has ended,
        // the number of completed loops plus the fraction for a looping one.
        float normalizedTime = 0;
        float length = 0;
        bool loop = false;
        float speed = 1;
        bool IsName(std::string_view n) const { return name == n; }
    };

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    // Normal follows the time scale (stands still while the game is paused); UnscaledTime
    // follows the real frame time, for menus that animate during a pause.
    UpdateMode updateMode = UpdateMode::Normal;
    // What a disable (of the component or its object) forgets:
    //   false (default): enabling again restarts the default state at time 0 with every
    //     parameter, triggers included, back at its default, and writes that pose. Values
    //     set while disabled are lost the same way. Pooled objects come back clean.
    //   true: the state, its time and the parameters are kept; enabling writes the kept
    //     pose and playback continues. Events left undelivered when an event switched the
    //     object off are not replayed.
    // Properties the new state does not animate keep whatever value they last had.
    bool keepStateOnDisable = false;

    int ExecutionOrder() const override { return 1000; }
    void OnEnable() override;
    void Update() override;

    // Jumps to a state at a normalised time and writes its values at once; events at that
    // time fire in the next update. Only layer 0 exists (-1 means it too). Playing the
    // current state again restarts it. Unknown states are logged once and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    bool HasState(std::string_view stateName) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // Always false: transitions switch at once.
    bool IsInTransition(int layer = 0) const;

    // Looks the track targets up again (after the object tree under the animator changed).
    void Rebind();
    // Advances by an explicit delta (the scene's Update uses the frame delta).
    void Advance(float deltaSeconds);

    // The event being delivered, for receivers that want its numbers; nullptr outside one.
    static const AnimationClip::AnimationEvent* CurrentEvent();

private:
    struct Binding {
        Ref<GameObject> target;
        const AnimationProperties::Setter* setter;
        int track;
    };
    struct ClipBindings {
        const AnimationClip* clip;
        bool resolved;
        std::vector<Binding> bindings;
    };
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    // Picks up a new or replaced controller; false when there is none.
    bool EnsureController();
    void ResetToDefault();
    void EnterState(int state, double timeInState);
    void ApplyPose();
    ClipBindings& BindingsFor(const AnimationClip& clip);
    void Resolve(ClipBindings& cb);
    // false when playback must stop for this frame (state changed, object switched off).
    bool FireEvents(const AnimationClip& clip, double from, double to, bool inclusive);
    bool Dispatch(const AnimationClip& clip, size_t index);
    int FindTransition(double prevTime, double curTime, bool inclusive) const;
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    // Index of the named parameter of that type, or -1 after a one-time warning.
    int Param(std::string_view name, AnimatorController::ParameterType type) const;
    // The value of a parameter: live once bound, the controller's default before that.
    ParamValue Value(int index) const;
    double StateLength(int state) const;
    // true the first time a key is seen (each kind of warning is logged once per animator).
    bool ShouldWarn(std::string_view key) const;

    // Bound lazily: content sets `controller` after AddComponent has already run OnEnable.
    std::shared_ptr<const AnimatorController> bound;
    std::vector<ParamValue> params;
    std::vector<ClipBindings> bindingCache;
    int current = -1;
    double stateTime = 0;
    bool startPending = false; // the state's start-time events are still due
    unsigned stateSerial = 0;  // bumped on every state entry
    mutable std::vector<std::string> warned;
    // Events without a receiver (clip, event index) and unbindable tracks (clip, ~track).
    std::vector<std::pair<const AnimationClip*, size_t>> warnedItems;
};

} // namespace engine
