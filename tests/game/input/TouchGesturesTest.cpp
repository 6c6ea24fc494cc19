#include "game/input/TouchGestures.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "game/input/InputTestSupport.h"
#include "game/ui/ScreenScroller.h"

using engine::Vec2;
using game::ScreenScroller;
using game::TouchGestures;
using Gesture = TouchGestures::GestureTypes;

namespace {

// The recogniser with a scroller that only holds its fields (nothing springs the offset
// back), on a 540-pixel-wide screen. Frames of 1/8 s so the time limits fall on frames.
class TouchGesturesTest : public input_test::InputSceneTest {
protected:
    void SetUp() override {
        InputSceneTest::SetUp();
        engine::GameObject* go = scene.CreateGameObject("Scroller");
        scroller = go->AddComponent<ScreenScroller>();
        gestures = go->AddComponent<TouchGestures>();
        dt = 0.125f;
    }

    // One frame, asking the recogniser as the scroller does.
    Gesture GestureFrame() {
        Frame();
        return gestures->UpdateGestures();
    }
    // Runs the script; the gestures of every frame.
    std::vector<Gesture> RunGestures() {
        std::vector<Gesture> out;
        while (!script.finished())
            out.push_back(GestureFrame());
        return out;
    }

    ScreenScroller* scroller = nullptr;
    TouchGestures* gestures = nullptr;
};

TEST_F(TouchGesturesTest, CreatedIdleAndRecordsThePress) {
    EXPECT_EQ(gestures->State, TouchGestures::States::None);
    scroller->targetMinPosX = -2;
    script.At(0).Down(0, {300, 400});
    EXPECT_EQ(GestureFrame(), Gesture::None);
    EXPECT_EQ(gestures->State, TouchGestures::States::RecentlyDown);
    EXPECT_EQ(gestures->TouchDownPos, engine::Vec3(300, 400, 0));
    EXPECT_EQ(gestures->targetXTouchDown, -2);
    EXPECT_EQ(gestures->touchDownTime, engine::Time::unscaledTime());
}

// A held horizontal drag writes the drag in screen widths, signed by direction.
TEST_F(TouchGesturesTest, DraggingWritesTheScrollerOffset) {
    script.At(0).Down(0, {300, 400});
    script.At(1).MoveTo(0, {408, 410});
    script.At(2).MoveTo(0, {165, 400});
    EXPECT_EQ(GestureFrame(), Gesture::None);
    EXPECT_EQ(GestureFrame(), Gesture::Dragging);
    EXPECT_NEAR(scroller->offset, 0.2f, 1e-6f);
    EXPECT_EQ(GestureFrame(), Gesture::Dragging);
    EXPECT_NEAR(scroller->offset, -0.25f, 1e-6f);
}

// What a released horizontal drag yields, by how far the strip was dragged (screen widths)
// and how long the press lasted.
TEST_F(TouchGesturesTest, ReleaseYieldsASwipeByOffsetAndDuration) {
    struct Case {
        const char* what;
        float dx;  // pixels; 54 = 0.1 screen widths
        int moves; // the press lasts moves + 1 frames of 1/8 s
        Gesture expected;
    };
    const Case cases[] = {
        {"short flick, 0.25 s", 54, 1, Gesture::None},
        {"short drag, exactly 0.5 s", 54, 3, Gesture::None},
        {"short drag, 0.625 s, right", 54, 4, Gesture::SwipeRight},
        {"short drag, 0.75 s, left", -54, 5, Gesture::SwipeLeft},
        {"short drag, 0.875 s", 54, 6, Gesture::None},
        {"exactly a quarter, 0.25 s", 135, 1, Gesture::None},
        {"long drag, quick, right", 162, 1, Gesture::SwipeRight},
        {"long drag, quick, left", -162, 1, Gesture::SwipeLeft},
        {"long drag, slow, left", -162, 10, Gesture::SwipeLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script = engine::ScriptedInput{};
        scroller->offset = 0;
        script.At(0).Drag(0, {270, 500}, {270 + c.dx, 500}, c.moves);
        std::vector<Gesture> got = RunGestures();
        EXPECT_EQ(got.back(), c.expected);
        EXPECT_EQ(gestures->State, TouchGestures::States::None);
        EXPECT_EQ(gestures->touchUpTime - gestures->touchDownTime, (c.moves + 1) * dt);
        Idle(1);
    }
}

// A finger held still counts as a drag of zero, and its release (no offset) is nothing.
TEST_F(TouchGesturesTest, TapWithoutDragIsNothing) {
    script.At(0).Down(0, {100, 100}).At(3).Up(0, {100, 100});
    EXPECT_EQ(RunGestures(), (std::vector<Gesture>{Gesture::None, Gesture::Dragging,
                                                   Gesture::Dragging, Gesture::None}));
    EXPECT_EQ(scroller->offset, 0);
    EXPECT_EQ(gestures->State, TouchGestures::States::None);
}

// A mostly vertical drag or a second finger gives the press up: the release that follows
// is no swipe even though the strip had been dragged.
TEST_F(TouchGesturesTest, VerticalDragOrSecondFingerAbandonsThePress) {
    struct Case {
        const char* what;
        bool secondFinger;
    };
    for (const Case& c : {Case{"vertical", false}, Case{"second finger", true}}) {
        SCOPED_TRACE(c.what);
        script = engine::ScriptedInput{};
        script.At(0).Down(0, {100, 100});
        script.At(1).MoveTo(0, {260, 110}); // dragging, offset 0.3
        if (c.secondFinger)
            script.At(2).Down(1, {400, 400}).At(3).MoveTo(0, {270, 110});
        else
            script.At(2).MoveTo(0, {270, 400});
        script.At(4).Up(0, {270, 110}).Up(1, {400, 400});
        std::vector<Gesture> got = RunGestures();
        EXPECT_EQ(got, (std::vector<Gesture>{Gesture::None, Gesture::Dragging, Gesture::None,
                                             Gesture::None, Gesture::None}));
        EXPECT_EQ(gestures->State, TouchGestures::States::None);
        Idle(2);
    }
}

TEST_F(TouchGesturesTest, NothingWhileScrollingIsSwitchedOff) {
    scroller->scrollEnabled = false;
    script.At(0).Drag(0, {100, 100}, {300, 100}, 2);
    for (Gesture g : RunGestures())
        EXPECT_EQ(g, Gesture::None);
    EXPECT_EQ(gestures->State, TouchGestures::States::None);
    EXPECT_EQ(scroller->offset, 0);
}

// Switched off mid-press: the drag stops being written and the release yields nothing.
TEST_F(TouchGesturesTest, SwitchedOffDuringThePressKeepsTheRecognisedPressButYieldsNothing) {
    script.At(0).Down(0, {100, 100});
    script.At(1).MoveTo(0, {300, 100});
    script.At(3).Up(0, {300, 100});
    GestureFrame();
    EXPECT_EQ(GestureFrame(), Gesture::Dragging);
    scroller->scrollEnabled = false;
    EXPECT_EQ(GestureFrame(), Gesture::None);
    EXPECT_EQ(GestureFrame(), Gesture::None);
    EXPECT_EQ(gestures->State, TouchGestures::States::RecentlyDown);
}

} // namespace
