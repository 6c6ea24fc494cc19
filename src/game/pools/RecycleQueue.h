#pragma once
// Idle objects in a first-in-first-out queue. Entries whose object was destroyed meanwhile
// are dropped when a retrieval meets them.
#include <deque>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

class RecycleQueue {
public:
    std::deque<engine::Ref<engine::GameObject>> Pool;

    // Deactivates and enqueues; no duplicate check.
    void Recycle(engine::GameObject* obj);
    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl);
    engine::GameObject* RetrieveOrCreate(const engine::Template& tpl, engine::Vec3 worldPos);
    engine::GameObject* ForceCreate(const engine::Template& tpl);
    void Empty();
    void Clear() { Pool.clear(); }
    int Count() const { return static_cast<int>(Pool.size()); }
};

} // namespace game
