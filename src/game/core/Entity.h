#pragma once
// A world object that moves or thinks during a round. Entities are driven by the one
// entity pass (EntityManager), only while playing, instead of their own per-frame hooks.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class Entity : public engine::Component {
public:
    // Creation step: cache the placement, remember where the object starts, register.
    void Awake() override;
    // Back to the starting condition of a round.
    virtual void Restart();
    void OnDestroy() override;
    virtual void EntityUpdate(float dt) { (void)dt; }

    engine::Vec3 startPos{};

protected:
    // Joins the pass's list of running entities.
    void OnBecameRunnable() override;

    engine::Transform* m_transform = nullptr;

private:
    friend class EntityManager;
    uint64_t m_registration = 0; // place in the pass, 0 before registering
    bool m_inPass = false;       // on the pass's list of running entities
};

} // namespace game
