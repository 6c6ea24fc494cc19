#pragma once
// Idle objects in a stack: the last added comes out first.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

class RecycleStack {
public:
    std::vector<engine::Ref<engine::GameObject>> Pool; // top = back

    // A dead reference pushes nothing and warns.
    void Recycle(engine::GameObject* obj);
    void Recycle(const engine::Ref<engine::GameObject>& obj);

    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl);
    // New copy from an empty stack keeps its world placement; a reused object (or a copy made
    // after only dead entries) is attached keeping its local placement.
    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl, engine::GameObject* parent);
    // A new copy is created under the parent in world (true) or local placement; a reused
    // object is attached keeping its local placement.
    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl, engine::GameObject* parent,
                                         bool _worldSpace);
    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl, engine::Vec3 worldPos,
                                         engine::GameObject* parent = nullptr);

    engine::GameObject* ForceCreate(const engine::Template& tpl,
                                    engine::GameObject* parent = nullptr);
    void Empty();
    void Clear() { Pool.clear(); }
    int Count() const { return static_cast<int>(Pool.size()); }
};

} // namespace game
