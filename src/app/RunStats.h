#pragma once
// What one run of the game did, for --report.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Frame times as counts per microsecond (frames of 100 ms or more share the last count), so a
// window left open for hours keeps a fixed amount of memory and percentiles stay exact to the
// microsecond the report prints.
class FrameTimes {
public:
    static constexpr size_t kBins = 100001;
    FrameTimes() : m_bins(kBins, 0) {}
    void push_back(double ms);
    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    double back() const { return m_last; }
    // Nearest rank: the smallest time with at least p percent of the frames at or below it.
    double Percentile(double p) const;

private:
    std::vector<uint32_t> m_bins;
    size_t m_count = 0;
    double m_last = 0;
};

// One round that ended, as it happened (for --rounds-csv and the balance report).
struct RoundRecord {
    double seconds = 0;     // in play, from the round's first frame to its death
    std::string_view cause; // "hunger", "bite", "obstacle", "mine" or "unknown"
    int level = 0;          // the highest reached
    int stage = 0;          // the evolution stage of that level
    long long score = 0;    // the round's score as the game counted it
    long long fishEaten = 0;
    long long coins = 0; // coins picked up during the round
};

struct RunStats {
    long long frames = 0;
    int rounds = 0;
    int eorShown = 0; // times the end-of-round screen opened
    int maxLevel = 0;
    int maxStage = 0;
    long long fishEaten = 0;
    long long bestScore = 0;
    long long coins = 0;
    long long eggExp = 0;
    // Tutorial screens completed and whether the whole tutorial is ("FTUE_Finished_All" is 1).
    int tutorialScreensCompleted = 0;
    bool tutorialFinished = false;
    // The collection game: eggs granted and hatched in this run, characters unlocked in the
    // store at its end, fish fed and evolved in this run.
    int eggsGranted = 0;
    int eggsHatched = 0;
    int charactersUnlocked = 0;
    int charactersFromShop = 0; // unlocked by the shop's grants in this run
    int feeds = 0;
    int evolutions = 0;
    // The tank: chest collections that paid in this run and the coins they paid, the tank's
    // level and the coins its chest shows at the end.
    int chestCollections = 0;
    long long coinsFromTank = 0;
    int tankLevel = 0;
    long long chestCoins = 0;
    // The store's fish food at the end, and the videos the player watched in the shop.
    long long fishFood = 0;
    int videosWatched = 0;
    // Every round that ended, in order.
    std::vector<RoundRecord> roundList;
    // Simulation time of each frame, milliseconds (drawing excluded).
    FrameTimes simMs;
    // Allocations and frames counted during rounds after their first 10 s.
    uint64_t roundAllocs = 0;
    long long roundFrames = 0;

    // Watching state.
    int lastLevel = -1;
    float roundTime = 0;
    float sinceLevelChange = 1e9f;
    long long fishAtStart = -1;
    bool wasPlaying = false;
    // The round being recorded: whether one is on, and its figures so far.
    bool inRound = false;
    RoundRecord current;
    long long fishAtRoundStart = 0;
    long long lastCoins = 0;
    bool wasWaitingForVideo = false;

    // Follows the rounds from the game's own state: call after each frame's step, once the
    // scene is built, with the heap allocations that frame made. rounds and fish_eaten count
    // the rounds that have ended (fish_eaten is the count the game keeps as "TotalFishEaten");
    // a round cut off by the end of the run is in neither.
    void ObserveFrame(float dt, uint64_t allocs);

    double SimPercentile(double p) const;
    double AllocsPerFrame() const;
    // One compact JSON object.
    std::string ToJson() const;
    // The ended rounds as CSV, a header line first; the same rounds give the same text.
    std::string RoundsCsv() const;
};

} // namespace app
