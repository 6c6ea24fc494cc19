#pragma once
// Heap allocations made by the process so far. The game executable replaces the global
// operator new to count them; anywhere else (tests) the count stays 0.
#include <cstdint>

namespace app {

struct AllocCounter {
    static uint64_t Count();
    static void Increment();
    // True in a process whose operator new counts.
    static bool Active();
    static void SetActive(bool on);
};

} // namespace app
