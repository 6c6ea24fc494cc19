#pragma once
// Where the host's local time comes from; tests put a clock they control in its place.
#include "engine/storage/DateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // The device's local date-time.
    virtual DateTime Now() const = 0;
};

} // namespace engine
