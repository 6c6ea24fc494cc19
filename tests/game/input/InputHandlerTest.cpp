#include "game/input/InputHandler.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/input/InputTestSupport.h"

using engine::Vec2;
using game::InputHandler;
using Trace = std::vector<std::string>;

namespace {

class InputHandlerTest : public input_test::InputSceneTest {};

// One finger's life, frame by frame: which events each phase raises, in which order, and
// with which positions (touchStart stays at the press while the finger moves).
TEST_F(InputHandlerTest, EachPhaseRaisesItsEventsInOrder) {
    TraceEvents();
    script.At(0).Down(4, {100, 200});
    script.At(2).MoveTo(4, {110, 205});
    script.At(3).MoveTo(4, {130, 200});
    script.At(5).Up(4, {130, 200});
    const Trace expected[] = {
        {"down"},
        {"persist"},
        {"move (100,200) (110,205)", "delta (10,5)", "persist"},
        {"move (100,200) (130,200)", "delta (20,-5)", "persist"},
        {"persist"},
        {"up"},
        {},
    };
    for (size_t f = 0; f < std::size(expected); ++f) {
        SCOPED_TRACE(f);
        Frame();
        EXPECT_EQ(TakeTrace(), expected[f]);
    }
    EXPECT_EQ(InputHandler::touchStart, Vec2(100, 200));
}

TEST_F(InputHandlerTest, CancelledTouchCountsAsLifted) {
    TraceEvents();
    script.At(0).Down(0, {10, 10}).At(1).Cancel(0);
    RunScript();
    EXPECT_EQ(TakeTrace(), (Trace{"down", "up"}));
    Frame();
    EXPECT_FALSE(InputHandler::IsTouching());
}

// The touch position stays readable after the lift (the stick and the buttons ask for it
// in their touch-up handlers and later).
TEST_F(InputHandlerTest, TouchPositionOutlivesTheTouch) {
    script.At(0).Drag(0, {50, 60}, {80, 90}, 2);
    RunScript();
    EXPECT_TRUE(InputHandler::IsTouching());
    EXPECT_EQ(InputHandler::GetTouchInfo().phase, engine::TouchPhase::Ended);
    Frames(3);
    EXPECT_FALSE(InputHandler::IsTouching());
    EXPECT_EQ(InputHandler::GetTouchPos(), Vec2(80, 90));
    EXPECT_EQ(InputHandler::GetTouchInfo().phase, engine::TouchPhase::Ended);
}

// Only finger 0 is tracked: a second finger moving or lifting raises nothing, and once
// finger 0 is gone the second finger alone is not a touch.
TEST_F(InputHandlerTest, OnlyTheFirstFingerIsTracked) {
    TraceEvents();
    script.At(0).Down(0, {10, 10}).Down(1, {300, 300});
    script.At(1).MoveTo(1, {320, 300});
    script.At(2).Up(0, {10, 10});
    script.At(4).MoveTo(1, {340, 300});
    RunScript();
    EXPECT_EQ(TakeTrace(), (Trace{"down", "persist", "up"}));
    EXPECT_FALSE(InputHandler::IsTouching());
    EXPECT_EQ(InputHandler::GetTouchPos(), Vec2(10, 10));
}

// The double-tap test runs after onTouchDown and compares the gap between touch-downs.
TEST_F(InputHandlerTest, DoubleTapFollowsTheSecondQuickTouchDown) {
    struct Case {
        const char* what;
        int gapFrames; // between the two touch-downs
        Trace expected;
    };
    const Case cases[] = {
        {"quick", 12, {"down", "persist", "up", "down", "double", "persist", "up"}},
        {"slow", 30, {"down", "persist", "up", "down", "persist", "up"}},
    };
    TraceEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A second after the last case (and after the start, so the first press is not
        // measured against time zero).
        script = engine::ScriptedInput{};
        const int first = 60;
        script.At(first).Down(0, {10, 10}).At(first + 2).Up(0, {10, 10});
        script.At(first + c.gapFrames).Down(0, {12, 10}).Wait(2).Up(0, {12, 10});
        RunScript();
        Frame();
        EXPECT_EQ(TakeTrace(), c.expected);
        EXPECT_NEAR(handler->currentTouchStart - handler->lastTouchStart, c.gapFrames * kDt, 1e-4);
    }
}

// onTouchNDown raises the entry for the number of touches down when the newest one begins.
TEST_F(InputHandlerTest, TouchNDownRaisesTheEntryForTheCurrentCount) {
    Trace got;
    InputHandler::OnTouchNDown(1, [&] { got.push_back("one"); });
    InputHandler::OnTouchNDown(2, [&] { got.push_back("two"); });
    InputHandler::OnTouchNDown(2, [&] { got.push_back("two again"); });
    EXPECT_EQ(InputHandler::onTouchNDown.size(), 2u);

    script.At(0).Down(0, {10, 10});
    script.At(2).Down(1, {50, 50});
    script.At(4).Down(2, {90, 90}); // three down: no entry
    script.At(6).Up(1, {50, 50}).Up(2, {90, 90});
    script.At(8).Down(3, {70, 70}); // two down again
    RunScript();
    EXPECT_EQ(got, (Trace{"one", "two", "two again", "two", "two again"}));
}

TEST_F(InputHandlerTest, StateIsClearedWithTheScene) {
    InputHandler::onTouchDown.Subscribe([] {});
    InputHandler::OnTouchNDown(3, [] {});
    script.At(0).Down(0, {5, 6});
    RunScript();
    ASSERT_TRUE(InputHandler::IsTouching());
    ASSERT_EQ(InputHandler::instance(), handler);
    // The scene ends and the next one starts in the same process.
    std::destroy_at(&scene);
    std::construct_at(&scene);
    EXPECT_EQ(InputHandler::instance(), nullptr);
    EXPECT_FALSE(InputHandler::IsTouching());
    EXPECT_FALSE(InputHandler::onTouchDown.HasSubscribers());
    EXPECT_TRUE(InputHandler::onTouchNDown.empty());
    EXPECT_EQ(InputHandler::GetTouchPos(), Vec2());
}

} // namespace
