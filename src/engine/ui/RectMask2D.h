#pragma once
// Clips the drawing and the ray casts of everything below it to its rectangle's screen
// bounds (scroll views). Nested masks intersect.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

} // namespace engine
