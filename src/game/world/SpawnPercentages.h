#pragma once
// A kit's level chances: which levels its enemy spawners may place, the chance of each and
// the spawn radius that goes with each level.
#include <array>
#include <cstdint>

#include "game/world/SpawnLevels.h"

namespace game {

struct SpawnPercentages {
    static constexpr int LEVELCOUNT = 18;

    SpawnLevels levels = SpawnLevels::None;
    std::array<int32_t, LEVELCOUNT> percentArr{};
    std::array<float, LEVELCOUNT> spawnRadiusArr{};

    // Nudges the chances of the set levels by one point per pass until they add up to 100.
    // Levels at 0 or 1 percent are left alone; no set level at all is fine as it is. Returns
    // false (leaving the values nudged so far) when no set level can move, which would
    // otherwise never end.
    bool Normalise();
    // Sum of the chances of the set levels.
    int32_t Total() const;
    // The level whose running sum first reaches roll (1 to 100) and its radius; level 0 and
    // radius 0 with the error "SPAWNER ROLL FAILED!" when the chances never reach it.
    int Roll(int roll, float& spawnRadius) const;
};

} // namespace game
