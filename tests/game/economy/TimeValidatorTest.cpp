/*
 * Checks that game code asking TimeValidator for the time gets the host's clock plus the host's
 * minute offset, and that its validation calls never hold anything up. The clock tests install a
 * ScriptedHost, set its time directly or hand it a ManualClock, and then compare GetRealTime with
 * dates worked out by hand. The remaining tests call the singleton directly and count how often it
 * runs the callbacks it is given.
 */
#include "game/economy/TimeValidator.h"

#include <gtest/gtest.h>

#include <memory>

#include "EconomyTestSupport.h"
#include "engine/host/Host.h"
#include "engine/host/ManualClock.h"
#include "engine/host/ScriptedHost.h"

using engine::DateTime;
using game::TimeValidator;

namespace {

class TimeValidatorTest : public economy_test::SceneTest {};

TEST_F(TimeValidatorTest, OneInstanceAlwaysValidatedWithNoOffset) {
    TimeValidator& a = TimeValidator::Instance();
    EXPECT_EQ(&a, &TimeValidator::Instance());
    EXPECT_TRUE(a.IsValidated());
    EXPECT_EQ(a.TimeOffset(), 0.0);
}

TEST_F(TimeValidatorTest, RealTimeIsTheHostClockIncludingItsOffset) {
    auto& host = engine::Host::Install<engine::ScriptedHost>();
    host.SetNow(DateTime(2026, 1, 1, 23, 30, 0));
    EXPECT_EQ(TimeValidator::Instance().GetRealTime(), DateTime(2026, 1, 1, 23, 30, 0));

    // 23:30 plus 45 minutes crosses midnight, so the date has to move on as well as the time.
    host.SetTimeOffsetMinutes(45);
    EXPECT_EQ(TimeValidator::Instance().GetRealTime(), DateTime(2026, 1, 2, 0, 15, 0));

    // Advancing the clock keeps the offset: ten seconds are added to the shifted 00:15:00.
    host.AdvanceSeconds(10);
    EXPECT_EQ(TimeValidator::Instance().GetRealTime(), DateTime(2026, 1, 2, 0, 15, 10));
}

// The --time-offset shift reaches every timer through GetRealTime, both ways and across days.
TEST_F(TimeValidatorTest, RealTimeFollowsAManualClockShiftedByTheOffsetInMinutes) {
    struct Case {
        int offsetMinutes;
        DateTime expected;
    };
    // 2026 is not a leap year, so 15 minutes after 23:50 on February 28 is March 1. The 366-day
    // case lands on March 1, 2027, because 365 days lead back to February 28.
    const Case cases[] = {
        {0, DateTime(2026, 2, 28, 23, 50, 0)},
        {15, DateTime(2026, 3, 1, 0, 5, 0)},
        {-1440, DateTime(2026, 2, 27, 23, 50, 0)},
        {60 * 24 * 366, DateTime(2027, 3, 1, 23, 50, 0)},
    };
    auto& host = engine::Host::Install<engine::ScriptedHost>();
    auto clock = std::make_unique<engine::ManualClock>(DateTime(2026, 2, 28, 23, 50, 0));
    // Taken before the move, because the host owns the clock afterwards and the test still has to
    // advance it.
    engine::ManualClock& manual = *clock;
    host.SetClock(std::move(clock));
    for (const Case& c : cases) {
        // Each offset replaces the one before. If they added up, -1440 after 15 would give 00:05
        // on February 28 instead of 23:50 on the 27th.
        host.SetTimeOffsetMinutes(c.offsetMinutes);
        EXPECT_EQ(TimeValidator::Instance().GetRealTime(), c.expected) << c.offsetMinutes;
    }
    host.SetTimeOffsetMinutes(0);
    manual.AdvanceSeconds(61);
    EXPECT_EQ(TimeValidator::Instance().GetRealTime(), DateTime(2026, 2, 28, 23, 51, 1));
}

TEST_F(TimeValidatorTest, TimeBasedActionRunsBeforeReturning) {
    for (bool blocker : {true, false}) {
        int runs = 0;
        // The count is read straight after the call, so an action put off until later would show
        // as 0 runs.
        TimeValidator::Instance().TimeBasedAction([&] { ++runs; }, blocker);
        EXPECT_EQ(runs, 1) << blocker;
    }
    TimeValidator::Instance().TimeBasedAction({}); // nothing to run is fine
}

TEST_F(TimeValidatorTest, CheckTimeNeverCallsBack) {
    int calls = 0;
    // Both callbacks raise the same counter, so a call to either one fails the test.
    TimeValidator::Instance().CheckTime(
        this, [&] { ++calls; }, [&] { ++calls; });
    TimeValidator::Instance().CheckTime(nullptr);
    EXPECT_EQ(calls, 0);
}

} // namespace
