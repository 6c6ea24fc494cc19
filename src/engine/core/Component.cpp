/*
 * Implements the parts of a component that work through its owner and scene. Coroutines and
 * delayed calls are passed on to the scene, while the component keeps its own flags and two tables
 * of named functions, one for calls without an argument and one for calls with text. Whatever
 * reaches the scene needs an owner, so attach the component to a game object before using it.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner->transform();
}
Scene& Component::scene() const {
    return owner->scene();
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && owner && owner->activeInHierarchy() && !destroyPending;
}

// The flag changes before the hooks run, so they see the new state, and setting the same value
// again from inside one returns at once. On an inactive object just the flag changes and no hook
// runs.
void Component::SetEnabled(bool on) {
    if (on == m_enabled) return;
    m_enabled = on;
    if (!owner || !owner->activeInHierarchy() || destroyPending) return;
    if (on) {
        if (awoken) scene().Enliven(this);
        OnEnable();
    } else {
        scene().liveStale = true;
        OnDisable();
    }
}

// On an inactive object the routine is destroyed unstarted: its body has not run at all, because a
// coroutine starts suspended. The returned 0 then stands for no coroutine.
CoroutineId Component::StartCoroutine(Coroutine routine) {
    if (!owner->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner->name +
                     "' is inactive!");
        return 0;
    }
    return scene().StartCoroutine(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineId id) {
    scene().StopCoroutine(id);
}
void Component::StopAllCoroutines() {
    scene().StopCoroutines(*this);
}

void Component::RegisterInvokable(std::string name, std::function<void()> fn) {
    invokables[std::move(name)] = std::move(fn);
}

void Component::RegisterInvokable(std::string name, std::function<void(std::string_view)> fn) {
    textMessages[std::move(name)] = std::move(fn);
}

bool Component::HasPlainInvokable(std::string_view method) const {
    for (auto& [name, fn] : invokables)
        if (name == method) return true;
    return false;
}

// Looks in both tables, so true does not mean that SendMessage(method) will find the name: one
// bound with a text argument needs the overload that passes it.
bool Component::HasInvokable(std::string_view method) const {
    for (auto& [name, fn] : invokables)
        if (name == method) return true;
    for (auto& [name, fn] : textMessages)
        if (name == method) return true;
    return false;
}

// The text table is tried first; a name bound without an argument still runs, and `arg` is
// dropped.
bool Component::SendMessage(std::string_view method, std::string_view arg) {
    for (auto& [name, fn] : textMessages) {
        if (name == method) {
            fn(arg);
            return true;
        }
    }
    return SendMessage(method);
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    InvokeRepeating(method, delaySeconds, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatRate) {
    for (auto& [name, fn] : invokables) {
        if (name == method) {
            // The key's address identifies the call, and CancelInvoke and IsInvoking pass the same
            // one. Growing an unordered_map does not move its elements, so later registrations
            // keep these pointers valid.
            scene().AddInvoke(*this, &name, &fn, delaySeconds, repeatRate);
            return;
        }
    }
    Log::Warning("Trying to Invoke method: " + std::string(method) + " couldn't be called.");
}

void Component::CancelInvoke() {
    scene().CancelInvokes(*this, nullptr);
}

void Component::CancelInvoke(std::string_view method) {
    for (auto& [name, fn] : invokables)
        if (name == method) scene().CancelInvokes(*this, &name);
}

bool Component::IsInvoking() const {
    return owner && scene().IsInvoking(*this, nullptr);
}

bool Component::IsInvoking(std::string_view method) const {
    for (auto& [name, fn] : invokables)
        if (name == method) return scene().IsInvoking(*this, &name);
    return false;
}

bool Component::SendMessage(std::string_view method) {
    for (auto& [name, fn] : invokables) {
        if (name == method) {
            fn();
            return true;
        }
    }
    return false;
}

} // namespace engine
