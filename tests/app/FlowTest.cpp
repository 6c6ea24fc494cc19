// The whole flow as --autoplay goes through it: the privacy panel accepted, play from the main
// menu, rounds that end on the end-of-round screen and replay from it, the score paid into egg
// experience and the best score kept in the store.
#include <gtest/gtest.h>

#include <map>

#include "ProcessRunner.h"
#include "engine/storage/Json.h"

namespace {

using testsupport::kCurrencyKey;
using testsupport::ProcessResult;
using testsupport::ReadStoreJson;
using testsupport::RunExe;
using testsupport::TempDir;

const std::string kExe = FINFEAST_BINARY;
// Ten minutes of game time run in well under a minute; the wall-clock cap only catches a hang.
const std::string kTimeout = "/usr/bin/timeout";
const std::string kWallSeconds = "240";

TEST(FlowTest, AutoplayGoesThroughTheMenusAndEveryRoundEndsOnItsScreen) {
    TempDir dir;
    const std::string save = dir.file("prefs.sqlite3");
    // A returning player: the first-time tutorial (TutorialProcessTest) is behind them.
    ASSERT_EQ(RunExe(kExe, {"prefs", "--save", save, "set", "FTUE_Finished_All", "int", "1"}, dir)
                  .exitCode,
              0);
    ProcessResult r = RunExe(kTimeout,
                             {kWallSeconds, kExe, "--headless", "--autoplay", "--seconds", "600",
                              "--seed", "3", "--report", "--save", save},
                             dir);
    ASSERT_EQ(r.exitCode, 0) << "exit " << r.exitCode << " (124: timed out)\n"
                             << r.err.substr(0, 2000);
    auto lines = r.outLines();
    ASSERT_FALSE(lines.empty());
    auto report = engine::Json::Parse(lines.back());
    ASSERT_TRUE(report && report->IsObject()) << lines.back();

    const auto rounds = report->Get("rounds").AsInt();
    EXPECT_GE(rounds, 1) << lines.back();
    EXPECT_EQ(report->Get("eor_shown").AsInt(), rounds) << lines.back();

    auto store = ReadStoreJson(kExe, dir, save);
    EXPECT_EQ(store["Yes"].AsInt(), 1) << "the privacy panel was not accepted";
    // The rounds' scores filled egg experience: some is still in the bar, or it became eggs.
    EXPECT_TRUE(store[kCurrencyKey + "EggEXP"].AsInt() > 0 ||
                report->Get("eggs_granted").AsInt() > 0)
        << lines.back();
    EXPECT_GT(store[kCurrencyKey + "HiScore"].AsInt(), 0);
    EXPECT_EQ(store[kCurrencyKey + "HiScore"].AsInt(), report->Get("best_score").AsInt());
}

} // namespace
