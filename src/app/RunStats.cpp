#include "app/RunStats.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/Json.h"

namespace app {

double RunStats::SimPercentile(double p) const {
    if (simMs.empty()) return 0;
    std::vector<double> sorted = simMs;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest value with at least p of the samples at or below it.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double RunStats::AllocsPerFrame() const {
    return roundFrames > 0 ? static_cast<double>(roundAllocs) / static_cast<double>(roundFrames) : 0.0;
}

std::string RunStats::ToJson() const {
    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    engine::Json j = engine::Json::Object();
    j.Set("frames", engine::Json::Int(frames));
    j.Set("rounds", engine::Json::Int(rounds));
    j.Set("max_level", engine::Json::Int(maxLevel));
    j.Set("max_stage", engine::Json::Int(maxStage));
    j.Set("fish_eaten", engine::Json::Int(fishEaten));
    j.Set("best_score", engine::Json::Int(bestScore));
    j.Set("coins", engine::Json::Int(coins));
    j.Set("egg_exp", engine::Json::Int(eggExp));
    j.Set("sim_ms_p50", engine::Json::Number(round3(SimPercentile(50))));
    j.Set("sim_ms_p99", engine::Json::Number(round3(SimPercentile(99))));
    j.Set("allocs_per_frame", engine::Json::Number(round3(AllocsPerFrame())));
    return j.Dump();
}

} // namespace app
