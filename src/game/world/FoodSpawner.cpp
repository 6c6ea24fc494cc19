/*
 * Places a fixed number of food copies, or none without a template, each at its own random point.
 */
#include "game/world/FoodSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace game {

void FoodSpawner::Start() {
    if (!foodTemplate) return;
    const engine::Vec2 centre = playableArea.center();
    const engine::Vec2 half = playableArea.size() * 0.5f;
    for (int i = 0; i < kFoodCount; ++i) {
        // With half (10, 5), the unit point (0.5, -1) becomes the offset (5, -5).
        engine::Vec2 p = centre + engine::Vec2::Scale(engine::Random::insideUnitCircle(), half);
        scene().Instantiate(*foodTemplate, engine::Vec3(p, 0));
    }
}

} // namespace game
