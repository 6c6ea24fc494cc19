#pragma once
// The one scene: owns every game object and drives the component lifecycle.
//
// Order of one frame (Step):
//   1. Time advances (scaled by the time scale).
//   2. Start for every enabled component on an active object that has not started yet
//      (components added during the frame start at the next frame).
//   3. Fixed steps at 0.02 s of game time: FixedUpdate on started components, then each
//      scene system's fixed step (physics contacts), as many steps as the accumulated time
//      allows (at most 5 per frame).
//   4. Update, in execution order (type order number, then registration order).
//   5. Delayed calls that are due (Invoke / InvokeRepeating).
//   6. Coroutines waiting for the next frame, for seconds or for a condition.
//   7. LateUpdate, in execution order; then each scene system's late step.
//   8. Coroutines waiting for the end of the frame.
//   9. Deferred destruction: objects and components destroyed during the frame get
//      OnDisable (if enabled and active) and OnDestroy (if they were awake), then are freed;
//      every Ref to them turns dead here.
//
// Activation: when an object becomes active in the hierarchy for the first time, each of its
// components runs Awake, then OnEnable if enabled, object by object down the tree.
// Deactivation runs OnDisable and stops the object's coroutines.
// While loading (BeginLoad .. EndLoad) activation hooks wait; EndLoad runs them in
// creation order, so every creation step can find objects created after it.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"

namespace engine {

// A scene-wide service stepped by the scene (physics, drawing, particles).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void OnFixedStep() {}
    virtual void OnLateFrame() {}
    virtual void OnObjectDestroyed(GameObject&) {}
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();

    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& tpl, Vec3 worldPos, GameObject* parent = nullptr);
    // Creates under the parent keeping the template's local placement (worldSpace false) or
    // its placement taken as world placement (worldSpace true).
    GameObject* Instantiate(const Template& tpl, GameObject* parent, bool worldSpace);
    // Builds the tree and leaves it switched off, whatever the template says; its creation
    // steps run when it is first switched on.
    GameObject* InstantiateInactive(const Template& tpl);

    void Destroy(GameObject* obj);
    void Destroy(Component* c);

    void BeginLoad();
    void EndLoad();
    bool IsLoading() const { return loading; }
    // True while the scene is being destroyed: registries that go with it need not take
    // their members out one by one.
    bool IsTearingDown() const { return tearingDown; }

    // One frame with the given unscaled delta and real elapsed time.
    void Step(float dt, float realDt);
    void Step(float dt) { Step(dt, dt); }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    GameObject* Find(std::string_view name) const; // active objects only
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects)
            if (o && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& o : objects)
            if (o && (includeInactive || o->activeInHierarchy())) o->GetComponents<T>(out);
    }

    // The scene's place in the build's scene list (the game has one scene, 0; the ad bridge
    // asks for its periodic ads only there).
    int buildIndex = 0;

    // The scene's typed context: where its systems register and find each other
    // (see SceneContext.h). It lives as long as the scene, past the last object.
    SceneContext& Context() { return context; }

    void AddSystem(SceneSystem* system);
    void RemoveSystem(SceneSystem* system);

    size_t ObjectCount() const;
    // Components the frame passes walk (for tests and benchmarks): those running, plus any
    // that stopped during the current frame.
    size_t LiveCount() const { return live.size(); }
    const std::vector<GameObject*>& Roots() const { return roots; }

    // Coroutine and invoke plumbing used by Component.
    CoroutineId StartCoroutine(Component& owner, Coroutine routine);
    // Adds room for `count` more coroutines running at once, kept for the scene's life, so a
    // burst of timed steps a pool knows it may start does not grow the list.
    void ReserveCoroutines(size_t count);
    void StopCoroutine(CoroutineId id);
    void StopCoroutines(const Component& owner);
    void StopCoroutines(const GameObject& owner);
    void AddInvoke(Component& owner, const std::string* name, std::function<void()>* fn,
                   float delay, float repeat);
    void CancelInvokes(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string* name) const;

private:
    friend class GameObject;
    friend class Component;

    struct CoEntry {
        Component* owner;
        Ref<Component> ownerRef;
        Coroutine::Handle root;
        CoroutineId id;
        bool dead;
        bool running;
    };
    struct InvokeEntry {
        Ref<Component> owner;
        const std::string* name;
        std::function<void()>* fn;
        double at;
        float repeat;
        bool dead;
    };

    void RegisterComponent(Component* c);
    // The component may now be awake, enabled and on an active object: the frame passes must
    // reach it. Leaving that state is picked up by SweepLive at the end of the frame.
    void Enliven(Component* c);
    void SweepLive();
    static bool RunsBefore(const Component* a, const Component* b);
    static bool Updates(const Component* c);
    void ForgetComponent(Component* c);
    template <class F> void ForEachLive(F&& visit);
    void MergePending();
    void RunStarts();
    void ActivateHooks(GameObject& obj);
    bool WakeComponents(GameObject& obj, bool onlyNew);
    void DeactivateHooks(GameObject& obj);
    void SettleLoaded(GameObject& obj);
    void RunCoroutines(bool endOfFrame);
    template <class Match> void StopCoroutinesWhere(Match&& match);
    void Drive(size_t index, bool endOfFrame);
    void RunInvokes();
    void FlushDestroyed();
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void AddRoot(GameObject* obj);
    void RemoveRoot(GameObject* obj);
    GameObject* NewObject(std::string name);
    void CompactLists();

    SceneContext context; // first member: outlives every object torn down below
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    std::vector<Component*> ordered;
    std::vector<Component*> pending;
    // The components that may run this frame, in execution order: a superset of those awake,
    // enabled and on an active object. The frame passes walk this list instead of every
    // component, so hidden objects (kits and pools left behind) cost nothing per frame.
    std::vector<Component*> live;
    uint64_t liveVersion = 0; // bumped when live changes, so a walk can find its place again
    bool liveStale = false;   // something left the running state since the last sweep
    bool startsDue = false;   // a component not yet started came to life since the last walk
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> destroyComponentQueue;
    std::deque<CoEntry> coroutines;
    size_t coroutinesKept = 0; // entries the list keeps when it shrinks
    std::vector<InvokeEntry> invokes;
    std::vector<SceneSystem*> systems;
    uint64_t nextSeq = 1;
    CoroutineId nextCoroutineId = 1;
    double fixedAccumulator = 0;
    bool loading = false;
    bool tearingDown = false;
    size_t freeSlots = 0;
};

// Shorthands for the current scene.
GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& tpl, Vec3 worldPos, GameObject* parent = nullptr);
void Destroy(GameObject* obj);
void Destroy(Component* c);

} // namespace engine
