#pragma once
// Every few seconds rolls whether a shooting fish comes in; the chance follows a curve over
// the round's game time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Curve.h"

namespace game {

class ShootingFishSpawner : public engine::Component {
public:
    engine::TemplatePtr shootingFishTemplate;
    float spawnCheckIntervals = 5;
    engine::Curve spawnChance; // game time, seconds -> percent
    float currentCheckTimer = 0;
    // Fish made when the spawner wakes, before any round, so entries in a round only wake
    // them; more at once than this are made as they are needed.
    int copiesAhead = 3;

    void Awake() override;
    void Update() override;

private:
    // Every shooting fish made so far. One that has crossed the screen and switched itself
    // off is woken again for the next entry instead of making a new copy each time.
    std::vector<engine::Ref<engine::GameObject>> m_made;
};

} // namespace game
