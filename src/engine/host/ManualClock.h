#pragma once
// A clock that stands still until told otherwise, for tests and replays.
#include <cstdint>

#include "engine/host/Clock.h"

namespace engine {

class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime(2026, 1, 1, 0, 0, 0)) : now(start) {}
    DateTime Now() const override { return now; }
    void Set(DateTime t) { now = t; }
    void AdvanceSeconds(std::int64_t seconds) { now = now.AddSeconds(seconds); }

private:
    DateTime now;
};

} // namespace engine
