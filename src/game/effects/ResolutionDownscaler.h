#pragma once
// Placed on scene objects by the designers; the game needs nothing from it.
#include "engine/core/Component.h"

namespace game {

class ResolutionDownscaler : public engine::Component {};

} // namespace game
