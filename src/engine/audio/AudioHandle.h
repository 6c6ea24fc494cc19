#pragma once
// Names one playing instance of an audio item. Handles go stale when the instance ends;
// a stale or default handle is safe to pass anywhere and simply does nothing.
#include <cstdint>

namespace engine {

struct AudioHandle {
    uint32_t id = 0; // 0 = no instance
    constexpr bool valid() const { return id != 0; }
    constexpr bool operator==(const AudioHandle&) const = default;
};

} // namespace engine
