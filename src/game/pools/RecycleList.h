#pragma once
// Idle objects in a list: the last added comes out first, or a random one.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

class RecycleList {
public:
    std::vector<engine::Ref<engine::GameObject>> Pool;

    // Deactivates the object and adds it unless the list already holds it.
    void Recycle(engine::GameObject* obj);

    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl,
                                         engine::GameObject* parent = nullptr);
    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl, engine::Vec3 worldPos,
                                         engine::GameObject* parent = nullptr);
    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl, engine::Vec3 worldPos,
                                         bool& createdNewPlatform,
                                         engine::GameObject* parent = nullptr);

    engine::GameObject* RetrieveOrCreateRandom(const engine::Template& tpl,
                                               engine::GameObject* parent = nullptr);
    engine::GameObject* RetrieveOrCreateRandom(const engine::Template& tpl, engine::Vec3 worldPos,
                                               engine::GameObject* parent = nullptr);
    engine::GameObject* RetrieveOrCreateRandom(const engine::Template& tpl, engine::Vec3 worldPos,
                                               bool& createdNewPlatform,
                                               engine::GameObject* parent = nullptr);

    engine::GameObject* ForceCreate(const engine::Template& tpl,
                                    engine::GameObject* parent = nullptr);

    void Empty();
    void Clear() { Pool.clear(); }
    int Count() const { return static_cast<int>(Pool.size()); }
    const engine::Ref<engine::GameObject>& operator[](int index) const;

    void RemoveFromPool(engine::GameObject* obj);
    void AddUniqueObjectToPool(engine::GameObject* obj);

private:
    engine::GameObject* Retrieve(const engine::Template& tpl, std::optional<engine::Vec3> pos,
                                 engine::GameObject* parent, bool random, bool* created);
};

} // namespace game
