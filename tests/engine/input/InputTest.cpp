/*
 * Checks how raw pointer and key events become input state that holds for one frame. The Feed
 * calls queue events, and a new frame, begun by Frame() or by ScriptedInput's Step, turns them
 * into touches, keys and a mouse that mirrors finger 0. When a press and its release arrive within
 * one frame, the release waits for the next, so that neither is lost. All of this state is static,
 * which is why the fixture resets it around each test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/StaticReset.h"
#include "engine/input/ScriptedInput.h"

using engine::Input;
using engine::KeyCode;
using engine::ScriptedInput;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// One frame at 60 per second; the expected times below are multiples of it.
constexpr float kDt = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
protected:
    // Clears what other tests in the same process may have left; TearDown does the same for those
    // that follow.
    void SetUp() override { engine::StaticReset::ResetAll(); }
    void TearDown() override { engine::StaticReset::ResetAll(); }

    static void Frame() { Input::BeginFrame(kDt); }

    // The touch with this finger id in the current frame, if any.
    static std::optional<Touch> Finger(int id) {
        // Searches by finger id because GetTouch takes an index, and the two differ once finger 0
        // has gone. The result is a copy, so it stays valid after the next Frame().
        for (const Touch& t : Input::touches())
            if (t.fingerId == id) return t;
        return std::nullopt;
    }
};

// One finger through its whole life, frame by frame.
TEST_F(InputTest, PhasesFollowDownHoldMoveUp) {
    struct Step {
        const char* what;
        int feed; // 0 none, 1 down, 2 move, 3 up
        Vec2 pos;
        int count;
        TouchPhase phase;
        Vec2 delta;
    };
    // The rows build on each other, and a delta is measured from the last position: (10, 20) to
    // (15, 18) is (5, -2), then on to (15, 30) is (0, 12). The lift at (20, 30) carries its own
    // movement of (5, 0). In the last row the count is 0, so its phase and delta are fillers that
    // are not compared.
    const Step steps[] = {
        {"down", 1, {10, 20}, 1, TouchPhase::Began, {0, 0}},
        {"held still", 0, {}, 1, TouchPhase::Stationary, {0, 0}},
        {"moved", 2, {15, 18}, 1, TouchPhase::Moved, {5, -2}},
        {"moved again", 2, {15, 30}, 1, TouchPhase::Moved, {0, 12}},
        {"move to same spot", 2, {15, 30}, 1, TouchPhase::Stationary, {0, 0}},
        {"lifted elsewhere", 3, {20, 30}, 1, TouchPhase::Ended, {5, 0}},
        {"gone", 0, {}, 0, TouchPhase::Ended, {0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The device id is 3, yet the touch is expected to appear as finger 0.
        if (s.feed == 1) Input::FeedPointerDown(3, s.pos);
        if (s.feed == 2) Input::FeedPointerMove(3, s.pos);
        if (s.feed == 3) Input::FeedPointerUp(3, s.pos);
        Frame();
        // An ASSERT leaves the test here, so GetTouch(0) is not asked for when the count is wrong.
        ASSERT_EQ(Input::touchCount(), s.count);
        if (s.count == 0) continue;
        const Touch& t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.deltaPosition, s.delta);
        // Rows without an event give no position to compare.
        if (s.feed != 0) {
            EXPECT_EQ(t.position, s.pos);
        }
    }
}

TEST_F(InputTest, DeltaTimeCoversTheFramesSinceTheLastChange) {
    Input::FeedPointerDown(0, {0, 0});
    Frame();
    // A press has no earlier change to measure from.
    EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
    Frame();
    Frame();
    // For a finger at rest the time adds up: two frames since the press.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 2 * kDt, 1e-5f);
    Input::FeedPointerMove(0, {1, 0});
    Frame();
    // The frame that moves still reports the whole span, 3 frames since the press, and the count
    // then starts over. The next move comes one frame later and gives a single kDt.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 3 * kDt, 1e-5f);
    Input::FeedPointerMove(0, {2, 0});
    Frame();
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, kDt, 1e-5f);
}

TEST_F(InputTest, TapWithinOneFrameIsNotLost) {
    Input::FeedPointerDown(0, {40, 50});
    Input::FeedPointerMove(0, {42, 50});
    Input::FeedPointerUp(0, {42, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The move is folded into the press frame, so Began already reports (42, 50) and not (40, 50).
    // The lift cannot share that frame, or code that looks for Began would miss the tap.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(42, 50));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The button no longer counts as held on the frame that reports its release. Down, held and up
    // read true, true, false on the first frame and false, false, true on the second.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// Two full taps of the same finger inside one frame play out over the following frames,
// in order, and the second counts as a double tap.
TEST_F(InputTest, TwoTapsWithinOneFramePlayOutInOrder) {
    Input::FeedPointerDown(0, {10, 10});
    Input::FeedPointerUp(0, {10, 10});
    Input::FeedPointerDown(0, {12, 10});
    Input::FeedPointerUp(0, {12, 10});
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                   TouchPhase::Ended};
    // The count belongs to the tap and not to the frame: the Ended frame repeats the number its
    // Began had.
    const int taps[] = {1, 1, 2, 2};
    // Each frame shows one phase, so four events fed at once need four frames, and a fifth clears
    // the last touch.
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, expected[f]);
        EXPECT_EQ(Input::GetTouch(0).tapCount, taps[f]);
    }
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapCountNeedsQuickAndNearbyTaps) {
    struct Case {
        const char* what;
        int gapFrames; // frames between the first lift and the second press
        Vec2 second;
        int tapCount;
    };
    // Time and distance must both fit. At 60 frames a second a gap of 5 is about 83 ms and a gap
    // of 30 is 500 ms; the second press lands 5 units away in the first row and 60 in the second.
    // The exact limits lie somewhere between these values and are not fixed here.
    const Case cases[] = {
        {"quick and close", 5, {105, 100}, 2},
        {"quick but far", 5, {160, 100}, 1},
        {"close but slow", 30, {100, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the finger from the row before would still be down, and its taps could
        // count towards this row.
        Input::Reset();
        ScriptedInput script;
        script.At(0).Down(0, {100, 100}).At(1).Up(0, {100, 100});
        // Wait counts from the lift on frame 1, so a gap of 5 puts the second press on frame 6.
        script.Wait(c.gapFrames).Down(0, c.second);
        // Stops with the frame that feeds the last event, so the second press is still in its
        // Began phase when it is checked.
        while (!script.finished())
            script.Step(kDt);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.tapCount);
    }
}

TEST_F(InputTest, CancelReportsCanceledOnceAndReleasesThePointer) {
    Input::FeedPointerDown(0, {5, 5});
    Frame();
    Input::FeedPointerCancel(0);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The mouse side sees a cancel as an ordinary release, so code that waits for the button to
    // come up is not left hanging.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::FeedPointerMove(0, {9, 9}); // late device noise for the finger that is gone
    // A move for a device id with no tracked finger must not start a touch.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersGetTheLowestFreeIdWhateverTheDeviceCallsThem) {
    // Device ids can be large or negative; the fingers are numbered from 0 in the order they
    // arrive.
    Input::FeedPointerDown(9001, {1, 1});
    Input::FeedPointerDown(-4, {2, 2});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Input::FeedPointerUp(9001, {1, 1});
    Frame();
    // The frame before this one reported Ended, and finger 0 still held its id there. Finger 1 now
    // sits at index 0 but is not renumbered.
    Frame(); // id 0 is free again
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    Input::FeedPointerDown(55, {3, 3});
    Frame();
    // Looked up by id, so the test does not depend on the order in which touches are listed.
    ASSERT_TRUE(Finger(0).has_value());
    EXPECT_EQ(Finger(0)->position, Vec2(3, 3));
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Stationary);
}

TEST_F(InputTest, MultiTouchOffDropsTheSecondFinger) {
    Input::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Input::multiTouchEnabled());
    Input::FeedPointerDown(0, {10, 10});
    Input::FeedPointerDown(1, {200, 200});
    Frame();
    // Both presses came in the same frame; the one fed first is kept and the other is dropped, not
    // put off until later.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(10, 10));

    // The dropped finger's moves and lift change nothing.
    Input::FeedPointerMove(1, {210, 200});
    Input::FeedPointerUp(1, {210, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // A new finger pressed in the frame the tracked one lifts is next, not dropped.
    Input::FeedPointerUp(0, {10, 10});
    Input::FeedPointerDown(2, {50, 60});
    // Finger 0 still reports Ended in this frame, so the new press waits. It opens as Began in the
    // next one, where id 0 can be used again, and at no point are two touches present.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(50, 60));
}

TEST_F(InputTest, MultiTouchOffForgetsADroppedFingerOnceItLifts) {
    Input::SetMultiTouchEnabled(false);
    Input::FeedPointerDown(0, {10, 10});
    Input::FeedPointerDown(1, {200, 200});
    Frame();
    // The dropped finger's lift has to be noticed although it never showed as a touch. If device
    // id 1 stayed marked as dropped, its press further down would be ignored too.
    Input::FeedPointerUp(1, {200, 200});
    Input::FeedPointerUp(0, {10, 10});
    Frame();
    // The first frame reports Ended for the tracked finger, this one removes it.
    Frame();
    ASSERT_EQ(Input::touchCount(), 0);
    // The same device id pressing again later is a normal finger.
    Input::FeedPointerDown(1, {30, 30});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(30, 30));
}

TEST_F(InputTest, PrimaryPointerMirrorsFingerZero) {
    Input::FeedPointerDown(0, {10, 20});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vec3(10, 20, 0));
    // Fingers press button 0 only, so button 1 stays up.
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(1));

    // A second finger neither presses nor moves the pointer.
    Input::FeedPointerDown(1, {300, 300});
    // Finger 0 moves in the same frame as finger 1 arrives. The pointer must follow the move to
    // (12, 24) without reporting a second press.
    Input::FeedPointerMove(0, {12, 24});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vec3(12, 24, 0));
    Input::FeedPointerMove(1, {310, 300});
    Frame();
    EXPECT_EQ(Input::mousePosition(), engine::Vec3(12, 24, 0));

    // The lift happens 2 units away from the last move, and the pointer takes over that final
    // position as it is released.
    Input::FeedPointerUp(0, {14, 24});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vec3(14, 24, 0)); // kept after the lift
}

// When the first finger lifts while a second is held, the pointer is released; the next
// finger to go down takes id 0 and presses the pointer again.
TEST_F(InputTest, PrimaryPointerPassesToTheNextFingerZero) {
    Input::FeedPointerDown(7, {10, 10});
    Input::FeedPointerDown(8, {90, 90});
    Frame();
    // Device 8 keeps finger id 1 and is not promoted. Id 0 stays unused after the release until
    // device 9 takes it.
    Input::FeedPointerUp(7, {10, 10});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0)); // finger 1 alone does not hold the pointer
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::FeedPointerDown(9, {40, 40});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vec3(40, 40, 0));
    ASSERT_TRUE(Finger(0).has_value());
    EXPECT_EQ(Finger(0)->position, Vec2(40, 40));
}

TEST_F(InputTest, KeysGoDownStayHeldAndComeUp) {
    struct Step {
        const char* what;
        std::vector<bool> feed; // events this frame, true = down
        bool down, held, up;
    };
    // The rows share one key state and must run in this order, each starting where the one before
    // left off. A repeated press of a held key gives no new down. A press and release fed together
    // are spread over two frames, as a quick tap is, and releasing a key that is already up
    // reports nothing.
    const Step steps[] = {
        {"nothing yet", {}, false, false, false},
        {"pressed", {true}, true, true, false},
        {"held", {}, false, true, false},
        {"auto-repeat", {true, true}, false, true, false},
        {"released", {false}, false, false, true},
        {"idle", {}, false, false, false},
        {"press and release in one frame", {true, false}, true, true, false},
        {"...its release", {}, false, false, true},
        {"stray release", {false}, false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Fed in list order before the frame begins, so {true, false} is a press followed by its
        // release.
        for (bool d : s.feed)
            Input::FeedKey(KeyCode::Escape, d);
        Frame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), s.down);
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), s.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), s.up);
        EXPECT_FALSE(Input::GetKey(KeyCode::Space)); // other keys untouched
    }
}

TEST_F(InputTest, KeysAreIndependentAndInvalidCodesReadAsUp) {
    Input::FeedKey(KeyCode::A, true);
    Input::FeedKey(KeyCode::F12, true);
    // Count is not a real key: feeding it must change nothing, and it reads as up just like None.
    Input::FeedKey(KeyCode::Count, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    // Different keys do not wait for each other: both presses show in the same frame.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
    EXPECT_FALSE(Input::GetKey(KeyCode::Z));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
    Input::FeedKey(KeyCode::A, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    // F12 has had no release, so letting go of A leaves it held.
    EXPECT_TRUE(Input::GetKey(KeyCode::F12));
}

TEST_F(InputTest, StaticResetClearsEverything) {
    Input::SetMultiTouchEnabled(false);
    Input::FeedPointerDown(0, {1, 1});
    Input::FeedKey(KeyCode::Space, true);
    Frame();
    Input::FeedPointerDown(1, {2, 2}); // still queued at reset
    engine::StaticReset::ResetAll();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The switch returns to its default, so a test that turns multi-touch off cannot affect later
    // ones.
    EXPECT_TRUE(Input::multiTouchEnabled());
    // A queued press that had outlived the reset would turn into a touch here.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ScriptedDragProducesEvenDeltas) {
    ScriptedInput script;
    script.At(2).Drag(0, {100, 100}, {100, 300}, 4);
    // The press is on frame 2, the four moves on 3 to 6 and the lift on 7, where the cursor stays.
    EXPECT_EQ(script.cursor(), 7);

    std::vector<TouchPhase> phases;
    Vec2 total;
    // Nine steps cover frames 0 to 8: two empty ones before the press and one after the lift,
    // which the touch count skips.
    for (int f = 0; f < 9; ++f) {
        script.Step(kDt);
        if (Input::touchCount() == 0) continue;
        const Touch& t = Input::GetTouch(0);
        phases.push_back(t.phase);
        // Summed over all phases: the four moves of 50 already make 200, so the press and the lift
        // must add nothing.
        total += t.deltaPosition;
        if (t.phase == TouchPhase::Moved) {
            EXPECT_EQ(t.deltaPosition, Vec2(0, 50)) << "frame " << f;
        }
    }
    const std::vector<TouchPhase> expected = {TouchPhase::Began, TouchPhase::Moved,
                                              TouchPhase::Moved, TouchPhase::Moved,
                                              TouchPhase::Moved, TouchPhase::Ended};
    EXPECT_EQ(phases, expected);
    EXPECT_EQ(total, Vec2(0, 200));
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(Input::mousePosition(), engine::Vec3(100, 300, 0));
}

TEST_F(InputTest, ScriptedEventsLandOnTheirFramesAndChain) {
    ScriptedInput script;
    // Tap leaves the cursor on frame 1, so Wait(3) puts Return on frame 4. Each release shows one
    // frame after its press, on frame 2 for the pointer and on frame 5 for the key.
    script.At(1).Tap(0, {5, 5}).Wait(3).Press(KeyCode::Return);
    // Added out of order: still fed on its own frame.
    script.At(0).Key(KeyCode::Space, true);

    struct Expect {
        bool pointerDown, pointerUp, returnDown, returnUp, space;
    };
    // The index is the frame number. Space goes down on frame 0 and is not released, so its column
    // is true in every row.
    const Expect frames[] = {
        {false, false, false, false, true}, {true, false, false, false, true},
        {false, true, false, false, true},  {false, false, false, false, true},
        {false, false, true, false, true},  {false, false, false, true, true},
    };
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        script.Step(kDt);
        EXPECT_EQ(Input::GetMouseButtonDown(0), frames[f].pointerDown);
        EXPECT_EQ(Input::GetMouseButtonUp(0), frames[f].pointerUp);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Return), frames[f].returnDown);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Return), frames[f].returnUp);
        EXPECT_EQ(Input::GetKey(KeyCode::Space), frames[f].space);
    }
    EXPECT_TRUE(script.finished());
}

} // namespace
