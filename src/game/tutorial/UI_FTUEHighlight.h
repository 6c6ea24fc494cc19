#pragma once
// The frame around the control a tutorial screen asks for. It sits on the control through its
// follower and takes the control's size. Its four "blockers" (children laid round the frame)
// catch every tap outside it, so the tap on the control itself goes through and nothing
// else on the screen can be used meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class StickToOtherTransformsPosition;

class UI_FTUEHighlight : public engine::Component {
public:
    engine::Ref<StickToOtherTransformsPosition> followScript;
    engine::Ref<engine::RectTransform> rectTransform;

    // Takes the locator's size and follows it (offset zero), placed there at once.
    void Init(engine::RectTransform* locator);
    void Awake() override;
};

} // namespace game
