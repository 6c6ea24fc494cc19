#pragma once
// The frame around the control a tutorial screen asks for. It sits on the control through its
// follower and takes the control's size. Its four "blockers" (children laid round the frame)
// catch every tap outside it, so the tap on the control itself goes through and nothing
// else on the screen can be used meanwhile.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class StickToOtherTransformsPosition;

class UI_FTUEHighlight : public engine::Component {
public:
    enum Side { Top, Bottom, Left, Right };

    engine::Ref<StickToOtherTransformsPosition> followScript;
    engine::Ref<engine::RectTransform> rectTransform;
    // The frame's bars, just outside the hole: `framePad` from its edges, `frameThickness`
    // thick (local units). Top and bottom span the corners.
    std::array<engine::Ref<engine::RectTransform>, 4> frameBars;
    float framePad = 16;
    float frameThickness = 14;

    // Takes the locator's size and follows it (offset zero), placed there at once.
    void Init(engine::RectTransform* locator);
    void Awake() override;
    void LateUpdate() override;

    // Lays the bars round the hole. A control near the screen's edge (the navigation bar at
    // the bottom) leaves no room for the pad there: that bar moves in to stay on the screen,
    // so the frame is closed on every side.
    void PlaceFrame();
};

} // namespace game
