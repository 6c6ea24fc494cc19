#pragma once
// What the event system knows about one pointer (a finger or the mouse, which arrives as
// finger 0) and hands to the element handlers. Positions are pixels, origin bottom-left.
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;          // movement since the previous frame
    Vec2 pressPosition;  // where the current press started
    float clickTime = 0; // unscaled time of the last click
    int clickCount = 0;

    RaycastResult pointerCurrentRaycast; // the top-most element under the pointer now
    RaycastResult pointerPressRaycast;   // ... when the press started

    Ref<GameObject> pointerEnter;    // the element the pointer is inside of
    Ref<GameObject> pointerPress;    // the element that took the press (gets up and click)
    Ref<GameObject> rawPointerPress; // the element hit at the press, handler or not
    Ref<GameObject> pointerDrag;     // the element that takes drag events
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true; // a handler may clear it in OnInitializePotentialDrag

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

} // namespace engine
