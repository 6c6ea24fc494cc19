#include "game/world/SpawnPercentages.h"

#include "engine/core/Log.h"

namespace game {

int32_t SpawnPercentages::Total() const {
    int32_t total = 0;
    for (int i = 0; i < LEVELCOUNT; ++i)
        if (HasSpawnLevel(levels, i)) total += percentArr[static_cast<size_t>(i)];
    return total;
}

bool SpawnPercentages::Normalise() {
    // A kit without enemy spawners has no levels; there is nothing to share out.
    if (levels == SpawnLevels::None) return true;
    int32_t total = Total();
    while (total != 100) {
        const bool raise = total <= 100;
        int32_t running = total;
        for (int i = 0; i < LEVELCOUNT && running != 100; ++i) {
            int32_t& p = percentArr[static_cast<size_t>(i)];
            if (!HasSpawnLevel(levels, i) || p <= 1) continue;
            p += raise ? 1 : -1;
            running += raise ? 1 : -1;
        }
        if (running == total) {
            // Only levels at 0 or 1 percent are set: nothing can move, so stop here rather
            // than loop for ever on bad kit data.
            engine::Log::Warning("Spawn percentages cannot be normalised to 100");
            return false;
        }
        total = running;
    }
    return true;
}

int SpawnPercentages::Roll(int roll, float& spawnRadius) const {
    int32_t sum = 0;
    for (int i = 0; i < LEVELCOUNT; ++i) {
        if (!HasSpawnLevel(levels, i)) continue;
        sum += percentArr[static_cast<size_t>(i)];
        if (sum >= roll) {
            spawnRadius = spawnRadiusArr[static_cast<size_t>(i)];
            return i;
        }
    }
    spawnRadius = 0;
    engine::Log::Error("SPAWNER ROLL FAILED!");
    return 0;
}

} // namespace game
