#pragma once
// Marks the egg object the tutorial's egg steps point at; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace game {

class FTUEEggButton : public engine::Component {};

} // namespace game
