#pragma once
// The device clock, in the local time zone.
#include "engine/host/Clock.h"

namespace engine {

class SystemClock : public Clock {
public:
    DateTime Now() const override;
};

} // namespace engine
