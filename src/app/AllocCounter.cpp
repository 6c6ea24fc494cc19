#include "app/AllocCounter.h"

#include <atomic>

namespace app {

namespace {
// Atomic: the sound device's thread (and any library's) allocates beside the game's.
std::atomic<uint64_t> g_count{0};
bool g_active = false;
} // namespace

uint64_t AllocCounter::Count() {
    return g_count.load(std::memory_order_relaxed);
}
void AllocCounter::Increment() {
    g_count.fetch_add(1, std::memory_order_relaxed);
}
bool AllocCounter::Active() {
    return g_active;
}
void AllocCounter::SetActive(bool on) {
    g_active = on;
}

} // namespace app
