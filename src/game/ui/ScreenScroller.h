#pragma once
// The horizontally scrolled strip of main screens.
//
// For now this holds only what the swipe recogniser reads and writes; the strip itself
// (screens, slides, navigation highlight) arrives with the screens.
#include "engine/core/Component.h"

namespace game {

class ScreenScroller : public engine::Component {
public:
    // The first scroller created; null when there is none.
    static ScreenScroller* Instance();

    // Swipes and drags move the strip; rounds and tutorial steps switch it off.
    bool scrollEnabled = true;
    // The left anchor most recently aimed at, in screen widths.
    float targetMinPosX = 0;
    // The finger's horizontal drag in screen widths; 0 when not dragging.
    float offset = 0;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
