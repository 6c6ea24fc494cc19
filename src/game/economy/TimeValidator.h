#pragma once
// The one place game code asks for the current time of its real-time timers (egg hatching, tank
// coins, the ad crab, the rate-us reminder). The device clock is trusted: time always counts as
// validated and the correction is always zero, so this is a pass-through to the host's local
// clock (which --time-offset shifts).
#include <functional>

#include "engine/storage/DateTime.h"

namespace game {

class TimeValidator {
public:
    // The single instance, created on first use.
    static TimeValidator& Instance();

    bool IsValidated() const { return validated; }
    // Seconds by which the device clock runs ahead of true time.
    double TimeOffset() const { return offsetSeconds; }

    // Kept for the callers at start and on resume: there is nothing to check, so neither
    // callback ever runs.
    void CheckTime(const void* owner, std::function<void()> success = {},
                   std::function<void()> fail = {});
    // Runs the action before returning; no blocker is ever needed.
    void TimeBasedAction(const std::function<void()>& action, bool shouldShowBlocker = true);
    // The host's local date-time minus TimeOffset.
    engine::DateTime GetRealTime() const;

    TimeValidator(const TimeValidator&) = delete;
    TimeValidator& operator=(const TimeValidator&) = delete;

private:
    TimeValidator() = default;

    bool validated = true;
    double offsetSeconds = 0.0;
};

} // namespace game
