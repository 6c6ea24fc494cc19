#include "app/AllocCounter.h"

namespace app {

namespace {
uint64_t g_count = 0;
bool g_active = false;
} // namespace

uint64_t AllocCounter::Count() {
    return g_count;
}
void AllocCounter::Increment() {
    ++g_count;
}
bool AllocCounter::Active() {
    return g_active;
}
void AllocCounter::SetActive(bool on) {
    g_active = on;
}

} // namespace app
