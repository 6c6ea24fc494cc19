#pragma once
// Shared steps of the recycle containers: taking a live entry, making a copy, placing a
// retrieved object and emptying a container.
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"

namespace game::recycle {

using Entry = engine::Ref<engine::GameObject>;

// Takes entries off the back (a stack or list) or the front (a queue) until one whose object
// is still alive; null once the container runs out. Dead entries met on the way are dropped.
engine::GameObject* TakeLiveBack(std::vector<Entry>& pool);
engine::GameObject* TakeLiveFront(std::deque<Entry>& pool);

// Destroys every live object of the container and forgets the entries. The entries are moved
// out first, so a destruction step that recycles into the container finds it empty.
template <class Pool> void DestroyAll(Pool& pool) {
    Pool entries = std::move(pool);
    pool.clear();
    for (Entry& e : entries)
        if (e.alive()) engine::Scene::Current()->Destroy(e.get());
}

// A new copy at worldPos (no rotation) if given, attached to the parent keeping its world
// placement, at its world position. Returned as created, with no explicit activation.
engine::GameObject* CreateCopy(const engine::Template& tpl, std::optional<engine::Vec3> worldPos,
                               engine::GameObject* parent);

// Steps 4 to 6 of a retrieval: parent (world placement kept or not), position, activation.
engine::GameObject* Place(engine::GameObject* obj, std::optional<engine::Vec3> worldPos,
                          engine::GameObject* parent, bool keepWorld);

// A retrieval that keeps world placement: from an empty container a new copy, returned as
// created; else the live entry take(pool) hands over (a new copy when only dead ones were
// left), attached, placed and switched on. *created tells whether a copy was made.
template <class Pool, class Take>
engine::GameObject* Retrieve(Pool& pool, Take take, const engine::Template& tpl,
                             std::optional<engine::Vec3> worldPos, engine::GameObject* parent,
                             bool* created = nullptr) {
    if (created) *created = pool.empty();
    if (pool.empty()) return CreateCopy(tpl, worldPos, parent);
    engine::GameObject* obj = take(pool);
    if (!obj) {
        if (created) *created = true;
        obj = CreateCopy(tpl, worldPos, parent);
    }
    return Place(obj, worldPos, parent, true);
}

} // namespace game::recycle
