/*
 * Plays the states of an AnimatorController on an object tree. Each step advances the time in the
 * current state, delivers the clip events passed on the way, looks for a transition, and then
 * either enters the new state or writes the curve values through property setters. Event handlers
 * and setters can call back into the same animator, so stateSerial, the bound controller and the
 * enabled flag are compared after each delivery to stop work on a state that has been left.
 * EnsureController must have run before params, current or the binding cache are used; the
 * read-only queries fall back on the controller's defaults instead.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// Points into the clip's event list while Dispatch runs and is null outside it. All animators
// share it, so it is only meaningful inside a handler.
const AnimationClip::AnimationEvent* g_currentEvent = nullptr;

// Nested deliveries (a handler that drives another animator) restore the outer event.
class CurrentEventScope {
public:
    explicit CurrentEventScope(const AnimationClip::AnimationEvent* e) : prev(g_currentEvent) {
        g_currentEvent = e;
    }
    ~CurrentEventScope() { g_currentEvent = prev; }
    CurrentEventScope(const CurrentEventScope&) = delete;
    CurrentEventScope& operator=(const CurrentEventScope&) = delete;

private:
    const AnimationClip::AnimationEvent* prev;
};

// Walks child names from the root. An empty path gives the root itself, empty parts are skipped so
// "a//b" equals "a/b", and the first name not found ends the walk with nullptr.
GameObject* FindPath(GameObject& root, std::string_view path) {
    Transform* t = &root.transform();
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) t = t->Find(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t ? &t->gameObject() : nullptr;
}

const char* TypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Float:
        return "float";
    case ParameterType::Int:
        return "int";
    case ParameterType::Bool:
        return "bool";
    case ParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// A single huge step (a hitch, a debugger pause) fires at most this many loops of events.
constexpr double kMaxLoopsPerStep = 16;

} // namespace

const AnimationClip::AnimationEvent* Animator::CurrentEvent() {
    return g_currentEvent;
}

// Compares the assigned controller with the one last bound, so a swap is noticed on the next use.
// Binding drops the cached targets and the remembered clip warnings, then starts the default state
// with default parameters. Returns false when there is no controller.
bool Animator::EnsureController() {
    if (controller == bound) return bound != nullptr;
    bound = controller;
    bindingCache.clear();
    warnedItems.clear();
    current = -1;
    if (!bound) return false;
    // One binding slot per distinct clip up front, so playing never grows the cache.
    for (const AnimatorController::State& s : bound->states()) {
        if (!s.clip) continue;
        bool seen = false;
        for (const ClipBindings& cb : bindingCache)
            seen = seen || cb.clip == s.clip.get();
        if (!seen) bindingCache.push_back({s.clip.get(), false, {}});
    }
    // The cache must be filled before this, since entering the default state applies its pose and
    // looks up a slot at once.
    ResetToDefault();
    return true;
}

void Animator::ResetToDefault() {
    const auto& defs = bound->parameters();
    params.resize(defs.size());
    for (size_t i = 0; i < defs.size(); ++i)
        params[i] = ParamValue{defs[i].defaultFloat, defs[i].defaultInt, defs[i].defaultBool};
    if (bound->defaultState() >= 0)
        EnterState(bound->defaultState(), 0);
    else
        current = -1;
}

void Animator::OnEnable() {
    if (!controller) return;
    if (controller != bound) {
        EnsureController(); // binds fresh and starts the default state
        return;
    }
    // Child objects may have changed while this one was disabled, so targets are looked up again
    // when each clip is next posed. Parameters go back to their defaults too, unless
    // keepStateOnDisable holds on to them and to the state time.
    Rebind();
    if (!keepStateOnDisable)
        ResetToDefault();
    else
        ApplyPose();
}

void Animator::Rebind() {
    for (ClipBindings& cb : bindingCache)
        cb.resolved = false;
}

void Animator::Update() {
    Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Moves playback by one step and takes at most one transition. Events go first, so those passed in
// this step still fire when the step also ends the state.
void Animator::Advance(float deltaSeconds) {
    if (!EnsureController() || current < 0) return;
    const AnimatorController::State& st = bound->states()[static_cast<size_t>(current)];
    double d = static_cast<double>(deltaSeconds) * speed * st.speed;
    if (!std::isfinite(d)) d = 0;
    double prev = stateTime;
    // The first step after entering a state includes its starting time, so an event at 0 fires
    // even with a zero delta. Later steps leave the start out, or an event on the boundary would
    // fire twice.
    bool inclusive = startPending;
    startPending = false;
    stateTime = std::max(0.0, prev + d);

    // Playing backwards moves the pose but fires no events.
    unsigned serial = stateSerial;
    if (st.clip && stateTime >= prev && !FireEvents(*st.clip, prev, stateTime, inclusive)) return;
    // Stops when the state was re-entered or replaced, the controller swapped or the animator
    // disabled; going on would test transitions or write a pose for the wrong state.
    if (serial != stateSerial || controller != bound || !isActiveAndEnabled()) return;

    int t = FindTransition(prev, stateTime, inclusive);
    if (t >= 0) {
        const AnimatorController::Transition& tr = bound->transitions()[static_cast<size_t>(t)];
        // Triggers are cleared before the new state is entered, so one set by a property setter
        // during the new pose is kept. The new state starts at 0; time left over from this step is
        // dropped.
        ConsumeTriggers(tr);
        EnterState(tr.to, 0);
        return;
    }
    ApplyPose();
}

// Starts a state and shows its pose at once rather than at the next update. The serial grows even
// when the same state is entered again, which is how a running step notices a restart from inside
// a handler.
void Animator::EnterState(int state, double timeInState) {
    current = state;
    stateTime = timeInState;
    startPending = true;
    ++stateSerial;
    ApplyPose();
}

double Animator::StateLength(int state) const {
    const auto& clip = bound->states()[static_cast<size_t>(state)].clip;
    return clip ? clip->length() : 0.0;
}

// Clips are matched by address. The clip must belong to the bound controller, whose clips all got
// a slot in EnsureController.
Animator::ClipBindings& Animator::BindingsFor(const AnimationClip& clip) {
    for (ClipBindings& cb : bindingCache)
        if (cb.clip == &clip) return cb;
    FF_ASSERT(false, "a clip of the bound controller has no binding slot");
    return bindingCache.front();
}

// Pairs each track with its target object and setter. A track lacking either is logged and left
// out while the others still play, so a binding stores its track index rather than relying on its
// position.
void Animator::Resolve(ClipBindings& cb) {
    cb.bindings.clear();
    const auto& tracks = cb.clip->tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const AnimationClip::PropertyTrack& tr = tracks[i];
        GameObject* target = FindPath(gameObject(), tr.path);
        const AnimationProperties::Setter* setter = AnimationProperties::Find(tr.property);
        if (target && setter) {
            cb.bindings.push_back({Ref<GameObject>(target), setter, static_cast<int>(i)});
            continue;
        }
        // Keyed by clip and track so re-enabling a pooled object does not repeat it.
        std::pair<const AnimationClip*, size_t> key{cb.clip, ~i};
        if (std::find(warnedItems.begin(), warnedItems.end(), key) != warnedItems.end()) continue;
        warnedItems.push_back(key);
        if (!target)
            Log::Warning("Animator on '" + gameObject().name + "': clip '" + cb.clip->name() +
                         "' animates missing object '" + tr.path + "'");
        else
            Log::Warning("Animator on '" + gameObject().name + "': clip '" + cb.clip->name() +
                         "' animates unknown property '" + tr.property + "'");
    }
    cb.resolved = true;
}

// Writes the curve values at the current time. A state without a clip leaves the objects as they
// are.
void Animator::ApplyPose() {
    if (current < 0) return;
    const AnimationClip* clip = bound->states()[static_cast<size_t>(current)].clip.get();
    if (!clip) return;
    ClipBindings& cb = BindingsFor(*clip);
    if (!cb.resolved) Resolve(cb);
    float t = clip->LocalTime(stateTime);
    const auto& tracks = clip->tracks();
    // By index: a setter may switch objects on and so re-enter this animator.
    for (size_t i = 0; i < cb.bindings.size(); ++i) {
        // Copied because a setter that re-enters may cause the bindings to be rebuilt during this
        // call. A target whose reference has become null is skipped.
        const Binding b = cb.bindings[i];
        if (GameObject* g = b.target.get())
            (*b.setter)(*g, tracks[static_cast<size_t>(b.track)].curve.Evaluate(t));
    }
}

// Delivers the events between two state times in order. Returns false as soon as a handler has
// changed the state or controller or disabled the animator, and the caller must then stop.
bool Animator::FireEvents(const AnimationClip& clip, double from, double to, bool inclusive) {
    const auto& events = clip.events();
    if (events.empty()) return true;
    const double len = clip.length();
    const unsigned serial = stateSerial;
    auto deliver = [&](size_t i) {
        Dispatch(clip, i);
        return serial == stateSerial && controller == bound && isActiveAndEnabled();
    };

    if (!clip.loop() || len <= 0) {
        // Times past the end are held at the length, so a finished clip gives an empty range and
        // its last event does not repeat.
        double a = std::min(from, len), b = std::min(to, len);
        if (!inclusive && a >= b) return true; // holding the last frame
        for (size_t i = 0; i < events.size(); ++i) {
            double t = events[i].time;
            if ((inclusive ? t >= a : t > a) && t <= b && !deliver(i)) return false;
        }
        return true;
    }

    // Looping events are tested in unwrapped time, once for each loop touched. With length 2 and
    // an event at 0.5, a step from 1.8 to 2.6 covers loops 0 and 1; 0.5 is too early, while 2.5
    // fires. After a huge step the oldest loops are skipped.
    double k1 = std::floor(to / len);
    double k0 = std::max(std::floor(from / len), k1 - kMaxLoopsPerStep);
    for (double k = k0; k <= k1; ++k) {
        double base = k * len;
        for (size_t i = 0; i < events.size(); ++i) {
            double t = base + events[i].time;
            if ((inclusive ? t >= from : t > from) && t <= to && !deliver(i)) return false;
        }
    }
    return true;
}

// Offers the event to every other component on the object without stopping at the first that
// handles it. An event nobody handles is logged once per clip and event.
bool Animator::Dispatch(const AnimationClip& clip, size_t index) {
    const AnimationClip::AnimationEvent& e = clip.events()[index];
    CurrentEventScope scope(&e);
    bool handled = false;
    // By index: a receiver may add components while we walk them.
    const auto& components = gameObject().Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c != this && c->SendMessage(e.functionName, e.stringParameter)) handled = true;
    }
    if (!handled) {
        // Resolve stores the complement of a track index in the same list, so event 0 and track 0
        // of one clip are remembered separately.
        std::pair<const AnimationClip*, size_t> key{&clip, index};
        if (std::find(warnedItems.begin(), warnedItems.end(), key) == warnedItems.end()) {
            warnedItems.push_back(key);
            Log::Warning("AnimationEvent '" + e.functionName + "' on '" + gameObject().name +
                         "' has no receiver!");
        }
    }
    return handled;
}

// Returns the index of the first transition that may be taken, or -1. Transitions from any state
// are tried before the state's own, each in list order, so order decides when several are ready.
int Animator::FindTransition(double prevTime, double curTime, bool inclusive) const {
    const AnimatorController::State& st = bound->states()[static_cast<size_t>(current)];
    const double len = StateLength(current);
    const bool looping = st.clip && st.clip->loop();
    // Both times are counted in clip lengths and are not wrapped, so 3 seconds of a 2 second clip
    // is 1.5. A state without length counts as finished.
    const double np = len > 0 ? prevTime / len : 1.0;
    const double nc = len > 0 ? curTime / len : 1.0;

    auto exitReached = [&](const AnimatorController::Transition& t) {
        if (!t.hasExitTime || len <= 0) return true;
        if (looping && t.exitTime < 1) {
            // Once per loop, when the fraction passes the exit time.
            double p = t.exitTime + std::max(0.0, std::ceil(np - t.exitTime));
            if (!inclusive && p <= np) p += 1;
            return p <= nc;
        }
        return nc >= t.exitTime;
    };
    auto takes = [&](int index, bool fromAny) {
        const AnimatorController::Transition& t = bound->transitions()[static_cast<size_t>(index)];
        if (fromAny && t.to == current && !t.canTransitionToSelf) return false;
        return exitReached(t) && ConditionsHold(t);
    };
    for (int i : bound->anyStateTransitions())
        if (takes(i, true)) return i;
    for (int i : st.transitions)
        if (takes(i, false)) return i;
    return -1;
}

// All conditions must hold, and an empty list holds. A condition with a negative parameter index
// fails, which blocks its transition.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const AnimatorController::Condition& c : t.conditions) {
        if (c.parameter < 0) return false;
        const ParamValue& v = params[static_cast<size_t>(c.parameter)];
        bool isInt =
            bound->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Int;
        double x = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If:
            ok = v.b;
            break;
        case ConditionMode::IfNot:
            ok = !v.b;
            break;
        case ConditionMode::Greater:
            ok = x > c.threshold;
            break;
        case ConditionMode::Less:
            ok = x < c.threshold;
            break;
        case ConditionMode::Equals:
            // The threshold is cut to a whole number first, so 2.7 compares as 2.
            ok = v.i == static_cast<int>(c.threshold);
            break;
        case ConditionMode::NotEqual:
            ok = v.i != static_cast<int>(c.threshold);
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Runs only for a transition being taken, so a trigger stays set until a transition that names it
// is used or ResetTrigger clears it.
void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    for (const AnimatorController::Condition& c : t.conditions)
        if (c.parameter >= 0 &&
            bound->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
            params[static_cast<size_t>(c.parameter)].b = false;
}

// Enters a state by name, restarting it if it is already playing; parameters are kept. Bad
// requests are logged once and leave playback as it was.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!EnsureController()) {
        if (ShouldWarn("#controller"))
            Log::Warning("Animator on '" + gameObject().name + "' has no controller to play '" +
                         std::string(stateName) + "'");
        return;
    }
    if (layer != -1 && layer != 0) {
        if (ShouldWarn("#layer"))
            Log::Warning("Animator on '" + gameObject().name + "': layer " + std::to_string(layer) +
                         " does not exist");
        return;
    }
    int s = bound->FindState(stateName);
    if (s < 0) {
        if (ShouldWarn(stateName))
            Log::Warning("Animator on '" + gameObject().name + "': state '" +
                         std::string(stateName) + "' could not be found");
        return;
    }
    if (!std::isfinite(normalizedTime) || normalizedTime < 0) normalizedTime = 0;
    // The start is a fraction of the clip: 0.5 of a 2 second clip begins at 1 second, and events
    // before that point do not fire. Values above 1 are allowed and are wrapped or held when the
    // pose is read.
    EnterState(s, static_cast<double>(normalizedTime) * StateLength(s));
}

bool Animator::HasState(std::string_view stateName) const {
    return controller && controller->FindState(stateName) >= 0;
}

// Remembers each key so a call repeated every frame logs once. States and parameters share the
// list, and it is not cleared when the controller changes.
bool Animator::ShouldWarn(std::string_view key) const {
    for (const std::string& w : warned)
        if (w == key) return false;
    warned.emplace_back(key);
    return true;
}

// Looks in the assigned controller, not the bound one, so getters work before binding. A missing
// name or a wrong type gives -1; setters then do nothing and getters return false or zero.
int Animator::Param(std::string_view name, ParameterType type) const {
    int i = controller ? controller->FindParameter(name) : -1;
    if (i < 0) {
        if (ShouldWarn(name))
            Log::Warning("Animator on '" + gameObject().name + "': parameter '" +
                         std::string(name) + "' does not exist");
        return -1;
    }
    ParameterType actual = controller->parameters()[static_cast<size_t>(i)].type;
    if (actual != type) {
        if (ShouldWarn(name))
            Log::Warning("Animator on '" + gameObject().name + "': parameter '" +
                         std::string(name) + "' is a " + TypeName(actual) + ", not a " +
                         TypeName(type));
        return -1;
    }
    return i;
}

// Until the assigned controller is bound, params does not match its indices, so its default is
// read instead.
Animator::ParamValue Animator::Value(int index) const {
    if (controller == bound) return params[static_cast<size_t>(index)];
    const AnimatorController::Parameter& p = controller->parameters()[static_cast<size_t>(index)];
    return ParamValue{p.defaultFloat, p.defaultInt, p.defaultBool};
}

void Animator::SetBool(std::string_view name, bool value) {
    // Binding comes first so that params has the new controller's size and a later bind does not
    // reset the value just written. The other setters depend on the same order.
    EnsureController();
    if (int i = Param(name, ParameterType::Bool); i >= 0) params[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, ParameterType::Bool);
    return i >= 0 && Value(i).b;
}

void Animator::SetFloat(std::string_view name, float value) {
    EnsureController();
    if (int i = Param(name, ParameterType::Float); i >= 0) params[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, ParameterType::Float);
    return i >= 0 ? Value(i).f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    EnsureController();
    if (int i = Param(name, ParameterType::Int); i >= 0) params[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, ParameterType::Int);
    return i >= 0 ? Value(i).i : 0;
}

void Animator::SetTrigger(std::string_view name) {
    EnsureController();
    if (int i = Param(name, ParameterType::Trigger); i >= 0)
        params[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    EnsureController();
    if (int i = Param(name, ParameterType::Trigger); i >= 0)
        params[static_cast<size_t>(i)].b = false;
}

// Before binding this reports the default state at time 0, without starting it. With no controller
// or no state the info keeps its initial values.
Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    StateInfo info;
    if (!controller) return info;
    int s = controller == bound ? current : controller->defaultState();
    double t = controller == bound ? stateTime : 0.0;
    if (s < 0) return info;
    const AnimatorController::State& st = controller->states()[static_cast<size_t>(s)];
    info.name = st.name;
    info.speed = st.speed;
    if (st.clip) {
        info.length = st.clip->length();
        info.loop = st.clip->loop();
    }
    // A state with nothing to play is complete as soon as it starts.
    info.normalizedTime = info.length > 0 ? static_cast<float>(t / info.length) : 1.0f;
    return info;
}

// A transition replaces the state within a single step, with no blending period to report.
bool Animator::IsInTransition(int /*layer*/) const {
    return false;
}

} // namespace engine
