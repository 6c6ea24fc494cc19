#include "app/RunStats.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/Json.h"
#include "game/core/GameController.h"
#include "game/player/Player.h"

namespace app {

namespace {
// Rounds are measured for allocations only after their first seconds, when pools are warm.
constexpr float kRoundWarmUp = 10.0f;
// A level-up changes the model 0.3 s later: both frames are left out of the allocation count.
constexpr float kLevelChangeQuiet = 0.4f;
} // namespace

// Rounds are counted where they end (below), like fish_eaten, so a round cut off by the end of
// the run is in neither; every counted round has shown its end-of-round screen.
void RunStats::ObserveFrame(float dt, uint64_t allocs) {
    const game::Player* p = game::Player::instance();
    const bool playing = game::GameController::currentState() == game::GameStates::Game;
    if (p && fishAtStart < 0) fishAtStart = p->fishEaten;
    if (p && p->level != lastLevel) {
        if (lastLevel >= 0) sinceLevelChange = 0;
        lastLevel = p->level;
    }
    sinceLevelChange += dt;
    if (p && playing) {
        maxLevel = std::max(maxLevel, p->level);
        maxStage = std::max(maxStage, p->level / std::max(1, p->majorTransformationIntervals));
    }
    // The frame a round ends, the game stores its lifetime count.
    if (p && wasPlaying && !playing && p->currentState() == game::Player::PlayerStates::Dead) {
        fishEaten = p->fishEaten - fishAtStart;
        ++rounds;
    }
    wasPlaying = playing;

    if (playing) {
        roundTime += dt;
        if (roundTime > kRoundWarmUp && sinceLevelChange > kLevelChangeQuiet) {
            roundAllocs += allocs;
            ++roundFrames;
        }
    } else {
        roundTime = 0;
    }
}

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
    return roundFrames > 0 ? static_cast<double>(roundAllocs) / static_cast<double>(roundFrames)
                           : 0.0;
}

std::string RunStats::ToJson() const {
    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    engine::Json j = engine::Json::Object();
    j.Set("frames", engine::Json::Int(frames));
    j.Set("rounds", engine::Json::Int(rounds));
    j.Set("eor_shown", engine::Json::Int(eorShown));
    j.Set("max_level", engine::Json::Int(maxLevel));
    j.Set("max_stage", engine::Json::Int(maxStage));
    j.Set("fish_eaten", engine::Json::Int(fishEaten));
    j.Set("best_score", engine::Json::Int(bestScore));
    j.Set("coins", engine::Json::Int(coins));
    j.Set("egg_exp", engine::Json::Int(eggExp));
    j.Set("eggs_granted", engine::Json::Int(eggsGranted));
    j.Set("eggs_hatched", engine::Json::Int(eggsHatched));
    j.Set("characters_unlocked", engine::Json::Int(charactersUnlocked));
    j.Set("feeds", engine::Json::Int(feeds));
    j.Set("evolutions", engine::Json::Int(evolutions));
    j.Set("chest_collections", engine::Json::Int(chestCollections));
    j.Set("coins_from_tank", engine::Json::Int(coinsFromTank));
    j.Set("tank_level", engine::Json::Int(tankLevel));
    j.Set("chest_coins", engine::Json::Int(chestCoins));
    j.Set("sim_ms_p50", engine::Json::Number(round3(SimPercentile(50))));
    j.Set("sim_ms_p99", engine::Json::Number(round3(SimPercentile(99))));
    j.Set("allocs_per_frame", engine::Json::Number(round3(AllocsPerFrame())));
    return j.Dump();
}

} // namespace app
