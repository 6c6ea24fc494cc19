#pragma once
// The registry of entities and the single per-frame pass that drives them while playing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Entity;

class EntityManager : public engine::Component {
public:
    static void AddEntity(Entity* ent);
    static void RemoveEntity(Entity* ent);
    // Restarts every registered entity that still exists, active or not.
    static void ResetAllEntities();

    // The pass: only in the Game state, in registration order, active and enabled entities.
    void Update() override;
    static void RunPass(float dt);

    static const std::vector<engine::Ref<Entity>>& allEnts();
    static int count();
    // An entity started running (awake, enabled, active): the pass must reach it.
    static void EntityRunning(Entity* ent);
    // Entities the pass walks (for tests and benchmarks): the running ones, plus any that
    // stopped since the last pass. Hidden and pooled entities are not among them.
    static int runningCount();
};

} // namespace game
