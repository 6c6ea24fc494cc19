/*
 * Each reading converts the current system time to a local DateTime.
 */
#include "engine/host/SystemClock.h"

#include <ctime>

namespace engine {

DateTime SystemClock::Now() const {
    return DateTime::FromUnixLocal(std::time(nullptr));
}

} // namespace engine
