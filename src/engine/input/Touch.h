#pragma once
// One finger on the screen as the game sees it in one frame.
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small id chosen when the finger goes down: the lowest id no other tracked finger
    // holds, so the first finger is 0 whatever the device calls it.
    int fingerId = 0;
    Vec2 position;       // pixels, origin at the bottom-left corner
    Vec2 rawPosition;    // the position as the device reported it (same space)
    Vec2 deltaPosition;  // movement since the previous frame
    float deltaTime = 0; // seconds since the touch last changed (went down or moved)
    int tapCount = 1;    // 2 and more for quick successive taps at about the same place
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
