#pragma once
// Turns the engine's per-frame touch list into the game's touch events. The game is played
// with one finger: only the touch with finger id 0 is tracked; every other finger can only
// raise the "n fingers down" events.
//
// Everything but the double-tap timing is process-wide, so subscribers reach the events
// without holding the handler; a scene teardown clears it all.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/SceneContext.h"
#include "engine/core/Event.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace game {

class InputHandler : public engine::Component, public engine::SceneSingleton<InputHandler> {
public:
    // The handler of the scene, set at its creation step; null before and after.
    using engine::SceneSingleton<InputHandler>::instance;

    // The tracked finger touched down, was lifted (or cancelled), is still down, moved.
    static inline engine::Event<> onTouchDown;
    static inline engine::Event<> onTouchUp;
    static inline engine::Event<> onTouchPersist;
    // This touch-down came within doubleTapTime of the previous one; raised after onTouchDown.
    static inline engine::Event<> onDoubleTap;
    // Where the touch began and where it is now, pixels with the origin bottom-left.
    static inline engine::Event<engine::Vec2, engine::Vec2> onTouchMove;
    // Pixel movement since the last frame.
    static inline engine::Event<engine::Vec2> onTouchMoveDelta;
    // Finger count -> raised when a new touch begins while exactly that many are down.
    static inline std::map<int, engine::Event<>> onTouchNDown;

    // The tracked touch of this frame, or of the last frame that had one.
    static inline engine::Touch touchZero{};
    // Where the tracked touch began, pixels.
    static inline engine::Vec2 touchStart{};
    // A tracked touch exists in this frame.
    static inline bool found = false;

    static bool IsTouching() { return found; }
    static const engine::Touch& GetTouchInfo() { return touchZero; }
    // Keeps returning the last position after the finger is lifted.
    static engine::Vec2 GetTouchPos() { return touchZero.position; }
    static void OnTouchNDown(int n, engine::Event<>::Handler action);

    // Seconds since the game started of the latest and the previous touch-down.
    float currentTouchStart = 0;
    float lastTouchStart = 0;
    // Longest gap between two touch-downs that counts as a double tap; designer-set.
    float doubleTapTime = 0.3f;

    // Ahead of the game's own updates, so every reader of the events sees this frame's touch.
    int ExecutionOrder() const override { return -900; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The per-frame step on its own (Update runs it).
    void ProcessTouches();
};

} // namespace game
