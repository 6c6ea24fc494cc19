/*
 * Collects resets in one list and replays them in registration order, never emptying it.
 */
#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so Register works during static initialisation.
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

bool StaticReset::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void StaticReset::ResetAll() {
    // A reset must not call Register: growth would invalidate this loop's iterators.
    for (auto& r : Resets())
        r();
}

} // namespace engine
