/*
 * Checks what the clip and controller builders make of their input, without a scene or a running
 * animator. The clip tests chain builder calls and read back the length, the events and the result
 * of LocalTime. The controller test feeds one builder a mix of good and broken references and
 * reads the tables that come out. Bad input is expected to give a usable object and a warning, so
 * those tests open a LogCapture before they build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(AnimationClipBuild, LengthDefaultsToTheLastKeyOrEvent) {
    auto byKey =
        AnimationClip::Builder("k").Track("", "active", Curve::Linear(0, 0, 1.5f, 1)).Build();
    auto byEvent = AnimationClip::Builder("e")
                       .Track("", "active", Curve::Linear(0, 0, 1, 1))
                       .Event(2.5f, "End")
                       .Build();
    // With neither keys nor events the length falls back to 0, and Build still returns a clip.
    auto empty = AnimationClip::Builder("none").Build();
    EXPECT_FLOAT_EQ(byKey->length(), 1.5f);
    EXPECT_FLOAT_EQ(byEvent->length(), 2.5f);
    EXPECT_FLOAT_EQ(empty->length(), 0);
}

TEST(AnimationClipBuild, BadValuesAreLoggedAndClamped) {
    LogCapture capture;
    // The NAN length is refused, so the length comes from the last event instead, here 0.5.
    auto clip = AnimationClip::Builder("bad").Length(NAN).Event(0.5f, "Mid").Build();
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "bad length"));

    // Drops the "bad length" line, so that the count of three below covers just the three
    // misplaced events.
    capture.Clear();
    auto moved = AnimationClip::Builder("late")
                     .Length(1)
                     .Event(3, "Late")
                     .Event(-1, "Early")
                     .Event(NAN, "Lost")
                     .Build();
    ASSERT_EQ(moved->events().size(), 3u);
    // Clamped into the clip, then ordered by time with ties in the order they were added.
    EXPECT_EQ(moved->events()[0].functionName, "Early");
    // NAN lands on 0 just as -1 does. "Early" was added before "Lost", so the tie keeps that
    // order.
    EXPECT_EQ(moved->events()[1].functionName, "Lost");
    EXPECT_EQ(moved->events()[2].functionName, "Late");
    EXPECT_FLOAT_EQ(moved->events()[0].time, 0);
    EXPECT_FLOAT_EQ(moved->events()[1].time, 0);
    EXPECT_FLOAT_EQ(moved->events()[2].time, 1);
    EXPECT_EQ(capture.Lines().size(), 3u);
}

TEST(AnimationClipBuild, LocalTimeWrapsLoopsAndHoldsOneShots) {
    struct Case {
        bool loop;
        double timeInState;
        float expected;
    };
    // The clip is 2 s long. A one-shot holds 7 at 2, while a loop turns 5.5 into 5.5 - 2 * 2 = 1.5
    // and exactly 2 into 0. Negative time gives 0 even for a loop: -3 does not wrap round to 1.
    const Case cases[] = {
        {false, -1, 0}, {false, 0.5, 0.5f}, {false, 7, 2}, {true, 0.5, 0.5f},
        {true, 2, 0},   {true, 5.5, 1.5f},  {true, -3, 0},
    };
    for (const Case& c : cases) {
        auto clip = AnimationClip::Builder("c").Length(2).Loop(c.loop).Build();
        EXPECT_FLOAT_EQ(clip->LocalTime(c.timeInState), c.expected)
            << "loop " << c.loop << " at " << c.timeInState;
    }
}

TEST(AnimatorControllerBuild, BrokenReferencesAreDroppedOrNeverHold) {
    LogCapture capture;
    auto c = AnimatorController::Builder()
                 .Float("MouthOpen")
                 .Bool("Full")
                 .Float("MouthOpen") // duplicate: the first stays
                 .State("A", nullptr)
                 .State("B", nullptr)
                 .State("A", nullptr)
                 .DefaultState("Missing")
                 .Transition("A", "Nowhere")
                 .Transition("A", "B")
                 .If("Unknown")
                 .Transition("B", "A")
                 .Greater("Full", 0) // a bool cannot be compared
                 .Transition(std::string(AnimatorController::kAnyState), "B")
                 .If("Full")
                 .Build();
    // The duplicate keeps its slot in the parameter table and the name resolves to the first one.
    // Duplicate states are dropped instead, which leaves two.
    EXPECT_EQ(c->parameters().size(), 3u);
    EXPECT_EQ(c->FindParameter("MouthOpen"), 0);
    ASSERT_EQ(c->states().size(), 2u);
    EXPECT_EQ(c->defaultState(), 0);
    ASSERT_EQ(c->transitions().size(), 3u); // A -> Nowhere is gone
    // A condition that cannot be resolved stays in place with index -1. Removing it would strip
    // the transition of its only requirement.
    EXPECT_EQ(c->transitions()[0].conditions[0].parameter, -1);
    EXPECT_EQ(c->transitions()[1].conditions[0].parameter, -1);
    // Indices count the transitions that were kept: A -> B is 0, B -> A is 1 and the any-state one
    // is 2.
    EXPECT_EQ(c->anyStateTransitions(), (std::vector<int>{2}));
    EXPECT_EQ(c->states()[0].transitions, (std::vector<int>{0}));
    for (const char* text :
         {"'MouthOpen' is declared twice", "state 'A' is declared twice", "default state 'Missing'",
          "'A' -> 'Nowhere'", "unknown parameter 'Unknown'", "'Full' in a way its type"})
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, text)) << text;
}

} // namespace
