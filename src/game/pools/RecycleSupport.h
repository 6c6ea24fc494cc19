#pragma once
// Shared steps of the recycle containers: making a copy and placing a retrieved object.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"

namespace game::recycle {

// A new copy at worldPos (no rotation) if given, attached to the parent keeping its world
// placement, at its world position. Returned as created, with no explicit activation.
engine::GameObject* CreateCopy(const engine::Template& tpl, std::optional<engine::Vec3> worldPos,
                               engine::GameObject* parent);

// Steps 4 to 6 of a retrieval: parent (world placement kept or not), position, activation.
engine::GameObject* Place(engine::GameObject* obj, std::optional<engine::Vec3> worldPos,
                          engine::GameObject* parent, bool keepWorld);

} // namespace game::recycle
