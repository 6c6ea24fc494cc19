#pragma once
// The roster in the scene: each character's art object (a CharacterArt with one model per
// level, as the player fish wears it) and the per-level models the screens copy, gathered in
// the resource "CharacterList" that the roster object loads.
#include <memory>

#include "content/CharacterData.h"
#include "game/characters/CharacterLoadOrderScriptable.h"

namespace engine {
class GameObject;
class Material;
class Scene;
} // namespace engine

namespace content {

// `fishMaterial` is the material of the models the player wears (the player tints it);
// the screens' copies get a plain one of their own.
std::shared_ptr<const game::CharacterLoadOrderScriptable>
BuildRosterResource(const RosterData& roster, std::shared_ptr<engine::Material> fishMaterial);

// The roster object (CharacterArtLoader) with its resource, among the scene's managers.
engine::GameObject* BuildCharacterRoster(engine::Scene& scene, const RosterData& roster,
                                         std::shared_ptr<engine::Material> fishMaterial);

} // namespace content
