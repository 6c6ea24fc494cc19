#pragma once
// A behaviour attached to a game object. The scene calls the lifecycle hooks in the order
// documented in Scene.h; components never call them on each other.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
struct Collision2D;
class Collider2D;

using CoroutineId = uint64_t;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Relative order of different component types in every pass (lower first); then the
    // order in which the components were added.
    virtual int ExecutionOrder() const { return 0; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts, computed by the physics layer in the fixed step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // Coroutines run until done, until stopped, or until the object is deactivated or the
    // component destroyed. The body runs at once up to its first wait.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Delayed calls by name. Names are bound with RegisterInvokable, usually in the
    // constructor; an unknown name logs a warning and does nothing.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;
    // Runs a bound method now (used by animation events and designer-wired actions).
    bool SendMessage(std::string_view method);
    // Runs a bound method that takes one text argument (animation events with a string).
    bool SendMessage(std::string_view method, std::string_view arg);
    bool HasInvokable(std::string_view method) const;
    // Bound without an argument: SendMessage(method) runs it.
    bool HasPlainInvokable(std::string_view method) const;

    template <class T> T* GetComponent() const;

protected:
    // Each time the component starts running (awake, enabled, on an active object), just
    // before OnEnable. For registries that must reach only running components: unlike
    // OnEnable, no override further down has to remember to call the base.
    virtual void OnBecameRunnable() {}

    void RegisterInvokable(std::string name, std::function<void()> fn);
    void RegisterInvokable(std::string name, std::function<void(std::string_view)> fn);

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    bool m_enabled = true;
    bool awoken = false;
    bool started = false;
    bool destroyPending = false;
    bool registeredInScene = false;
    bool inLive = false; // in the scene's list of components the frame passes visit
    // Set by the first coroutine or delayed call: most components have neither, and their
    // destruction then skips the scan of the scene's lists.
    bool hadCoroutine = false;
    bool hadInvoke = false;
    int orderKey = 0; // ExecutionOrder(), read once at registration
    uint64_t seq = 0;
    std::unordered_map<std::string, std::function<void()>> invokables;
    std::unordered_map<std::string, std::function<void(std::string_view)>> textMessages;
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
} // namespace engine
