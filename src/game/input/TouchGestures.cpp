/*
 * A small state machine over the primary pointer, stepped by UpdateGestures. A press moves State
 * from None to RecentlyDown; while it is held, the signed drag goes into scroller.offset and the
 * result is Dragging. The release reads that offset back to choose the swipe, so scroller and
 * recogniser share it as working state. A second finger or a mostly vertical drag drops the press.
 */
#include "game/input/TouchGestures.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/ui/ScreenScroller.h"

namespace game {

void TouchGestures::ResetGestures() {
    State = States::None;
    TouchDownPos = {};
}

TouchGestures::GestureTypes TouchGestures::UpdateGestures() {
    ScreenScroller& scroller = *ScreenScroller::Instance();
    if (!scroller.scrollEnabled) return GestureTypes::None;

    const engine::Vec3 pointer = engine::Input::mousePosition();
    switch (State) {
    case States::None:
        if (engine::Input::GetMouseButtonDown(0)) {
            TouchDownPos = pointer;
            touchDownTime = engine::Time::unscaledTime();
            targetXTouchDown = scroller.targetMinPosX;
            State = States::RecentlyDown;
        }
        return GestureTypes::None;

    case States::RecentlyDown: {
        if (engine::Input::touchCount() >= 2) {
            State = States::None;
            return GestureTypes::None;
        }
        const engine::Vec3 d = pointer - TouchDownPos;
        // Strictly greater, so a press that has not moved yet (0 against 0) stays alive.
        if (std::abs(d.y) > std::abs(d.x)) {
            // A mostly vertical drag is not meant for the strip.
            State = States::None;
            return GestureTypes::None;
        }
        if (engine::Input::GetMouseButtonUp(0)) {
            if (!scroller.scrollEnabled) return GestureTypes::None;
            State = States::None;
            touchUpTime = engine::Time::unscaledTime();
            // This was written in an earlier held frame, so movement in the release frame itself
            // shows only in d.
            const float o = scroller.offset;
            if (o == 0) return GestureTypes::None;
            // An offset of 0.1 released after 0.6 s is a swipe; after 0.3 s or 0.9 s it is
            // nothing. Beyond 0.25 the duration is not looked at.
            if (std::abs(o) <= kShortDragOffset) {
                // A short drag counts only as a deliberate, unhurried swipe.
                if (touchDownTime + kMaxSwipeTime <= touchUpTime ||
                    touchUpTime <= touchDownTime + kMinSwipeTime)
                    return GestureTypes::None;
                return d.x > 0 ? GestureTypes::SwipeRight : GestureTypes::SwipeLeft;
            }
            return o > 0 ? GestureTypes::SwipeRight : GestureTypes::SwipeLeft;
        }
        if (engine::Input::GetMouseButton(0)) {
            float f =
                std::abs(pointer.x - TouchDownPos.x) / static_cast<float>(engine::Screen::width());
            // On a screen 1000 pixels wide, a drag of 200 pixels to the left gives -0.2.
            if (!(d.x > 0)) f = -f;
            if (scroller.scrollEnabled) scroller.offset = f;
            return GestureTypes::Dragging;
        }
        return GestureTypes::None;
    }

    case States::SwipeRecognised:
        if (engine::Input::GetMouseButtonUp(0)) {
            State = States::None;
            touchUpTime = engine::Time::unscaledTime();
        }
        return GestureTypes::None;
    }
    return GestureTypes::None;
}

} // namespace game
