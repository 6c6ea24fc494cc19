#pragma once
// Recognises horizontal swipes and drags of the primary pointer for the scrolled strip of
// main screens. The screen scroller calls UpdateGestures once per frame; while a drag is in
// progress the recogniser writes the drag (in screen widths) into the scroller's offset.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class TouchGestures : public engine::Component {
public:
    enum class States { None = 0, RecentlyDown = 1, SwipeRecognised = 2 };
    // Only None, SwipeLeft, SwipeRight and Dragging are ever produced.
    enum class GestureTypes {
        None = 0,
        SwipeUp = 1,
        SwipeLeft = 2,
        SwipeRight = 3,
        SwipeDown = 4,
        Tap = 5,
        SwipeLeftRight = 6,
        SwipeUpDown = 7,
        Dragging = 8,
    };

    // A released press whose drag stayed within this many screen widths is a swipe only
    // when it lasted longer than kMinSwipeTime and shorter than kMaxSwipeTime seconds.
    static constexpr float kShortDragOffset = 0.25f;
    static constexpr float kMinSwipeTime = 0.5f;
    static constexpr float kMaxSwipeTime = 0.8f;

    engine::Vec3 TouchDownPos; // pixels, where the press began
    States State = States::None;
    float targetXTouchDown = 0; // the scroller's targetMinPosX when the press began
    float touchDownTime = 0;    // seconds of unscaled time
    float touchUpTime = 0;

    // Needs ScreenScroller::Instance(); only the scroller calls it.
    GestureTypes UpdateGestures();
    void ResetGestures();

    void Awake() override { ResetGestures(); }
};

} // namespace game
