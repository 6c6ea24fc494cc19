#pragma once
// How systems meet: the scene's typed context.
//
// The game's managers and screens (the HUD, the panel manager, the kit manager, the fish tank,
// ...) each claim one entry of the current scene's context when they wake up, and every
// `X::instance()` is a lookup there. An entry holds a weak handle, so it turns empty when its
// object is destroyed, and the whole context is gone with its scene: a fresh scene starts with
// nothing registered, without any static reset to keep in step.
//
// One rule for a second instance, everywhere: the first live claimant wins. A second one is
// refused with the error "Singleton Instance trying to be set multiple times" and stays an
// ordinary object (it is not found by the lookup). Once the first is destroyed its entry is
// free again and a new claim succeeds.
//
// Plugging a system in:
//   class KitManager : public engine::Component, public engine::SceneSingleton<KitManager> {
//       void Awake() override { ClaimInstance(); ... }
//   };
//   KitManager::instance()   // the scene's KitManager, or nullptr
//
// Calling across folders without a circle of includes: the calling folder owns a small
// interface, the implementer registers under it as well:
//   // game/core/ITutorial.h (the caller's folder)
//   struct ITutorial { virtual bool ShowScreenIfNecessary(const std::string& key) = 0; ... };
//   // game/tutorial/FTUEManager.cpp (the implementer)
//   void FTUEManager::Awake() { ClaimInstance(); engine::ClaimSceneInstance<ITutorial>(this,
//   *this); }
//   // the caller
//   if (auto* t = engine::SceneInstance<ITutorial>()) t->ShowScreenIfNecessary(key);
//
// Per-scene plain state (counters, registries the game keeps as statics) lives in
// `Data<T>()`: made on first use, owned by the context, destroyed with the scene.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneContext {
public:
    SceneContext() = default;
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    // Registers `obj` as the scene's T for as long as `owner` lives. Returns false (and logs
    // the error) when a live T is already registered; claiming again with the same object is
    // a no-op that returns true.
    template <class T> bool Claim(T* obj, const Object& owner) {
        return ClaimWith(SlotOf<T>(), static_cast<void*>(obj), owner.Life());
    }
    // Registers `obj`, which has no scene object of its own (a registry kept in Data<U>(), an
    // adapter over static state), as the scene's T until the scene ends. Same rule as Claim.
    template <class T> bool ClaimForScene(T* obj) {
        return ClaimWith(SlotOf<T>(), static_cast<void*>(obj), sceneLife);
    }
    template <class T> bool Claim(T* obj) {
        return Claim<T>(obj, static_cast<const Object&>(*obj));
    }

    // The registered T while its owner lives, else nullptr.
    template <class T> T* Get() const {
        const size_t slot = SlotOf<T>();
        if (slot >= entries.size()) return nullptr;
        const Entry& e = entries[slot];
        if (!e.life || !e.life->alive) return nullptr;
        return static_cast<T*>(e.ptr);
    }

    // Gives up the entry if `obj` holds it (an object that stops being the system early).
    template <class T> void Release(const T* obj) {
        const size_t slot = SlotOf<T>();
        if (slot >= entries.size()) return;
        Entry& e = entries[slot];
        if (e.ptr == static_cast<const void*>(obj)) e = Entry{};
    }

    // Per-scene state of type T, default-constructed on first use.
    template <class T> T& Data() {
        const size_t slot = SlotOf<T>();
        if (slot >= data.size()) data.resize(slot + 1);
        if (!data[slot]) data[slot] = std::make_shared<T>();
        return *static_cast<T*>(data[slot].get());
    }

private:
    struct Entry {
        void* ptr = nullptr;
        std::shared_ptr<LifeToken> life;
    };

    // One slot number per type, handed out on first use; the numbers are process-wide and
    // never change, the entries behind them belong to one scene.
    static size_t NextSlot();
    template <class T> static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    bool ClaimWith(size_t slot, void* ptr, const std::shared_ptr<LifeToken>& life) {
        Entry& e = EntryFor(slot);
        if (e.life && e.life->alive) {
            if (e.ptr == ptr) return true;
            RefuseSecond();
            return false;
        }
        e.ptr = ptr;
        e.life = life;
        return true;
    }
    Entry& EntryFor(size_t slot) {
        if (slot >= entries.size()) entries.resize(slot + 1);
        return entries[slot];
    }
    static void RefuseSecond();

    std::shared_ptr<LifeToken> sceneLife = std::make_shared<LifeToken>();
    std::vector<Entry> entries;
    std::vector<std::shared_ptr<void>> data;
};

// The current scene's context, or nullptr when no scene exists.
SceneContext* CurrentContext();

// The current scene's T, or nullptr when there is no scene or no live T.
template <class T> T* SceneInstance() {
    SceneContext* c = CurrentContext();
    return c ? c->Get<T>() : nullptr;
}
// Claims the current scene's T entry for `obj` (first wins, see above). False without a scene.
template <class T> bool ClaimSceneInstance(T* obj, const Object& owner) {
    SceneContext* c = CurrentContext();
    return c && c->Claim<T>(obj, owner);
}
template <class T> bool ClaimSceneInstance(T* obj) {
    return ClaimSceneInstance<T>(obj, static_cast<const Object&>(*obj));
}
// ClaimForScene on the current scene's context. False without a scene.
template <class T> bool ClaimSceneService(T* obj) {
    SceneContext* c = CurrentContext();
    return c && c->ClaimForScene<T>(obj);
}

// The one helper every scene-wide system uses: `instance()` plus the claim for its Awake.
template <class T> class SceneSingleton {
public:
    static T* instance() { return SceneInstance<T>(); }

protected:
    // Call from Awake. False when another live T holds the entry (the error is logged).
    bool ClaimInstance() { return ClaimSceneInstance<T>(static_cast<T*>(this)); }
    // Call from OnDestroy where the lookup must stop finding the object at once, not only
    // once the scene has finished destroying it.
    void ReleaseInstance() {
        if (SceneContext* c = CurrentContext()) c->Release<T>(static_cast<T*>(this));
    }
    // The object is the scene's registered T.
    bool IsInstance() const { return instance() == static_cast<const T*>(this); }
};

} // namespace engine
