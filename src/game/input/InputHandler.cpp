#include "game/input/InputHandler.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

void InputHandler::OnTouchNDown(int n, engine::Event<>::Handler action) {
    onTouchNDown[n].Subscribe(std::move(action));
}

void InputHandler::Awake() {
    ClaimInstance();
}

void InputHandler::OnDestroy() {
    if (!IsInstance()) return;
    ReleaseInstance();
    // The scene's handler is what raises these events and tracks the touch: they end with it,
    // so the next scene starts with no touch and no subscribers. Scene objects subscribe with
    // handles and drop out by themselves; this also ends plain subscriptions.
    onTouchDown.Clear();
    onTouchUp.Clear();
    onTouchPersist.Clear();
    onDoubleTap.Clear();
    onTouchMove.Clear();
    onTouchMoveDelta.Clear();
    onTouchNDown.clear();
    touchZero = engine::Touch{};
    touchStart = {};
    found = false;
}

void InputHandler::Update() {
    ProcessTouches();
}

void InputHandler::ProcessTouches() {
    std::span<const engine::Touch> touches = engine::Input::touches();

    if (!touches.empty() && touches.back().phase == engine::TouchPhase::Began) {
        auto entry = onTouchNDown.find(static_cast<int>(touches.size()));
        if (entry != onTouchNDown.end()) entry->second.Raise();
    }

    found = false;
    for (const engine::Touch& t : touches) {
        if (t.fingerId == 0) {
            touchZero = t;
            found = true;
            break;
        }
    }
    // touchZero keeps the last frame's touch so GetTouchPos still answers after the lift.
    if (!found) return;

    // Event::Raise with no subscribers is already a no-op, so nothing needs skipping here.
    switch (touchZero.phase) {
    case engine::TouchPhase::Began:
        onTouchDown.Raise();
        lastTouchStart = currentTouchStart;
        currentTouchStart = engine::Time::time();
        if (doubleTapTime > currentTouchStart - lastTouchStart) onDoubleTap.Raise();
        touchStart = touchZero.position;
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
        onTouchUp.Raise();
        break;
    case engine::TouchPhase::Moved:
        onTouchMove.Raise(touchStart, touchZero.position);
        onTouchMoveDelta.Raise(touchZero.deltaPosition);
        onTouchPersist.Raise();
        break;
    case engine::TouchPhase::Stationary:
        onTouchPersist.Raise();
        break;
    }
}

} // namespace game
