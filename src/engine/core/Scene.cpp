#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 5;
} // namespace

Scene::Scene() {
    FF_ASSERT(g_current == nullptr, "only one scene may exist at a time");
    g_current = this;
    Time::Reset();
    objects.reserve(1024);
    ordered.reserve(1024);
    live.reserve(1024);
    invokes.reserve(64);
}

Scene::~Scene() {
    tearingDown = true;
    SendApplicationQuit();
    // No frame pass or broadcast runs again: the run lists go whole, instead of each
    // component being taken out of them one by one (which is quadratic in their length).
    live.clear();
    ordered.clear();
    pending.clear();
    ++liveVersion;
    // Nor are the roots and children lists erased from one by one: the roots list goes at the
    // end, a parent's list once its children are gone, and the objects' memory stays until
    // the end so a hook that still reads such a list reads gone (not freed) objects.
    std::vector<GameObject*> rootsCopy = roots;
    for (GameObject* r : rootsCopy)
        DestroyNow(r);
    std::erase_if(roots, [](GameObject* r) { return r->destroyPending; });
    for (auto& e : coroutines)
        if (e.root) e.root.destroy();
    coroutines.clear();
    objects.clear();
    g_current = nullptr;
    StaticReset::ResetAll();
}

Scene* Scene::Current() {
    return g_current;
}

GameObject* Scene::NewObject(std::string name) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* obj = objects.back().get();
    obj->sceneIndex = objects.size() - 1;
    return obj;
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
    GameObject* obj = NewObject(std::move(name));
    if (parent) {
        obj->transform().SetParent(&parent->transform(), false);
    } else {
        AddRoot(obj);
        obj->UpdateActiveInHierarchy();
    }
    return obj;
}

GameObject* Scene::Instantiate(const Template& tpl, GameObject* parent) {
    return Instantiate(tpl, parent, false);
}

GameObject* Scene::Instantiate(const Template& tpl, GameObject* parent, bool worldSpace) {
    GameObject* obj = InstantiateInactive(tpl);
    if (parent) obj->transform().SetParent(&parent->transform(), worldSpace);
    if (tpl.ActiveOnCreate()) obj->SetActive(true);
    return obj;
}

GameObject* Scene::InstantiateInactive(const Template& tpl) {
    GameObject* obj = NewObject(tpl.Name());
    obj->m_activeSelf = false;
    AddRoot(obj);
    tpl.Build(*obj);
    return obj;
}

GameObject* Scene::Instantiate(const Template& tpl, Vec3 worldPos, GameObject* parent) {
    GameObject* obj = InstantiateInactive(tpl);
    obj->transform().SetPosition(worldPos);
    obj->transform().SetLocalEulerAngles({});
    if (parent) obj->transform().SetParent(&parent->transform(), true);
    if (tpl.ActiveOnCreate()) obj->SetActive(true);
    return obj;
}

void Scene::AddRoot(GameObject* obj) {
    if (obj->inRoots) return;
    obj->inRoots = true;
    roots.push_back(obj);
}

void Scene::RemoveRoot(GameObject* obj) {
    if (!obj->inRoots) return;
    obj->inRoots = false;
    // Mostly the newest root: an object made at the top and then given its parent.
    auto it = std::find(roots.rbegin(), roots.rend(), obj);
    if (it != roots.rend()) roots.erase(std::next(it).base());
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    for (const auto& o : objects)
        n += o ? 1 : 0;
    return n;
}

// ---- activation ----

void Scene::ActivateHooks(GameObject& obj) {
    obj.m_activeInHierarchy = true;
    obj.awakeDone = true;
    if (!WakeComponents(obj, false)) return;
    auto& kids = obj.transform().kids;
    for (size_t i = 0; i < kids.size(); ++i) {
        kids[i]->gameObject().UpdateActiveInHierarchy();
        if (!obj.m_activeInHierarchy) return;
    }
}

// Awake (once) and OnEnable for the components of an object that is active now; onlyNew
// skips those already awake, which are running already. Components added by these hooks run
// theirs as they are added. False when a hook switched the object off.
bool Scene::WakeComponents(GameObject& obj, bool onlyNew) {
    const size_t n = obj.components.size();
    for (size_t i = 0; i < n && i < obj.components.size(); ++i) {
        Component* c = obj.components[i].get();
        if (c->destroyPending || (onlyNew && c->awoken)) continue;
        if (!c->awoken) {
            c->awoken = true;
            c->Awake();
        }
        if (!obj.m_activeInHierarchy) return false; // deactivated by its own creation step
        if (c->m_enabled && !c->destroyPending) {
            Enliven(c);
            c->OnEnable();
        }
        if (!obj.m_activeInHierarchy) return false;
    }
    return true;
}

void Scene::DeactivateHooks(GameObject& obj) {
    obj.m_activeInHierarchy = false;
    liveStale = true;
    for (size_t i = 0; i < obj.components.size(); ++i) {
        Component* c = obj.components[i].get();
        if (c->awoken && c->m_enabled && !c->destroyPending) c->OnDisable();
        if (obj.m_activeInHierarchy) return; // re-activated by a handler
    }
    StopCoroutines(obj);
    auto& kids = obj.transform().kids;
    for (size_t i = 0; i < kids.size(); ++i)
        kids[i]->gameObject().UpdateActiveInHierarchy();
}

void Scene::BeginLoad() {
    loading = true;
}

void Scene::EndLoad() {
    loading = false;
    std::vector<GameObject*> rootsCopy = roots;
    for (GameObject* r : rootsCopy)
        SettleLoaded(*r);
}

// Runs the activation hooks that waited during the load. Objects that were already active
// before it may have gained components or children meanwhile, so the walk goes all the way
// down instead of stopping where the active flag did not change.
void Scene::SettleLoaded(GameObject& obj) {
    if (!obj.IsAlive() || obj.destroyPending) return;
    GameObject* p = obj.parent();
    const bool want = obj.m_activeSelf && (!p || p->m_activeInHierarchy);
    if (want != obj.m_activeInHierarchy) {
        obj.UpdateActiveInHierarchy(); // the hooks walk the children themselves
        return;
    }
    if (!want || !WakeComponents(obj, true)) return;
    auto& kids = obj.transform().kids;
    for (size_t i = 0; i < kids.size(); ++i) {
        SettleLoaded(kids[i]->gameObject());
        if (!obj.m_activeInHierarchy) return;
    }
}

// ---- component registry ----

// Execution order first, then registration order.
bool Scene::RunsBefore(const Component* a, const Component* b) {
    return std::pair(a->orderKey, a->seq) < std::pair(b->orderKey, b->seq);
}

void Scene::RegisterComponent(Component* c) {
    c->seq = nextSeq++;
    c->orderKey = c->ExecutionOrder();
    c->registeredInScene = true;
    pending.push_back(c);
}

void Scene::Enliven(Component* c) {
    if (c->destroyPending) return;
    if (!c->inLive) {
        c->inLive = true;
        live.insert(std::upper_bound(live.begin(), live.end(), c, RunsBefore), c);
        ++liveVersion;
    }
    if (!c->started) startsDue = true;
    c->OnBecameRunnable();
}

void Scene::SweepLive() {
    if (!liveStale) return;
    liveStale = false;
    const size_t before = live.size();
    std::erase_if(live, [](Component* c) {
        if (c->awoken && c->m_enabled && !c->destroyPending && c->owner->m_activeInHierarchy)
            return false;
        c->inLive = false;
        return true;
    });
    if (live.size() != before) ++liveVersion;
}

// Takes a component that is about to be freed out of every list that points at it. The lists
// are sorted by execution order, so this is a search, not a scan of every component.
void Scene::ForgetComponent(Component* c) {
    auto drop = [c](std::vector<Component*>& list) {
        auto it = std::lower_bound(list.begin(), list.end(), c, RunsBefore);
        if (it != list.end() && *it == c) {
            list.erase(it);
            return true;
        }
        return false;
    };
    if (c->inLive) {
        c->inLive = false;
        if (drop(live)) ++liveVersion;
    }
    drop(ordered);
    std::replace(pending.begin(), pending.end(), c, static_cast<Component*>(nullptr));
}

// Whether the frame passes call the component's updates now.
bool Scene::Updates(const Component* c) {
    return c->started && c->m_enabled && !c->destroyPending && c->owner->m_activeInHierarchy &&
           !c->owner->destroyPending;
}

// Visits the live list in order. A visit may bring components to life; the walk then finds
// its place again after the one just visited, so those later in the order are reached this
// pass, as they would be on a list of every component.
template <class F> void Scene::ForEachLive(F&& visit) {
    for (size_t i = 0; i < live.size();) {
        Component* c = live[i];
        const uint64_t version = liveVersion;
        visit(c);
        if (liveVersion == version)
            ++i;
        else
            i = static_cast<size_t>(std::upper_bound(live.begin(), live.end(), c, RunsBefore) -
                                    live.begin());
    }
}

void Scene::MergePending() {
    if (pending.empty()) return;
    // Destroyed components leave gaps in pending only; ordered loses them at once.
    for (Component* c : pending)
        if (c) ordered.insert(std::upper_bound(ordered.begin(), ordered.end(), c, RunsBefore), c);
    pending.clear();
}

void Scene::RunStarts() {
    // Starting can add components; keep going until everything due has started.
    for (int guard = 0; guard < 8; ++guard) {
        MergePending();
        if (!startsDue) break;
        startsDue = false;
        // Components added by these Start calls wait for the next pass.
        const uint64_t passSeq = nextSeq;
        ForEachLive([passSeq](Component* c) {
            if (c->started || !c->awoken || c->destroyPending || c->seq >= passSeq) return;
            if (!c->m_enabled || !c->owner->m_activeInHierarchy) return;
            c->started = true;
            c->Start();
        });
        if (pending.empty()) break;
    }
}

// ---- the frame ----

void Scene::Step(float dt, float realDt) {
    Time::BeginFrame(dt, realDt);
    RunStarts();

    fixedAccumulator += Time::deltaTime();
    const double fixedStep = Time::fixedDeltaTime();
    int steps = 0;
    while (fixedAccumulator >= fixedStep - 1e-9) {
        fixedAccumulator -= fixedStep;
        if (++steps > kMaxFixedStepsPerFrame) {
            fixedAccumulator = 0;
            break;
        }
        Time::SetFixedStep(true);
        ForEachLive([](Component* c) {
            if (Updates(c)) c->FixedUpdate();
        });
        for (SceneSystem* s : systems)
            s->OnFixedStep();
        Time::SetFixedStep(false);
    }

    ForEachLive([](Component* c) {
        if (Updates(c)) c->Update();
    });
    RunInvokes();
    RunCoroutines(false);
    ForEachLive([](Component* c) {
        if (Updates(c)) c->LateUpdate();
    });
    for (SceneSystem* s : systems)
        s->OnLateFrame();
    RunCoroutines(true);
    FlushDestroyed();
    SweepLive();
    CompactLists();
}

void Scene::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < ordered.size(); ++i)
        if (Component* c = ordered[i]; c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Scene::SendApplicationFocus(bool focused) {
    for (size_t i = 0; i < ordered.size(); ++i)
        if (Component* c = ordered[i]; c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void Scene::SendApplicationQuit() {
    MergePending();
    for (size_t i = 0; i < ordered.size(); ++i)
        if (Component* c = ordered[i]; c && c->isActiveAndEnabled()) c->OnApplicationQuit();
}

// ---- lookups ----

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects)
        if (o && o->activeInHierarchy() && !o->destroyPending && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects)
        if (o && o->activeInHierarchy() && !o->destroyPending && o->tag == tag) return o.get();
    return nullptr;
}

void Scene::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& o : objects)
        if (o && o->activeInHierarchy() && !o->destroyPending && o->tag == tag)
            out.push_back(o.get());
}

void Scene::AddSystem(SceneSystem* system) {
    systems.push_back(system);
}
void Scene::RemoveSystem(SceneSystem* system) {
    std::erase(systems, system);
}

// ---- coroutines ----

CoroutineId Scene::StartCoroutine(Component& owner, Coroutine routine) {
    Coroutine::Handle h = routine.Release();
    if (!h) return 0;
    CoroutineId id = nextCoroutineId++;
    // Reuse a finished entry before growing the list, so starting timed steps during a round
    // does not allocate once the list has reached its working size.
    size_t slot = coroutines.size();
    for (size_t i = 0; i < coroutines.size(); ++i) {
        const CoEntry& e = coroutines[i];
        if (e.dead && !e.running && !e.root) {
            slot = i;
            break;
        }
    }
    owner.hadCoroutine = true;
    CoEntry entry{&owner, Ref<Component>(&owner), h, id, false, false};
    if (slot == coroutines.size())
        coroutines.push_back(std::move(entry));
    else
        coroutines[slot] = std::move(entry);
    Drive(slot, false);
    return id;
}

void Scene::ReserveCoroutines(size_t count) {
    coroutinesKept += count;
    // Finished entries are the free slots a start reuses.
    for (size_t i = 0; i < count; ++i)
        coroutines.push_back(CoEntry{nullptr, Ref<Component>(), {}, 0, true, false});
}

namespace {
bool Ready(Coroutine::promise_type& p, bool endOfFrame) {
    switch (p.wait) {
    case WaitKind::None:
        return true;
    case WaitKind::NextFrame:
        return !endOfFrame && Time::frameCount() >= p.readyFrame;
    case WaitKind::Seconds:
        return !endOfFrame && Time::frameCount() >= p.readyFrame &&
               Time::timeAsDouble() >= p.resumeAt - 1e-9;
    case WaitKind::Realtime:
        return !endOfFrame && Time::frameCount() >= p.readyFrame &&
               Time::realtimeSinceStartup() >= p.resumeAt - 1e-9;
    case WaitKind::EndOfFrame:
        return endOfFrame;
    case WaitKind::Until:
        return !endOfFrame && Time::frameCount() >= p.readyFrame && p.until();
    case WaitKind::Child:
        return false;
    }
    return false;
}
} // namespace

void Scene::Drive(size_t index, bool endOfFrame) {
    for (;;) {
        CoEntry& e = coroutines[index]; // deque: stable while entries are appended
        if (e.dead || !e.ownerRef.alive()) {
            e.dead = true;
            if (e.root && !e.running) {
                e.root.destroy();
                e.root = {};
            }
            return;
        }
        Coroutine::Handle leaf = e.root;
        while (leaf.promise().wait == WaitKind::Child)
            leaf = leaf.promise().child;
        if (!Ready(leaf.promise(), endOfFrame)) return;
        leaf.promise().wait = WaitKind::None;
        leaf.promise().until = nullptr;
        e.running = true;
        leaf.resume();
        e.running = false;
        if (e.dead) {
            e.root.destroy();
            e.root = {};
            return;
        }
        if (leaf.done()) {
            if (leaf == e.root) {
                e.root.destroy();
                e.root = {};
                e.dead = true;
                return;
            }
            // The child is destroyed by the parent's awaiting expression when it resumes.
            Coroutine::Handle parent = leaf.promise().parent;
            parent.promise().child = {};
            parent.promise().wait = WaitKind::None;
            continue;
        }
        if (leaf.promise().wait == WaitKind::Child) continue; // start the new child now
        return;
    }
}

void Scene::RunCoroutines(bool endOfFrame) {
    // Those started during this pass have had their first run; they wait for the next pass
    // also when they took a finished entry further down the list.
    const CoroutineId firstNew = nextCoroutineId;
    const size_t n = coroutines.size();
    for (size_t i = 0; i < n; ++i)
        if (!coroutines[i].dead && coroutines[i].id < firstNew) Drive(i, endOfFrame);
}

// One stopped from inside its own run is freed by Drive when it hands control back.
template <class Match> void Scene::StopCoroutinesWhere(Match&& match) {
    for (auto& e : coroutines) {
        if (e.dead || !match(e)) continue;
        e.dead = true;
        if (!e.running && e.root) {
            e.root.destroy();
            e.root = {};
        }
    }
}

void Scene::StopCoroutine(CoroutineId id) {
    StopCoroutinesWhere([id](const CoEntry& e) { return e.id == id; });
}

void Scene::StopCoroutines(const Component& owner) {
    if (!owner.hadCoroutine) return;
    StopCoroutinesWhere([&owner](const CoEntry& e) { return e.owner == &owner; });
}

void Scene::StopCoroutines(const GameObject& obj) {
    StopCoroutinesWhere(
        [&obj](const CoEntry& e) { return e.ownerRef.alive() && &e.owner->gameObject() == &obj; });
}

// ---- delayed calls ----

void Scene::AddInvoke(Component& owner, const std::string* name, std::function<void()>* fn,
                      float delay, float repeat) {
    owner.hadInvoke = true;
    invokes.push_back(
        InvokeEntry{Ref<Component>(&owner), name, fn, Time::timeAsDouble() + delay, repeat, false});
}

void Scene::CancelInvokes(const Component& owner, const std::string* name) {
    if (!owner.hadInvoke) return;
    for (auto& e : invokes)
        if (e.owner.raw() == &owner && (!name || e.name == name)) e.dead = true;
}

bool Scene::IsInvoking(const Component& owner, const std::string* name) const {
    if (!owner.hadInvoke) return false;
    for (const auto& e : invokes)
        if (!e.dead && e.owner.raw() == &owner && (!name || e.name == name)) return true;
    return false;
}

void Scene::RunInvokes() {
    const size_t n = invokes.size();
    const double now = Time::timeAsDouble();
    for (size_t i = 0; i < n; ++i) {
        InvokeEntry& e = invokes[i];
        if (e.dead) continue;
        if (!e.owner.alive()) {
            e.dead = true;
            continue;
        }
        if (now < e.at - 1e-9) continue;
        std::function<void()>* fn = e.fn;
        if (e.repeat > 0)
            e.at += e.repeat;
        else
            e.dead = true;
        (*fn)(); // may append to invokes; e is not used after this
    }
}

// ---- destruction ----

void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->destroyPending || !obj->IsAlive()) return;
    if (tearingDown) return;
    destroyQueue.push_back(obj);
    // Mark the subtree so lookups skip it for the rest of the frame.
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyPending = true;
        for (Transform* k : g->transform().kids)
            stack.push_back(&k->gameObject());
    }
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyPending || tearingDown) return;
    destroyComponentQueue.push_back(c);
}

void Scene::FlushDestroyed() {
    while (!destroyQueue.empty() || !destroyComponentQueue.empty()) {
        auto comps = std::move(destroyComponentQueue);
        destroyComponentQueue.clear();
        for (Component* c : comps)
            if (c->IsAlive()) DestroyComponentNow(c);
        auto objs = std::move(destroyQueue);
        destroyQueue.clear();
        for (GameObject* o : objs)
            if (o->IsAlive()) DestroyNow(o);
    }
}

void Scene::DestroyComponentNow(Component* c) {
    GameObject& obj = *c->owner;
    if (c->awoken && c->m_enabled && obj.m_activeInHierarchy) c->OnDisable();
    c->destroyPending = true;
    if (c->awoken) c->OnDestroy();
    StopCoroutines(*c);
    CancelInvokes(*c, nullptr);
    ForgetComponent(c);
    c->MarkDead();
    obj.transform().TreeChanged();
    auto& comps = obj.components;
    comps.erase(std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }));
}

void Scene::DestroyNow(GameObject* obj) {
    obj->destroyPending = true;
    obj->transform().TreeChanged();
    if (obj->m_activeInHierarchy) {
        // Disable hooks run while the object still looks active to its own components.
        for (auto& c : obj->components)
            if (c->awoken && c->m_enabled && !c->destroyPending) c->OnDisable();
        obj->m_activeInHierarchy = false;
    }
    std::vector<Transform*> kids = obj->transform().kids;
    for (Transform* k : kids)
        DestroyNow(&k->gameObject());
    if (tearingDown)
        std::erase_if(obj->transform().kids, [](Transform* k) { return k->parent() == nullptr; });
    for (auto& c : obj->components) {
        c->destroyPending = true;
        if (c->awoken) c->OnDestroy();
    }
    for (auto& c : obj->components) {
        StopCoroutines(*c);
        CancelInvokes(*c, nullptr);
        ForgetComponent(c.get());
        c->MarkDead();
    }
    for (SceneSystem* s : systems)
        s->OnObjectDestroyed(*obj);
    // Only objects without a parent are roots; looking for the others costs a scan each.
    const bool root = obj->transform().parent() == nullptr;
    obj->transform().DetachFromParent(tearingDown);
    if (root && !tearingDown) RemoveRoot(obj);
    obj->MarkDead();
    size_t idx = obj->sceneIndex;
    if (!tearingDown && idx < objects.size() && objects[idx].get() == obj) {
        objects[idx].reset();
        ++freeSlots;
    }
}

void Scene::CompactLists() {
    if (freeSlots > 64 && freeSlots * 4 > objects.size()) {
        std::erase(objects, nullptr);
        for (size_t i = 0; i < objects.size(); ++i)
            objects[i]->sceneIndex = i;
        freeSlots = 0;
    }
    // Finished entries are reused by later starts; only a list past its kept size that is
    // mostly finished entries is worth shrinking (and counting, every frame).
    if (coroutines.size() > std::max<size_t>(64, coroutinesKept)) {
        size_t dead = 0;
        for (auto& e : coroutines)
            dead += e.dead && !e.running;
        const size_t running = coroutines.size() - dead;
        if (dead * 4 > coroutines.size() * 3) {
            size_t spare = coroutinesKept > running ? coroutinesKept - running : 0;
            std::erase_if(coroutines, [&spare](const CoEntry& e) {
                if (!e.dead || e.running) return false;
                if (spare == 0) return true;
                --spare; // the reserved room stays
                return false;
            });
        }
    }
    if (invokes.size() > 32) std::erase_if(invokes, [](const InvokeEntry& e) { return e.dead; });
}

// ---- shorthands ----

GameObject* Instantiate(const Template& tpl, GameObject* parent) {
    return Scene::Current()->Instantiate(tpl, parent);
}
GameObject* Instantiate(const Template& tpl, Vec3 worldPos, GameObject* parent) {
    return Scene::Current()->Instantiate(tpl, worldPos, parent);
}
void Destroy(GameObject* obj) {
    Scene::Current()->Destroy(obj);
}
void Destroy(Component* c) {
    Scene::Current()->Destroy(c);
}

} // namespace engine
