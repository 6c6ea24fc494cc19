#include "game/economy/TimeValidator.h"

#include <cmath>
#include <cstdint>

#include "engine/host/Host.h"

namespace game {

TimeValidator& TimeValidator::Instance() {
    // Its state never changes, so it needs no reset between scenes.
    static TimeValidator instance;
    return instance;
}

void TimeValidator::CheckTime(const void* /*owner*/, std::function<void()> /*success*/,
                              std::function<void()> /*fail*/) {}

void TimeValidator::TimeBasedAction(const std::function<void()>& action,
                                    bool /*shouldShowBlocker*/) {
    if (action) action();
}

engine::DateTime TimeValidator::GetRealTime() const {
    engine::DateTime now = engine::Host::Current().Now();
    if (offsetSeconds == 0.0) return now;
    return now.AddSeconds(-static_cast<std::int64_t>(std::llround(offsetSeconds)));
}

} // namespace game
