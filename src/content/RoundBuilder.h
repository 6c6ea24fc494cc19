#pragma once
// Turns the round's designer data into templates and scene objects: the player fish with the
// default character's art, the enemy pool, the kit grid with its kits, the backgrounds, the
// water surface, the effect pools, the shooting-fish spawner and the physics layer rules.
#include <string>

#include "content/RoundData.h"
#include "engine/core/Template.h"

namespace engine {
class Scene;
}

namespace content {

// What the rest of the scene takes from a built round: the effects of growing out of a level
// and of dying at it, which the scene's tuning record hands to every level.
struct BuiltRound {
    engine::TemplatePtr levelEvolutionEffect;
    engine::TemplatePtr levelDeathEffect;
};

// Builds into the scene being loaded (between BeginLoad and EndLoad), after the managers, the
// camera rig and the canvas. Reads `round` only.
BuiltRound BuildRound(engine::Scene& scene, const RoundData& round);

} // namespace content
