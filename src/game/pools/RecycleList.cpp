/*
 * Lends out idle objects and takes them back, creating copies when none is left. The
 * RetrieveOrCreate and RetrieveOrCreateRandom overloads only fill in arguments for the private
 * Retrieve, which picks how an entry is taken and leaves the rest to recycle::Retrieve. Taking an
 * entry removes it from Pool, so an object must be added again before it can be lent again.
 */
#include "game/pools/RecycleList.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "game/pools/RecycleSupport.h"
#include "game/util/TideUtils.h"

namespace game {
namespace {

// Draws uniformly among the entries until a live one comes; each draw takes its entry out, so
// a dead one is never drawn twice.
engine::GameObject* TakeRandomLive(std::vector<recycle::Entry>& pool) {
    engine::GameObject* found = nullptr;
    while (!found && !pool.empty()) {
        // The result is used as an index at once, so Range must leave out its upper bound: 3
        // entries allow 0, 1 and 2.
        const auto i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        found = TideUtils::GetAndRemove(pool, i).get();
    }
    return found;
}

} // namespace

void RecycleList::Recycle(engine::GameObject* obj) {
    FF_ASSERT(obj, "RecycleList::Recycle of a null object");
    obj->SetActive(false);
    // An object already listed is still deactivated; only the second entry is skipped, since it
    // could hand one object to two callers.
    if (std::find(Pool.begin(), Pool.end(), engine::Ref<engine::GameObject>(obj)) == Pool.end())
        Pool.emplace_back(obj);
}

engine::GameObject* RecycleList::Retrieve(const engine::Template& tpl,
                                          std::optional<engine::Vec3> pos,
                                          engine::GameObject* parent, bool random, bool* created) {
    // Both takers have the same signature, which lets the conditional choose between them. If the
    // list holds two dead entries and nothing else, the taker returns null and the created flag,
    // if given, ends up true, as for an empty list.
    return recycle::Retrieve(Pool, random ? TakeRandomLive : recycle::TakeLiveBack, tpl, pos,
                             parent, created);
}

engine::GameObject* RecycleList::RetrieveOrCreate(const engine::Template& tpl,
                                                  engine::GameObject* parent) {
    // Without a position, a reused object stays where it was in the world.
    return Retrieve(tpl, std::nullopt, parent, false, nullptr);
}
engine::GameObject* RecycleList::RetrieveOrCreate(const engine::Template& tpl,
                                                  engine::Vec3 worldPos,
                                                  engine::GameObject* parent) {
    return Retrieve(tpl, worldPos, parent, false, nullptr);
}
engine::GameObject* RecycleList::RetrieveOrCreate(const engine::Template& tpl,
                                                  engine::Vec3 worldPos, bool& createdNewPlatform,
                                                  engine::GameObject* parent) {
    return Retrieve(tpl, worldPos, parent, false, &createdNewPlatform);
}
engine::GameObject* RecycleList::RetrieveOrCreateRandom(const engine::Template& tpl,
                                                        engine::GameObject* parent) {
    return Retrieve(tpl, std::nullopt, parent, true, nullptr);
}
engine::GameObject* RecycleList::RetrieveOrCreateRandom(const engine::Template& tpl,
                                                        engine::Vec3 worldPos) {
    // With no parent given, a reused object stays under the one it already has.
    return Retrieve(tpl, worldPos, nullptr, true, nullptr);
}
engine::GameObject* RecycleList::RetrieveOrCreateRandom(const engine::Template& tpl,
                                                        engine::Vec3 worldPos,
                                                        bool& createdNewPlatform,
                                                        engine::GameObject* parent) {
    return Retrieve(tpl, worldPos, parent, true, &createdNewPlatform);
}

engine::GameObject* RecycleList::ForceCreate(const engine::Template& tpl,
                                             engine::GameObject* parent) {
    // Goes past Retrieve, and so past the activation in Place.
    return engine::Scene::Current()->Instantiate(tpl, parent);
}

void RecycleList::Empty() {
    recycle::DestroyAll(Pool);
}

const engine::Ref<engine::GameObject>& RecycleList::operator[](int index) const {
    // The entry may be dead, so callers check alive() before using it.
    FF_ASSERT(index >= 0 && index < Count(), "RecycleList index out of range");
    return Pool[static_cast<size_t>(index)];
}

void RecycleList::RemoveFromPool(engine::GameObject* obj) {
    auto it = std::find(Pool.begin(), Pool.end(), engine::Ref<engine::GameObject>(obj));
    // Erasing keeps the order of the other entries, so the last added still comes out first.
    if (it != Pool.end()) Pool.erase(it);
}

void RecycleList::AddUniqueObjectToPool(engine::GameObject* obj) {
    if (std::find(Pool.begin(), Pool.end(), engine::Ref<engine::GameObject>(obj)) == Pool.end())
        Pool.emplace_back(obj);
}

} // namespace game
