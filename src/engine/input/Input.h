#pragma once
// The frame's touches, the primary pointer and the keys, process-wide.
//
// Frontends (and ScriptedInput) feed raw device events at any time during a frame; the
// frame loop calls BeginFrame(dt) before the scene steps, which turns the queued events into
// this frame's touch list and key states. Rules:
//   - A finger reports Began on the frame of its down, Moved when its position changed since
//     the previous frame (deltaPosition = the change), Stationary otherwise, and Ended or
//     Canceled once; it leaves the list at the next BeginFrame.
//   - No event is lost to frame timing: a down and up within one frame give Began now and
//     Ended next frame; a key pressed and released within one frame is down now, up next
//     frame. The later events wait in the queue for the next frame.
//   - Raw finger ids are the device's (any int); each finger gets the lowest free fingerId.
//   - With multi-touch off only one finger is tracked: a second finger that goes down while
//     one is held is dropped until it lifts. Fingers already tracked when the switch is
//     turned off stay until they lift.
//   - The primary pointer (mouse button 0) mirrors the touch with fingerId 0: down on its
//     Began frame, up on its Ended or Canceled frame, held in between. mousePosition keeps
//     the last position after the finger lifts. Desktop frontends feed the mouse as a finger.
#include <cstdint>
#include <span>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace engine {

class Input {
public:
    static constexpr int kMaxTouches = 10;
    // Quick successive taps closer than this in time and distance raise tapCount.
    static constexpr float kMultiTapTime = 0.3f;
    static constexpr float kMultiTapDistance = 30.0f;

    static int touchCount();
    static const Touch& GetTouch(int index);
    static std::span<const Touch> touches();

    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);

    // Only button 0 (the primary pointer) exists; other buttons read as never pressed.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec3 mousePosition(); // pixels, origin bottom-left, z = 0

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Raw events from a frontend; positions in pixels with the origin at the bottom left.
    static void FeedPointerDown(int rawFingerId, Vec2 position);
    static void FeedPointerMove(int rawFingerId, Vec2 position);
    static void FeedPointerUp(int rawFingerId, Vec2 position);
    static void FeedPointerCancel(int rawFingerId);
    static void FeedKey(KeyCode key, bool down);

    // Turns the queued events into this frame's state; dt is the unscaled frame time.
    static void BeginFrame(float dt);

    // Back to the start-up state (no touches, no keys, multi-touch on, empty queue).
    static void Reset();
};

} // namespace engine
