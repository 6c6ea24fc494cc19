#pragma once
// A pair of start colours for one particle system of an effect. A colour with alpha 0 keeps
// the colour the system has now, so a designer can recolour only one end of the range.
#include "engine/math/Color.h"

namespace game {

struct PFXColours {
    engine::Color minCol = engine::Color::white;
    engine::Color maxCol = engine::Color::white;
};

} // namespace game
