/*
 * Checks that the minutes set in app::Options reach the time game::TimeValidator reports, once
 * app::InstallHost has run with them.
 */
#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/StaticReset.h"
#include "engine/host/Host.h"
#include "game/economy/TimeValidator.h"

namespace {

// --time-offset moves the clock that every real-time timer reads.
TEST(GameSessionTest, TimeOffsetShiftsTheRealTimeTheGameReads) {
    for (int minutes : {0, 90, -600, 60 * 24 * 3}) {
        app::Options options;
        options.timeOffsetMinutes = minutes;
        app::InstallHost(options);
        // Two system clock readings bracket the game's, so a slow call cannot fail the test: 90
        // minutes must give at least 5399 s from the first and at most 5401 s from the second.
        const auto before = engine::DateTime::FromUnixLocal(std::time(nullptr));
        const auto seen = game::TimeValidator::Instance().GetRealTime();
        const auto after = engine::DateTime::FromUnixLocal(std::time(nullptr));
        const auto lo = engine::DateTime::TotalSecondsBetween(before, seen);
        const auto hi = engine::DateTime::TotalSecondsBetween(after, seen);
        SCOPED_TRACE(minutes);
        EXPECT_GE(lo, minutes * 60LL - 1);
        EXPECT_LE(hi, minutes * 60LL + 1);
        engine::StaticReset::ResetAll();
    }
}

} // namespace
