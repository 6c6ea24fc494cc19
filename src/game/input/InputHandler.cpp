#include "game/input/InputHandler.h"

#include <span>

#include "engine/core/StaticReset.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {
namespace {


const bool g_reset = engine::StaticReset::Register([] {
    InputHandler::onTouchDown.Clear();
    InputHandler::onTouchUp.Clear();
    InputHandler::onTouchPersist.Clear();
    InputHandler::onDoubleTap.Clear();
    InputHandler::onTouchMove.Clear();
    InputHandler::onTouchMoveDelta.Clear();
    InputHandler::onTouchNDown.clear();
    InputHandler::touchZero = engine::Touch{};
    InputHandler::touchStart = {};
    InputHandler::found = false;
});

} // namespace


void InputHandler::OnTouchNDown(int n, engine::Event<>::Handler action) {
    onTouchNDown[n].Subscribe(std::move(action));
}

void InputHandler::Awake() {
    ClaimInstance();
}

void InputHandler::OnDestroy() {
    ReleaseInstance();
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
