/*
 * Turns raw pointer and key events into per-frame state for the getters. Everything lives in one
 * State: the Feed methods only append to queue; BeginFrame removes finished fingers, applies the
 * queue through ApplyPointer and ApplyKey, then builds the touch list and the mouse flags. An
 * event that would hide an earlier change of the same finger or key goes to carry, which becomes
 * the start of the next frame's queue. There is no locking, so feeding and BeginFrame must not
 * overlap.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
constexpr int kMaxIgnored = 16;
constexpr size_t kQueueReserve = 256;

struct RawEvent {
    enum class Kind : uint8_t { Down, Move, Up, Cancel, Key } kind;
    int rawId = 0;
    Vec2 position;
    KeyCode key = KeyCode::None;
    bool down = false;
};

enum class Ending : uint8_t { None, Up, Cancel };

// A finger from its down until the BeginFrame after its end was reported. began and ending are
// cleared each frame and decide the phase.
struct Tracked {
    int rawId = 0;
    Touch touch;
    Vec2 previous; // position reported last frame
    double lastChange = 0;
    bool began = false; // went down this frame
    Ending ending = Ending::None;
};

struct State {
    std::array<Tracked, Input::kMaxTouches> tracked{};
    int trackedCount = 0;
    std::array<Touch, Input::kMaxTouches> frameTouches{};
    int touchCount = 0;

    // Fingers dropped because multi-touch is off; forgotten when they lift.
    std::array<int, kMaxIgnored> ignored{};
    int ignoredCount = 0;

    // Raw ids (and keys) whose events wait for the next frame, so their order holds.
    std::array<int, Input::kMaxTouches + kMaxIgnored> deferred{};
    int deferredCount = 0;

    std::vector<RawEvent> queue;
    // Takes the events held back while queue is being walked; the two are swapped afterwards, so
    // both buffers keep their capacity.
    std::vector<RawEvent> carry;

    std::array<bool, kKeyCount> keyHeld{};
    std::array<bool, kKeyCount> keyDown{};
    std::array<bool, kKeyCount> keyUp{};
    std::array<bool, kKeyCount> keyChanged{};
    std::array<bool, kKeyCount> keyDeferred{};

    bool multiTouch = true;
    double time = 0;

    // Describes the last finger that ended, however long it was held; BeginTouch compares a new
    // down with it.
    bool haveLastTap = false;
    double lastTapTime = 0;
    Vec2 lastTapPosition;
    int lastTapCount = 0;

    bool mouseDown = false, mouseHeld = false, mouseUp = false;
    Vec2 mousePosition;

    State() {
        queue.reserve(kQueueReserve);
        carry.reserve(kQueueReserve);
    }
};

State& S() {
    static State s;
    return s;
}

const bool g_registered = StaticReset::Register([] { Input::Reset(); });

bool ValidKey(KeyCode k) {
    return k > KeyCode::None && k < KeyCode::Count;
}
int KeyIndex(KeyCode k) {
    return static_cast<int>(k);
}

Tracked* FindTracked(State& s, int rawId) {
    for (int i = 0; i < s.trackedCount; ++i)
        if (s.tracked[i].rawId == rawId) return &s.tracked[i];
    return nullptr;
}

bool IsIgnored(const State& s, int rawId) {
    for (int i = 0; i < s.ignoredCount; ++i)
        if (s.ignored[i] == rawId) return true;
    return false;
}

void Ignore(State& s, int rawId) {
    if (IsIgnored(s, rawId)) return;
    if (s.ignoredCount == kMaxIgnored) {
        // Lost lifts of dropped fingers must not fill the list for good: forget the oldest.
        std::copy(s.ignored.begin() + 1, s.ignored.end(), s.ignored.begin());
        --s.ignoredCount;
    }
    s.ignored[s.ignoredCount++] = rawId;
}

void Unignore(State& s, int rawId) {
    for (int i = 0; i < s.ignoredCount; ++i)
        if (s.ignored[i] == rawId) {
            // Closes the gap in order, because Ignore relies on the oldest id being first.
            std::copy(s.ignored.begin() + i + 1, s.ignored.begin() + s.ignoredCount,
                      s.ignored.begin() + i);
            --s.ignoredCount;
            return;
        }
}

bool IsDeferred(const State& s, int rawId) {
    for (int i = 0; i < s.deferredCount; ++i)
        if (s.deferred[i] == rawId) return true;
    return false;
}

void Defer(State& s, const RawEvent& e) {
    if (!IsDeferred(s, e.rawId) && s.deferredCount < static_cast<int>(s.deferred.size()))
        s.deferred[s.deferredCount++] = e.rawId;
    s.carry.push_back(e);
}

// With ids 0 and 2 in use this returns 1. A finger that ended this frame still holds its id until
// the next BeginFrame.
int LowestFreeFingerId(const State& s) {
    for (int id = 0;; ++id) {
        bool used = false;
        for (int i = 0; i < s.trackedCount && !used; ++i)
            used = s.tracked[i].touch.fingerId == id;
        if (!used) return id;
    }
}

void BeginTouch(State& s, int rawId, Vec2 pos) {
    // Pick the id before the slot joins the tracked list, or its default id counts as taken.
    const int fingerId = LowestFreeFingerId(s);
    // ApplyPointer has checked that a slot is free. The slot is wiped because it may still hold
    // data of a finger that left.
    Tracked& t = s.tracked[s.trackedCount++];
    t = Tracked{};
    t.rawId = rawId;
    t.touch.fingerId = fingerId;
    t.touch.position = pos;
    t.touch.rawPosition = pos;
    t.touch.phase = TouchPhase::Began;
    t.previous = pos;
    t.lastChange = s.time;
    t.began = true;
    // Time is measured from the last lift to this down. After a lift at 1.0 s with tapCount 1, a
    // down 10 pixels away at 1.2 s gets 2, while one at 1.4 s starts again at 1.
    bool quick = s.haveLastTap && s.time - s.lastTapTime <= Input::kMultiTapTime &&
                 Vec2::Distance(pos, s.lastTapPosition) <= Input::kMultiTapDistance;
    t.touch.tapCount = quick ? s.lastTapCount + 1 : 1;
}

void ApplyKey(State& s, const RawEvent& e) {
    int k = KeyIndex(e.key);
    // Later events of a waiting key queue up behind it: down, up, down in one frame are reported
    // as down now, up next frame and down on the frame after.
    if (s.keyDeferred[k]) {
        s.carry.push_back(e);
        return;
    }
    if (e.down == s.keyHeld[k]) return; // auto-repeat or a stray release
    if (s.keyChanged[k]) {
        // Second change within one frame: report it next frame so both edges are seen.
        s.keyDeferred[k] = true;
        s.carry.push_back(e);
        return;
    }
    s.keyChanged[k] = true;
    s.keyHeld[k] = e.down;
    (e.down ? s.keyDown : s.keyUp)[k] = true;
}

void ApplyPointer(State& s, const RawEvent& e) {
    // Once one event of a finger waits, its later ones must wait too, or a move or lift would
    // overtake its own down.
    if (IsDeferred(s, e.rawId)) {
        s.carry.push_back(e);
        return;
    }
    Tracked* t = FindTracked(s, e.rawId);
    switch (e.kind) {
    case RawEvent::Kind::Down:
        if (t) {
            if (t->ending != Ending::None)
                Defer(s, e); // a new press after a lift this frame
            else
                t->touch.position = t->touch.rawPosition = e.position; // a repeated down
            return;
        }
        // A dropped finger stays dropped until its Up or Cancel reaches Unignore, even if it
        // reports another down.
        if (IsIgnored(s, e.rawId)) return;
        // Fingers that ended this frame still occupy slots, so trackedCount alone does not tell
        // whether one is held.
        if (!s.multiTouch && s.trackedCount > 0) {
            bool anyHeld = false;
            for (int i = 0; i < s.trackedCount; ++i)
                anyHeld = anyHeld || s.tracked[i].ending == Ending::None;
            if (anyHeld)
                Ignore(s, e.rawId);
            else
                Defer(s, e); // the only finger lifted this frame: this one is next
            return;
        }
        // A finger beyond the tenth is ignored until it lifts, even if a slot frees up in the
        // meantime.
        if (s.trackedCount == Input::kMaxTouches) {
            Ignore(s, e.rawId);
            return;
        }
        BeginTouch(s, e.rawId, e.position);
        return;
    case RawEvent::Kind::Move:
        // Moves within one frame collapse into the last position. In the Began frame a move only
        // shifts the starting point, as that frame reports no delta.
        if (t && t->ending == Ending::None) t->touch.position = t->touch.rawPosition = e.position;
        return;
    case RawEvent::Kind::Up:
    case RawEvent::Kind::Cancel:
        // Either a dropped finger lifts or the event is stray; Unignore does nothing for an
        // unknown id.
        if (!t) {
            Unignore(s, e.rawId);
            return;
        }
        if (t->ending != Ending::None) return;
        if (t->began) {
            Defer(s, e); // keep the Began of a tap within one frame
            return;
        }
        if (e.kind == RawEvent::Kind::Up) {
            t->ending = Ending::Up;
            t->touch.position = t->touch.rawPosition = e.position;
        } else {
            // A cancel carries no position, so the last known one stays.
            t->ending = Ending::Cancel;
        }
        return;
    case RawEvent::Kind::Key:
        return;
    }
}

void Push(RawEvent e) {
    S().queue.push_back(e);
}

} // namespace

int Input::touchCount() {
    return S().touchCount;
}

// The reference points into the frame's list, which the next BeginFrame overwrites; copy the Touch
// to keep it longer.
const Touch& Input::GetTouch(int index) {
    State& s = S();
    FF_ASSERT(index >= 0 && index < s.touchCount, "touch index out of range");
    return s.frameTouches[index];
}

std::span<const Touch> Input::touches() {
    State& s = S();
    return {s.frameTouches.data(), static_cast<size_t>(s.touchCount)};
}

bool Input::multiTouchEnabled() {
    return S().multiTouch;
}
// Takes effect when downs are applied, so it also governs those already queued for the next
// BeginFrame.
void Input::SetMultiTouchEnabled(bool on) {
    S().multiTouch = on;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().mouseDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().mouseHeld;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().mouseUp;
}
Vec3 Input::mousePosition() {
    return Vec3(S().mousePosition, 0);
}

bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && S().keyDown[KeyIndex(key)];
}
bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && S().keyHeld[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && S().keyUp[KeyIndex(key)];
}

void Input::FeedPointerDown(int rawFingerId, Vec2 position) {
    Push({RawEvent::Kind::Down, rawFingerId, position});
}
void Input::FeedPointerMove(int rawFingerId, Vec2 position) {
    Push({RawEvent::Kind::Move, rawFingerId, position});
}
void Input::FeedPointerUp(int rawFingerId, Vec2 position) {
    Push({RawEvent::Kind::Up, rawFingerId, position});
}
void Input::FeedPointerCancel(int rawFingerId) {
    Push({RawEvent::Kind::Cancel, rawFingerId, {}});
}
void Input::FeedKey(KeyCode key, bool down) {
    // Rejecting invalid codes here lets ApplyKey index the key arrays without a check.
    if (!ValidKey(key)) return;
    Push({RawEvent::Kind::Key, 0, {}, key, down});
}

void Input::BeginFrame(float dt) {
    State& s = S();
    s.time += dt;

    // Fingers that reported their end last frame leave now.
    int kept = 0;
    // The phase still holds what the last frame reported, so an end is seen by the game for one
    // frame before the finger goes. Survivors move down and keep their order.
    for (int i = 0; i < s.trackedCount; ++i) {
        TouchPhase p = s.tracked[i].touch.phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) continue;
        if (kept != i) s.tracked[kept] = s.tracked[i];
        ++kept;
    }
    s.trackedCount = kept;
    for (int i = 0; i < s.trackedCount; ++i) {
        Tracked& t = s.tracked[i];
        // Saved before the queue is applied, so the delta covers all of this frame's movement.
        t.previous = t.touch.position;
        t.began = false;
        t.ending = Ending::None;
    }
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.keyChanged.fill(false);
    s.keyDeferred.fill(false);
    s.deferredCount = 0;

    // The Apply functions add to carry and not to queue, which keeps this loop's iterators valid.
    for (const RawEvent& e : s.queue) {
        if (e.kind == RawEvent::Kind::Key)
            ApplyKey(s, e);
        else
            ApplyPointer(s, e);
    }
    // Held-back events now come ahead of anything fed after this call.
    s.queue.swap(s.carry);
    s.carry.clear();

    s.touchCount = 0;
    s.mouseDown = s.mouseHeld = s.mouseUp = false;
    for (int i = 0; i < s.trackedCount; ++i) {
        Tracked& t = s.tracked[i];
        Touch& touch = t.touch;
        if (t.began) {
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = {};
            touch.deltaTime = 0;
        } else {
            touch.deltaPosition = touch.position - t.previous;
            // Read before lastChange moves on: a finger that went down at 1.0 s and first moves at
            // 1.5 s reports 0.5.
            touch.deltaTime = static_cast<float>(s.time - t.lastChange);
            // An end takes precedence over movement, so an Ended touch can still carry a delta
            // from its lift position.
            if (t.ending == Ending::Up)
                touch.phase = TouchPhase::Ended;
            else if (t.ending == Ending::Cancel)
                touch.phase = TouchPhase::Canceled;
            else if (touch.position != t.previous)
                touch.phase = TouchPhase::Moved;
            else
                touch.phase = TouchPhase::Stationary;
            if (touch.phase != TouchPhase::Stationary) t.lastChange = s.time;
        }
        // A canceled finger leaves the last tap as it was and cannot start a multi-tap.
        if (touch.phase == TouchPhase::Ended) {
            s.haveLastTap = true;
            s.lastTapTime = s.time;
            s.lastTapPosition = touch.position;
            s.lastTapCount = touch.tapCount;
        }
        // If finger 0 lifts while finger 1 is held, finger 1 does not take over; the next new
        // finger gets id 0 and becomes the pointer. mouseHeld is also true on the Began frame.
        if (touch.fingerId == 0) {
            s.mouseDown = touch.phase == TouchPhase::Began;
            s.mouseUp = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            s.mouseHeld = !s.mouseUp;
            s.mousePosition = touch.position;
        }
        s.frameTouches[s.touchCount++] = touch;
    }
}

// Held keys and touches vanish without an up or Ended report. Old slots need no wiping, since
// BeginTouch clears each one it takes.
void Input::Reset() {
    State& s = S();
    s.trackedCount = 0;
    s.touchCount = 0;
    s.ignoredCount = 0;
    s.deferredCount = 0;
    s.queue.clear();
    s.carry.clear();
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.keyChanged.fill(false);
    s.keyDeferred.fill(false);
    s.multiTouch = true;
    s.time = 0;
    s.haveLastTap = false;
    s.lastTapTime = 0;
    s.lastTapPosition = {};
    s.lastTapCount = 0;
    s.mouseDown = s.mouseHeld = s.mouseUp = false;
    s.mousePosition = {};
}

} // namespace engine
