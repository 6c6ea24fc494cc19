/*
 * Builds a list of events ordered by frame and plays it into Input one frame at a time. Event
 * builders go through Add, which stamps the cursor frame, so At and Wait decide when an event
 * happens. FeedNextFrame walks the list and does not go back; building may continue between steps
 * while the cursor is not behind the next frame to feed.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/input/Input.h"

namespace engine {

ScriptedInput& ScriptedInput::At(int frame) {
    m_cursor = frame;
    return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    FF_ASSERT(frames >= 0, "a script cannot wait a negative number of frames");
    m_cursor += frames;
    return *this;
}

ScriptedInput& ScriptedInput::Add(Event e) {
    e.frame = m_cursor;
    FF_ASSERT(e.frame >= m_nextFrame, "scripted input for a frame that was already fed");
    // Searches only the part not yet fed, so m_fed stays valid. upper_bound places the event after
    // others of the same frame, keeping a tap's down before its up.
    auto at =
        std::upper_bound(m_events.begin() + static_cast<std::ptrdiff_t>(m_fed), m_events.end(),
                         e.frame, [](int frame, const Event& ev) { return frame < ev.frame; });
    m_events.insert(at, e);
    return *this;
}

ScriptedInput& ScriptedInput::Down(int finger, Vec2 position) {
    return Add({Event::Kind::Down, 0, finger, position});
}
ScriptedInput& ScriptedInput::MoveTo(int finger, Vec2 position) {
    return Add({Event::Kind::Move, 0, finger, position});
}
ScriptedInput& ScriptedInput::Up(int finger, Vec2 position) {
    return Add({Event::Kind::Up, 0, finger, position});
}
ScriptedInput& ScriptedInput::Cancel(int finger) {
    return Add({Event::Kind::Cancel, 0, finger, {}});
}
ScriptedInput& ScriptedInput::Key(KeyCode key, bool down) {
    return Add({Event::Kind::Key, 0, 0, {}, key, down});
}

ScriptedInput& ScriptedInput::Tap(int finger, Vec2 position) {
    return Down(finger, position).Up(finger, position);
}

ScriptedInput& ScriptedInput::Press(KeyCode key) {
    return Key(key, true).Wait(1).Key(key, false);
}

ScriptedInput& ScriptedInput::Drag(int finger, Vec2 from, Vec2 to, int frames) {
    FF_ASSERT(frames >= 1, "a drag needs at least one frame of movement");
    // From (100, 100) to (100, 300) in 4 frames at cursor 10: down on 10, moves to y 150, 200, 250
    // and 300 on 11 to 14, lift on 15.
    Down(finger, from);
    for (int i = 1; i <= frames; ++i) {
        Wait(1);
        // The last step lands exactly on `to`, so the lift reports no stray rounding delta.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveTo(finger, i == frames ? to : from + (to - from) * t);
    }
    return Wait(1).Up(finger, to);
}

void ScriptedInput::FeedNextFrame() {
    while (m_fed < m_events.size() && m_events[m_fed].frame <= m_nextFrame) {
        const Event& e = m_events[m_fed++];
        switch (e.kind) {
        case Event::Kind::Down:
            Input::FeedPointerDown(e.finger, e.position);
            break;
        case Event::Kind::Move:
            Input::FeedPointerMove(e.finger, e.position);
            break;
        case Event::Kind::Up:
            Input::FeedPointerUp(e.finger, e.position);
            break;
        case Event::Kind::Cancel:
            Input::FeedPointerCancel(e.finger);
            break;
        case Event::Kind::Key:
            Input::FeedKey(e.key, e.down);
            break;
        }
    }
    // Frames without events count too, so this advances even when nothing was fed.
    ++m_nextFrame;
}

void ScriptedInput::Step(float dt) {
    // Feeding must come first, or the events would show up one frame late.
    FeedNextFrame();
    Input::BeginFrame(dt);
}

} // namespace engine
