// Killing the game at random moments never damages its store and never takes back progress
// of a round that had ended.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <thread>

#include "app/StoreProcessSupport.h"

namespace {

using namespace testsupport;

// Bounded by count and by time, whichever comes first. FINFEAST_KILLS and
// FINFEAST_KILL_SECONDS override them for a long soak by hand.
constexpr int kKills = 40;
constexpr auto kBudget = std::chrono::seconds(60);

struct Progress {
    long long rounds = 0, fish = 0, best = 0;
};

Progress ProgressOf(const std::map<std::string, std::string>& store) {
    return {IntOf(store, "RoundsPlayed"), IntOf(store, "TotalFishEaten"),
            IntOf(store, kHiScoreKey)};
}

TEST(StoreKillTest, RandomKillsNeverDamageTheStoreOrUndoEndedRounds) {
    TempDir dir;
    const std::string store = dir.file("prefs.sqlite3");
    int kills = kKills;
    if (const char* n = std::getenv("FINFEAST_KILLS")) kills = std::max(1, std::atoi(n));
    std::chrono::seconds budget = kBudget;
    if (const char* n = std::getenv("FINFEAST_KILL_SECONDS"))
        budget = std::chrono::seconds(std::max(1, std::atoi(n)));

    std::mt19937 rng(12345);
    // Up to a few rounds' worth of wall time: kills land in menus, rounds, deaths and commits.
    std::uniform_int_distribution<int> delayMs(30, 1200);
    const std::regex saved(R"(Round over and saved: fish eaten (\d+), best score (\d+))");

    Progress before;
    long long endedRounds = 0;
    int done = 0;
    const auto start = std::chrono::steady_clock::now();
    for (; done < kills && std::chrono::steady_clock::now() - start < budget; ++done) {
        SCOPED_TRACE("kill " + std::to_string(done + 1));
        Child game =
            Spawn(FINFEAST_BINARY,
                  {"--headless", "--autoplay", "--seed", std::to_string(done + 1), "--save", store},
                  dir, "game");
        std::this_thread::sleep_for(Scaled(delayMs(rng)));
        ::kill(game.pid, SIGKILL);
        const ProcessResult r = game.Wait();
        ASSERT_EQ(r.exitCode, 128 + SIGKILL) << r.err;

        // Looked at through a copy: the store itself keeps the log the kill left, so the next
        // game is the one to open it after a crash, as a player's next launch would.
        const std::string copy = dir.file("copy.sqlite3");
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(copy + suffix);
        std::filesystem::copy_file(store, copy);
        if (std::filesystem::exists(store + "-wal"))
            std::filesystem::copy_file(store + "-wal", copy + "-wal");
        ASSERT_EQ(IntegrityCheck(copy), "ok");
        const Progress now = ProgressOf(ReadStore(copy, dir));
        EXPECT_GE(now.rounds, before.rounds);
        EXPECT_GE(now.fish, before.fish);
        EXPECT_GE(now.best, before.best);
        // Every round the game reported as saved before it died is in the store.
        for (auto it = std::sregex_iterator(r.err.begin(), r.err.end(), saved);
             it != std::sregex_iterator(); ++it) {
            ++endedRounds;
            EXPECT_GE(now.fish, std::stoll((*it)[1])) << r.err;
            EXPECT_GE(now.best, std::stoll((*it)[2])) << r.err;
        }
        before = now;
    }
    // The figure for the record: how many kills, how many ended rounds they interrupted.
    std::printf("%d kills in %.1f s; %lld ended rounds kept; store at %lld rounds, %lld fish\n",
                done,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                endedRounds, before.rounds, before.fish);
    EXPECT_GT(before.rounds, 0) << "no kill landed after a round had started";
}

} // namespace
