#pragma once
// Idle objects in a list: the last added comes out first, or a random one. The list only
// refers to its objects (the scene owns them); an entry whose object was destroyed meanwhile
// is dropped when a retrieval meets it. A retrieved object keeps its world placement when it
// is attached to the parent, whether it is new or reused.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

class RecycleList {
public:
    std::vector<engine::Ref<engine::GameObject>> Pool;

    // Deactivates the object and adds it unless the list already holds it (linear search).
    void Recycle(engine::GameObject* obj);

    // From the end of the list, skipping dead entries; a new copy when none is left (a copy
    // made from an empty list is returned as created, without an explicit activation).
    // createdNewPlatform tells whether a new copy was made.
    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl,
                                         engine::GameObject* parent = nullptr);
    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl, engine::Vec3 worldPos,
                                         engine::GameObject* parent = nullptr);
    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl, engine::Vec3 worldPos,
                                         bool& createdNewPlatform,
                                         engine::GameObject* parent = nullptr);

    // As above, but each draw takes a uniformly random entry out of the ones that remain.
    engine::GameObject* RetrieveOrCreateRandom(const engine::Template& tpl,
                                               engine::GameObject* parent = nullptr);
    engine::GameObject* RetrieveOrCreateRandom(const engine::Template& tpl, engine::Vec3 worldPos);
    engine::GameObject* RetrieveOrCreateRandom(const engine::Template& tpl, engine::Vec3 worldPos,
                                               bool& createdNewPlatform,
                                               engine::GameObject* parent = nullptr);

    // Always a new copy; the list is not touched.
    engine::GameObject* ForceCreate(const engine::Template& tpl,
                                    engine::GameObject* parent = nullptr);

    // Destroys every entry's object and forgets the entries.
    void Empty();
    // Forgets the entries; the objects are left alone.
    void Clear() { Pool.clear(); }
    // Entries, dead ones included.
    int Count() const { return static_cast<int>(Pool.size()); }
    const engine::Ref<engine::GameObject>& operator[](int index) const;

    void RemoveFromPool(engine::GameObject* obj);
    // Adds it if absent, without deactivating it.
    void AddUniqueObjectToPool(engine::GameObject* obj);

private:
    engine::GameObject* Retrieve(const engine::Template& tpl, std::optional<engine::Vec3> pos,
                                 engine::GameObject* parent, bool random, bool* created);
};

} // namespace game
