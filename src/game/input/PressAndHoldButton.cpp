#include "game/input/PressAndHoldButton.h"

#include "engine/core/Time.h"

namespace game {

void PressAndHoldButton::OnPointerDown(engine::PointerEventData&) {
    OnEvent.Raise();
    // Just above zero: the hold counts as running from this frame on.
    timeButtonHeldFor = 0.01f;
    eventsCalled = 0;
}

void PressAndHoldButton::OnPointerUp(engine::PointerEventData&) {
    ForceCancel();
}
void PressAndHoldButton::OnPointerExit(engine::PointerEventData&) {
    ForceCancel();
}

void PressAndHoldButton::ForceCancel() {
    timeButtonHeldFor = -1;
    eventsCalled = -1;
}

void PressAndHoldButton::Update() {
    if (timeButtonHeldFor <= 0) return;
    timeButtonHeldFor += engine::Time::deltaTime();
    const float wait = timeBetweenEvents.Evaluate(static_cast<float>(eventsCalled));
    if (timeButtonHeldFor >= wait) {
        timeButtonHeldFor -= wait;
        OnEvent.Raise();
        if (eventsCalled >= 0) ++eventsCalled; // unless the action itself cancelled the hold
    }
}

} // namespace game
