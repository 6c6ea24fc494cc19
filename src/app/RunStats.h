#pragma once
// What one run of the game did, for --report.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct RunStats {
    long long frames = 0;
    int rounds = 0;
    int maxLevel = 0;
    int maxStage = 0;
    long long fishEaten = 0;
    long long bestScore = 0;
    long long coins = 0;
    long long eggExp = 0;
    // Simulation time of each frame, milliseconds (drawing excluded).
    std::vector<double> simMs;
    // Allocations and frames counted during rounds after their first 10 s.
    uint64_t roundAllocs = 0;
    long long roundFrames = 0;

    double SimPercentile(double p) const;
    double AllocsPerFrame() const;
    // One compact JSON object.
    std::string ToJson() const;
};

} // namespace app
