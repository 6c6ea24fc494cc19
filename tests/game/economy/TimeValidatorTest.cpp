#include "game/economy/TimeValidator.h"

#include <gtest/gtest.h>

#include "EconomyTestSupport.h"
#include "engine/host/Host.h"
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

    host.SetTimeOffsetMinutes(45);
    EXPECT_EQ(TimeValidator::Instance().GetRealTime(), DateTime(2026, 1, 2, 0, 15, 0));

    host.AdvanceSeconds(10);
    EXPECT_EQ(TimeValidator::Instance().GetRealTime(), DateTime(2026, 1, 2, 0, 15, 10));
}

TEST_F(TimeValidatorTest, TimeBasedActionRunsBeforeReturning) {
    for (bool blocker : {true, false}) {
        int runs = 0;
        TimeValidator::Instance().TimeBasedAction([&] { ++runs; }, blocker);
        EXPECT_EQ(runs, 1) << blocker;
    }
    TimeValidator::Instance().TimeBasedAction({}); // nothing to run is fine
}

TEST_F(TimeValidatorTest, CheckTimeNeverCallsBack) {
    int calls = 0;
    TimeValidator::Instance().CheckTime(this, [&] { ++calls; }, [&] { ++calls; });
    TimeValidator::Instance().CheckTime(nullptr);
    EXPECT_EQ(calls, 0);
}

} // namespace
