// The first-time tutorial as a new player meets it: --autoplay follows it from a fresh store to
// its end, and a game killed at any moment of it comes back to a tutorial that still finishes,
// pays its rewards once and leaves a sound store.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "ProcessRunner.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

using testsupport::kCurrencyKey;
using testsupport::ProcessResult;
using testsupport::ReadStoreJson;
using testsupport::RunExe;
using testsupport::TempDir;

const std::string kExe = FINFEAST_BINARY;
const std::string kTimeout = "/usr/bin/timeout";

engine::Json Report(const ProcessResult& r) {
    auto lines = r.outLines();
    if (lines.empty()) return {};
    auto j = engine::Json::Parse(lines.back());
    return j ? *j : engine::Json();
}

ProcessResult Autoplay(const TempDir& dir, const std::string& save, const std::string& seconds,
                       const std::string& seed) {
    return RunExe(kTimeout,
                  {"240", kExe, "--headless", "--autoplay", "--seconds", seconds, "--seed", seed,
                   "--report", "--save", save},
                  dir);
}

TEST(TutorialProcessTest, AutoplayFollowsTheTutorialToItsEndOnAFreshStore) {
    TempDir dir;
    const std::string save = dir.file("prefs.sqlite3");
    ProcessResult r = Autoplay(dir, save, "900", "7");
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    engine::Json report = Report(r);
    ASSERT_TRUE(report.IsObject()) << r.out;
    EXPECT_TRUE(report.Get("tutorial_finished").AsBool()) << r.out;
    EXPECT_GE(report.Get("tutorial_screens_completed").AsInt(), 10) << r.out;
    // The first egg chapter: the egg claimed and hatched, the tank's chest collected.
    EXPECT_GE(report.Get("eggs_hatched").AsInt(), 1) << r.out;
    EXPECT_GE(report.Get("chest_collections").AsInt(), 1) << r.out;
    auto store = ReadStoreJson(kExe, dir, save);
    EXPECT_EQ(store["FTUE_Finished_All"].AsInt(), 1);
    EXPECT_EQ(store["FTUE_BOOKMARK_FTUE_FirstRound_TapToPlay"].AsInt(), 1);
}

// Starts the game and kills it after `ms` of wall time (or lets it end first).
void RunAndKill(const TempDir& dir, const std::string& save, int ms, int seed) {
    const std::string out = dir.file("killed.out"), err = dir.file("killed.err");
    const std::string seedText = std::to_string(seed);
    pid_t pid = ::fork();
    if (pid == 0) {
        std::FILE* o = std::freopen(out.c_str(), "w", stdout);
        std::FILE* e = std::freopen(err.c_str(), "w", stderr);
        (void)o;
        (void)e;
        const char* argv[] = {kExe.c_str(), "--headless",     "--autoplay", "--seconds",  "900",
                              "--seed",     seedText.c_str(), "--save",     save.c_str(), nullptr};
        ::execv(kExe.c_str(), const_cast<char* const*>(argv));
        std::_Exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

TEST(TutorialProcessTest, KilledAtAnyMomentTheTutorialStillFinishesAndTheStoreHolds) {
    // Fresh stores, each played in short lives cut off by SIGKILL until its tutorial is done.
    // Lives are drawn around how long a whole tutorial takes on this machine now, learnt as
    // it goes (the machine may be busy), so the cuts fall all through the tutorial. Bounded:
    // 150 lives, 20 stores.
    std::mt19937 rng(20261225);
    std::uniform_real_distribution<double> share(0.15, 1.0);
    double tutorialMs = 400;
    int midTutorial = 0, stores = 0, lives = 0;
    for (; stores < 20 && midTutorial < 20 && lives < 150; ++stores) {
        SCOPED_TRACE("store " + std::to_string(stores));
        TempDir dir;
        const std::string save = dir.file("prefs.sqlite3");
        for (int life = 0; life < 12 && lives < 150; ++life, ++lives) {
            RunAndKill(dir, save, static_cast<int>(share(rng) * tutorialMs), lives + 1);
            if (!std::filesystem::exists(save)) {
                tutorialMs *= 1.2; // cut before the store was even made
                continue;
            }
            ASSERT_EQ(engine::PlayerPrefs::IntegrityCheck(save), "ok");
            auto store = ReadStoreJson(kExe, dir, save);
            if (store.count("FTUE_Finished_All")) {
                tutorialMs *= 0.85;
                break;
            }
            ++midTutorial;
        }
        // The player comes back once more and plays on: the tutorial ends, whatever was cut.
        ProcessResult last = Autoplay(dir, save, "900", std::to_string(stores + 11));
        ASSERT_EQ(last.exitCode, 0) << last.err.substr(0, 2000);
        EXPECT_TRUE(Report(last).Get("tutorial_finished").AsBool()) << last.out;
        auto store = ReadStoreJson(kExe, dir, save);
        EXPECT_EQ(store["FTUE_Finished_All"].AsInt(), 1);
        // The first round's fixed score is paid into the bar once, however often replayed.
        EXPECT_LE(store[kCurrencyKey + "EggEXP"].AsInt(),
                  store[kCurrencyKey + "EggEXP_Max"].AsInt());
    }
    EXPECT_GE(midTutorial, 20) << "kills inside the tutorial, over " << stores << " stores";
}

} // namespace
