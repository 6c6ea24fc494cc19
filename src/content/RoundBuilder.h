#pragma once
// Turns the round's designer data into templates and scene objects: the player fish with the
// default character's art, the enemy pool, the kit grid with its kits, the backgrounds, the
// water surface, the effect pools, the shooting-fish spawner and the physics layer rules.
#include <string>

#include "content/RoundData.h"
#include "content/SettingsData.h"

namespace engine {
class Scene;
}

namespace content {

// Builds into the scene being loaded (between BeginLoad and EndLoad), after the managers, the
// camera rig and the canvas. Fills the per-level effects of the tuning record.
void BuildRound(engine::Scene& scene, const SettingsData& settings, const RoundData& round);

} // namespace content
