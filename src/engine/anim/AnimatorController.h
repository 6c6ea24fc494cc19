#pragma once
// The state machine an Animator runs: named states with clips, parameters with defaults and
// transitions guarded by conditions. Built once and shared by every animator that uses it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController {
public:
    // Source name of transitions that may leave any state.
    static constexpr std::string_view kAnyState = "Any State";

    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };

    // If / IfNot test a bool or a trigger; Greater / Less a float or an int; Equals /
    // NotEqual an int.
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        ConditionMode mode = ConditionMode::If;
        int parameter = -1; // index into parameters(); -1 never holds
        float threshold = 0;
    };

    struct Transition {
        int from = -1; // state index, -1 for any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;              // normalised time of the source state
        float duration = 0;              // kept for data; switches are instant
        bool canTransitionToSelf = true; // only read for any-state transitions
    };

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip; // may be empty: a state of length 0
        float speed = 1;
        std::vector<int> transitions; // indices into transitions(), in priority order
    };

    class Builder {
    public:
        Builder& Float(std::string name, float defaultValue = 0);
        Builder& Int(std::string name, int defaultValue = 0);
        Builder& Bool(std::string name, bool defaultValue = false);
        Builder& Trigger(std::string name);
        // The first state added is the default unless DefaultState names another.
        Builder& State(std::string name, std::shared_ptr<const AnimationClip> clip,
                       float speed = 1);
        Builder& DefaultState(std::string name);
        // Starts a transition; the calls below until the next Transition refine it.
        // `from` may be kAnyState.
        Builder& Transition(std::string from, std::string to);
        Builder& If(std::string parameter);
        Builder& IfNot(std::string parameter);
        Builder& Greater(std::string parameter, float threshold);
        Builder& Less(std::string parameter, float threshold);
        Builder& Equals(std::string parameter, int value);
        Builder& NotEqual(std::string parameter, int value);
        Builder& ExitTime(float normalizedTime);
        Builder& Duration(float seconds);
        Builder& CanTransitionToSelf(bool on);
        // Unknown state names drop their transition, unknown or mistyped parameters make a
        // condition that never holds; each is logged.
        std::shared_ptr<const AnimatorController> Build() const;

    private:
        struct PendingCondition {
            ConditionMode mode;
            std::string parameter;
            float threshold;
        };
        struct PendingTransition {
            std::string from, to;
            std::vector<PendingCondition> conditions;
            bool hasExitTime = false;
            float exitTime = 1;
            float duration = 0;
            bool canTransitionToSelf = true;
        };
        struct PendingState {
            std::string name;
            std::shared_ptr<const AnimationClip> clip;
            float speed;
        };
        PendingTransition& Last();
        Builder& AddCondition(ConditionMode mode, std::string parameter, float threshold);

        std::vector<Parameter> parameters;
        std::vector<PendingState> states;
        std::vector<PendingTransition> transitions;
        std::string defaultState;
    };

    const std::vector<State>& states() const { return m_states; }
    const std::vector<Parameter>& parameters() const { return m_parameters; }
    const std::vector<Transition>& transitions() const { return m_transitions; }
    // Transitions from kAnyState, in priority order (indices into transitions()).
    const std::vector<int>& anyStateTransitions() const { return m_anyState; }
    // -1 when the controller has no states.
    int defaultState() const { return m_default; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    struct Key {
        explicit Key() = default;
    };

public:
    explicit AnimatorController(Key) {}

private:
    std::vector<State> m_states;
    std::vector<Parameter> m_parameters;
    std::vector<Transition> m_transitions;
    std::vector<int> m_anyState;
    int m_default = -1;
};

} // namespace engine
