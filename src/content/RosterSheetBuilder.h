#pragma once
// The designers' review sheet of the roster: every character at its 1st, 4th, 7th and 9th
// art level (the last one it has when it has fewer), with its Chinese display name and its
// rarity under it, laid out in a grid for one picture.
#include "content/CharacterData.h"
#include "engine/math/Vector.h"

namespace engine {
class Scene;
}

namespace content {

// The picture's size in pixels for a roster.
engine::Vec2 RosterSheetSize(const RosterData& roster);
// Builds the sheet inside the current load of `scene`: a camera over the models and a
// canvas with the labels, one pixel per canvas unit.
void BuildRosterSheet(engine::Scene& scene, const RosterData& roster);

} // namespace content
