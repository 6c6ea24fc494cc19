/*
 * Collects a state machine piece by piece under names, then turns the names into indices in one
 * pass. The builder calls only append pending records, so a transition may name states and
 * parameters that are added later. Build copies parameters, then states, then picks the default,
 * then resolves transitions; each stage looks up what the earlier ones put into the controller.
 * Bad input is logged and dropped or replaced by a workable value, and the caller always gets a
 * controller, handed out as shared and const. The two Find functions serve both Build and later
 * lookups by name.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

using Builder = AnimatorController::Builder;

// Names are not checked here; Build reports duplicates once the whole list is known.
Builder& Builder::Float(std::string name, float defaultValue) {
    Parameter p;
    p.name = std::move(name);
    p.type = ParameterType::Float;
    p.defaultFloat = defaultValue;
    parameters.push_back(std::move(p));
    return *this;
}

Builder& Builder::Int(std::string name, int defaultValue) {
    Parameter p;
    p.name = std::move(name);
    p.type = ParameterType::Int;
    p.defaultInt = defaultValue;
    parameters.push_back(std::move(p));
    return *this;
}

Builder& Builder::Bool(std::string name, bool defaultValue) {
    Parameter p;
    p.name = std::move(name);
    p.type = ParameterType::Bool;
    p.defaultBool = defaultValue;
    parameters.push_back(std::move(p));
    return *this;
}

Builder& Builder::Trigger(std::string name) {
    Parameter p;
    p.name = std::move(name);
    p.type = ParameterType::Trigger;
    parameters.push_back(std::move(p));
    return *this;
}

Builder& Builder::State(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

Builder& Builder::DefaultState(std::string name) {
    defaultState = std::move(name);
    return *this;
}

Builder& Builder::Transition(std::string from, std::string to) {
    PendingTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return *this;
}

// The transition that refining calls act on. The reference points into the vector, so it is good
// only until the next Transition() appends.
Builder::PendingTransition& Builder::Last() {
    FF_ASSERT(!transitions.empty(), "a transition setting comes before any Transition()");
    return transitions.back();
}

// Keeps the parameter by name; Build swaps it for an index, so the parameter may be declared after
// the condition.
Builder& Builder::AddCondition(ConditionMode mode, std::string parameter, float threshold) {
    Last().conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}

Builder& Builder::If(std::string parameter) {
    return AddCondition(ConditionMode::If, std::move(parameter), 0);
}
Builder& Builder::IfNot(std::string parameter) {
    return AddCondition(ConditionMode::IfNot, std::move(parameter), 0);
}
Builder& Builder::Greater(std::string parameter, float threshold) {
    return AddCondition(ConditionMode::Greater, std::move(parameter), threshold);
}
Builder& Builder::Less(std::string parameter, float threshold) {
    return AddCondition(ConditionMode::Less, std::move(parameter), threshold);
}
// The value travels in the float threshold, which holds integers exactly up to 16777216 in
// magnitude.
Builder& Builder::Equals(std::string parameter, int value) {
    return AddCondition(ConditionMode::Equals, std::move(parameter), static_cast<float>(value));
}
Builder& Builder::NotEqual(std::string parameter, int value) {
    return AddCondition(ConditionMode::NotEqual, std::move(parameter), static_cast<float>(value));
}

// Stored as given; Build replaces values that are negative or not finite.
Builder& Builder::ExitTime(float normalizedTime) {
    PendingTransition& t = Last();
    t.hasExitTime = true;
    t.exitTime = normalizedTime;
    return *this;
}

Builder& Builder::Duration(float seconds) {
    Last().duration = seconds;
    return *this;
}

Builder& Builder::CanTransitionToSelf(bool on) {
    Last().canTransitionToSelf = on;
    return *this;
}

namespace {

// Tells whether a condition mode suits a parameter's type; Build disables conditions for which
// this is false.
bool ModeFits(AnimatorController::ConditionMode mode, AnimatorController::ParameterType type) {
    using M = AnimatorController::ConditionMode;
    using T = AnimatorController::ParameterType;
    switch (mode) {
    case M::If:
    case M::IfNot:
        return type == T::Bool || type == T::Trigger;
    case M::Greater:
    case M::Less:
        return type == T::Float || type == T::Int;
    case M::Equals:
    case M::NotEqual:
        return type == T::Int;
    }
    return false;
}

} // namespace

std::shared_ptr<const AnimatorController> Builder::Build() const {
    // make_shared needs a public constructor; the private Key type keeps that constructor for the
    // class and its nested Builder.
    auto c = std::make_shared<AnimatorController>(Key{});
    c->m_parameters = parameters;
    // Each parameter is compared with those before it, so three of the same name log three
    // warnings. Duplicates stay in the list, but FindParameter stops at the first.
    for (size_t i = 0; i < parameters.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (parameters[i].name == parameters[j].name)
                Log::Warning("AnimatorController: parameter '" + parameters[i].name +
                             "' is declared twice; the first one is used");

    for (const PendingState& s : states) {
        // Searches only the states kept so far. Idle, Run, Idle, Jump gives Idle 0, Run 1 and Jump
        // 2, so indices have no gaps.
        if (c->FindState(s.name) >= 0) {
            Log::Warning("AnimatorController: state '" + s.name +
                         "' is declared twice; the first one is used");
            continue;
        }
        AnimatorController::State st;
        st.name = s.name;
        st.clip = s.clip;
        // Only NaN and infinity are replaced; zero and negative speeds pass through.
        st.speed = std::isfinite(s.speed) ? s.speed : 1.0f;
        c->m_states.push_back(std::move(st));
    }

    if (!c->m_states.empty()) {
        c->m_default = 0;
        if (!defaultState.empty()) {
            int d = c->FindState(defaultState);
            if (d >= 0)
                c->m_default = d;
            else
                Log::Warning("AnimatorController: default state '" + defaultState +
                             "' does not exist; using '" + c->m_states[0].name + "'");
        }
    }

    for (const PendingTransition& p : transitions) {
        AnimatorController::Transition t;
        // Tested before any lookup, so a state that is itself named kAnyState can be a target but
        // not a source.
        bool fromAny = p.from == kAnyState;
        t.from = fromAny ? -1 : c->FindState(p.from);
        t.to = c->FindState(p.to);
        if ((!fromAny && t.from < 0) || t.to < 0) {
            Log::Warning("AnimatorController: transition '" + p.from + "' -> '" + p.to +
                         "' names a state that does not exist; dropped");
            continue;
        }
        t.hasExitTime = p.hasExitTime;
        // A negative time becomes 0, while NaN or infinity becomes 1, the end of the first pass
        // through the clip.
        t.exitTime = std::isfinite(p.exitTime) ? std::max(0.0f, p.exitTime) : 1.0f;
        t.duration = p.duration;
        t.canTransitionToSelf = p.canTransitionToSelf;
        for (const PendingCondition& pc : p.conditions) {
            Condition cond;
            cond.mode = pc.mode;
            cond.threshold = pc.threshold;
            cond.parameter = c->FindParameter(pc.parameter);
            if (cond.parameter < 0) {
                Log::Warning("AnimatorController: transition '" + p.from + "' -> '" + p.to +
                             "' tests unknown parameter '" + pc.parameter + "'; it never fires");
            } else if (!ModeFits(pc.mode,
                                 c->m_parameters[static_cast<size_t>(cond.parameter)].type)) {
                Log::Warning("AnimatorController: transition '" + p.from + "' -> '" + p.to +
                             "' tests parameter '" + pc.parameter +
                             "' in a way its type does not allow; it never fires");
                // The condition is disabled rather than left out: without it the transition would
                // have one test fewer and could fire when it should not.
                cond.parameter = -1;
            }
            t.conditions.push_back(cond);
        }
        // The slot this transition is about to take, read before the push. If Idle's transitions
        // are declared first and third with an any-state one between, Idle lists 0 and 2 and the
        // any-state list holds 1, so declaration order becomes priority order.
        int index = static_cast<int>(c->m_transitions.size());
        if (fromAny)
            c->m_anyState.push_back(index);
        else
            c->m_states[static_cast<size_t>(t.from)].transitions.push_back(index);
        c->m_transitions.push_back(std::move(t));
    }
    return c;
}

// Exact, case-sensitive match by linear search; -1 when nothing matches.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace engine
