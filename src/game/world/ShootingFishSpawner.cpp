#include "game/world/ShootingFishSpawner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/creatures/ShootingEnemy.h"

namespace game {

void ShootingFishSpawner::Awake() {
    m_made.reserve(16);
    if (!shootingFishTemplate) return;
    // Each copy is woken once here, with no entry, so that its own creation steps are done
    // too; then it waits switched off like a fish that has crossed the screen.
    for (int i = 0; i < copiesAhead; ++i) {
        engine::GameObject* go = scene().InstantiateInactive(*shootingFishTemplate);
        ShootingEnemy* fish = go->GetComponentInChildren<ShootingEnemy>(true);
        if (fish) fish->madeAhead = true;
        go->SetActive(true);
        go->SetActive(false);
        if (fish) fish->madeAhead = false;
        m_made.emplace_back(go);
    }
}

void ShootingFishSpawner::Update() {
    currentCheckTimer -= engine::Time::deltaTime();
    if (currentCheckTimer >= 0) return;
    const int c = static_cast<int>(std::floor(spawnChance.Evaluate(GameController::GetGameTime())));
    if (c > engine::Random::Range(0, 100) && shootingFishTemplate) {
        // A spent fish comes back through its own activation step, which sets it up for a
        // new entry. A new copy for every entry would leave one more switched-off fish in the
        // scene each time, for the whole session.
        engine::GameObject* reuse = nullptr;
        for (const auto& made : m_made)
            if (engine::GameObject* go = made.get(); go && !go->activeSelf()) {
                reuse = go;
                break;
            }
        if (reuse)
            reuse->SetActive(true);
        else
            m_made.emplace_back(scene().Instantiate(*shootingFishTemplate));
    }
    currentCheckTimer = spawnCheckIntervals;
}

} // namespace game
