#pragma once
// A frame-by-frame input script for tests and the autoplay bot. It feeds the same queue as
// a device would, so everything downstream sees ordinary input.
//
//   ScriptedInput script;
//   script.At(0).Down(0, {100, 200}).At(3).MoveTo(0, {140, 200}).At(5).Up(0, {140, 200});
//   script.At(10).Drag(0, {100, 100}, {100, 300}, 4).Wait(2).Tap(0, {50, 50});
//   for (...) { script.Step(1.0f / 60.0f); scene.Step(1.0f / 60.0f); }
//
// Builder calls schedule at the script's cursor frame (set by At, moved by Wait and by the
// multi-frame helpers). Finger numbers are the raw ids handed to Input.
#include <cstddef>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

class ScriptedInput {
public:
    ScriptedInput& At(int frame);
    ScriptedInput& Wait(int frames);

    ScriptedInput& Down(int finger, Vec2 position);
    ScriptedInput& MoveTo(int finger, Vec2 position);
    ScriptedInput& Up(int finger, Vec2 position);
    ScriptedInput& Cancel(int finger);
    ScriptedInput& Key(KeyCode key, bool down);

    // Down and up within the cursor frame.
    ScriptedInput& Tap(int finger, Vec2 position);
    // Key down at the cursor frame, up at the next; the cursor ends on the up frame.
    ScriptedInput& Press(KeyCode key);
    // Down at `from` on the cursor frame, then one evenly spaced move per frame reaching `to`
    // after `frames` frames, then the lift on the frame after; the cursor ends on the lift.
    ScriptedInput& Drag(int finger, Vec2 from, Vec2 to, int frames);

    // Feeds every event scheduled for the next frame into Input and moves on one frame.
    // Call it before Input::BeginFrame.
    void FeedNextFrame();
    // FeedNextFrame followed by Input::BeginFrame(dt): one frame of input without a frontend.
    void Step(float dt);

    int nextFrame() const { return m_nextFrame; }
    int cursor() const { return m_cursor; }
    // True once every scheduled event has been fed.
    bool finished() const { return m_fed == m_events.size(); }

private:
    struct Event {
        enum class Kind { Down, Move, Up, Cancel, Key } kind;
        int frame = 0;
        int finger = 0;
        Vec2 position;
        KeyCode key = KeyCode::None;
        bool down = false;
    };
    ScriptedInput& Add(Event e);

    std::vector<Event> m_events; // sorted by frame, insertion order within a frame
    size_t m_fed = 0;
    int m_cursor = 0;
    int m_nextFrame = 0;
};

} // namespace engine
