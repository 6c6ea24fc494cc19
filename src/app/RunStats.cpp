#include "app/RunStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/storage/Json.h"
#include "game/ads/ADManager.h"
#include "game/core/GameController.h"
#include "game/economy/SaveHandler.h"
#include "game/economy/Inventory.h"
#include "game/player/Player.h"
#include "game/tutorial/FTUEManager.h"

namespace app {

namespace {
// Rounds are measured for allocations only after their first seconds, when pools are warm.
constexpr float kRoundWarmUp = 10.0f;
// A level-up changes the model 0.3 s later: both frames are left out of the allocation count.
constexpr float kLevelChangeQuiet = 0.4f;

std::string_view CauseName(game::Player::DeathCause c) {
    using D = game::Player::DeathCause;
    switch (c) {
    case D::Hunger:
        return "hunger";
    case D::Bite:
        return "bite";
    case D::Obstacle:
        return "obstacle";
    case D::Mine:
        return "mine";
    case D::None:
        break;
    }
    return "unknown";
}

long long Held(game::Inventory::CurrencyTypes c) {
    return game::Inventory::Currencies.Get(c);
}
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
    using C = game::Inventory::CurrencyTypes;
    // Coins picked up: what the round's frames add, less a video's reward that lands in
    // the round (the shop's coin packs are answered a few seconds after the tap).
    const long long coinsNow = Held(C::Coins);
    const game::ADManager* ads = game::ADManager::instance();
    const bool waitingForVideo = ads && ads->IsWaitingForVideo();
    const bool videoAnswered = wasWaitingForVideo && !waitingForVideo;
    wasWaitingForVideo = waitingForVideo;
    if (inRound && !videoAnswered) current.coins += coinsNow - lastCoins;
    lastCoins = coinsNow;
    if (p && playing && !inRound) {
        inRound = true;
        current = RoundRecord{};
        fishAtRoundStart = p->fishEaten;
    }
    if (p && playing) {
        current.seconds += dt;
        current.level = std::max(current.level, p->level);
        current.stage = current.level / std::max(1, p->majorTransformationIntervals);
    }
    // The frame a round ends, the game stores its lifetime count.
    if (p && wasPlaying && !playing && p->currentState() == game::Player::PlayerStates::Dead) {
        fishEaten = p->fishEaten - fishAtStart;
        ++rounds;
        if (inRound) {
            current.cause = CauseName(p->deathCause);
            current.score = Held(C::CurrentScore);
            current.fishEaten = p->fishEaten - fishAtRoundStart;
            roundList.push_back(current);
            inRound = false;
        }
    }
    // The tutorial's progress between rounds and on the frame a round starts (screens move on
    // only outside the round), so the store is not asked on the frames of a round.
    if (!playing || !wasPlaying) {
        if (const game::FTUEManager* t = game::FTUEManager::instance())
            tutorialScreensCompleted = t->ScreensCompleted();
        tutorialFinished = game::SaveHandler::GetInt(game::FTUEManager::kAllKey, 0) == 1;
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

void FrameTimes::push_back(double ms) {
    const double us = std::round(std::max(0.0, ms) * 1000.0);
    const size_t bin = us >= static_cast<double>(kBins - 1) ? kBins - 1 : static_cast<size_t>(us);
    ++m_bins[bin];
    ++m_count;
    m_last = ms;
}

double FrameTimes::Percentile(double p) const {
    if (m_count == 0) return 0;
    const double rank = std::ceil(p / 100.0 * static_cast<double>(m_count));
    const size_t want = rank < 1 ? 1 : std::min(static_cast<size_t>(rank), m_count);
    size_t seen = 0;
    for (size_t i = 0; i < kBins; ++i) {
        seen += m_bins[i];
        if (seen >= want) return static_cast<double>(i) / 1000.0;
    }
    return static_cast<double>(kBins - 1) / 1000.0;
}

double RunStats::SimPercentile(double p) const {
    return simMs.Percentile(p);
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
    j.Set("tutorial_screens_completed", engine::Json::Int(tutorialScreensCompleted));
    j.Set("tutorial_finished", engine::Json::Bool(tutorialFinished));
    j.Set("eggs_granted", engine::Json::Int(eggsGranted));
    j.Set("eggs_hatched", engine::Json::Int(eggsHatched));
    j.Set("characters_unlocked", engine::Json::Int(charactersUnlocked));
    j.Set("characters_from_shop", engine::Json::Int(charactersFromShop));
    j.Set("feeds", engine::Json::Int(feeds));
    j.Set("evolutions", engine::Json::Int(evolutions));
    j.Set("chest_collections", engine::Json::Int(chestCollections));
    j.Set("coins_from_tank", engine::Json::Int(coinsFromTank));
    j.Set("tank_level", engine::Json::Int(tankLevel));
    j.Set("chest_coins", engine::Json::Int(chestCoins));
    j.Set("fish_food", engine::Json::Int(fishFood));
    j.Set("videos_watched", engine::Json::Int(videosWatched));
    j.Set("sim_ms_p50", engine::Json::Number(round3(SimPercentile(50))));
    j.Set("sim_ms_p99", engine::Json::Number(round3(SimPercentile(99))));
    j.Set("allocs_per_frame", engine::Json::Number(round3(AllocsPerFrame())));
    return j.Dump();
}

std::string RunStats::RoundsCsv() const {
    std::string out = "round,seconds,cause,level,stage,score,fish_eaten,coins\n";
    char line[160];
    int n = 0;
    for (const RoundRecord& r : roundList) {
        std::snprintf(line, sizeof line, "%d,%.3f,%.*s,%d,%d,%lld,%lld,%lld\n", ++n, r.seconds,
                      static_cast<int>(r.cause.size()), r.cause.data(), r.level, r.stage, r.score,
                      r.fishEaten, r.coins);
        out += line;
    }
    return out;
}

} // namespace app
