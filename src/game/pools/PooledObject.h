#pragma once
// On a copy handed out by ObjectPool through a spawner: when deactivated it goes back to the
// pool and tells its spawner that its object is gone.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

class PooledObject : public engine::Component {
public:
    engine::TemplatePtr myTemplate;
    engine::Ref<engine::Component> mySpawner; // the spawner that placed this copy, or none

    void SetTemplate(engine::TemplatePtr tpl) { myTemplate = std::move(tpl); }
    void SetSpawner(engine::Component* spawner) { mySpawner = spawner; }

    void OnDisable() override;

    // The spawner's side of the release: forget the object it placed (its myObj), so it places
    // a new one at its next restart. The spawner code fills this link at its creation step
    // (the pools come before the spawners, so they cannot name them); a scene teardown
    // empties it. Unset, a released copy just goes back to the pool.
    static std::function<void(engine::Component& spawner)> clearSpawnerObject;
};

} // namespace game
