// The balance report: a round's length and cause of death are recorded as they happened, the
// same seeds give the same tables byte for byte, and the page shows every plot it promises.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "app/Balance.h"
#include "app/FrameLoop.h"
#include "app/MenuPilot.h"
#include "app/RunStats.h"
#include "content/AudioData.h"
#include "content/RoundData.h"
#include "content/SceneBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/core/GameController.h"
#include "game/player/Player.h"

namespace {

using testsupport::ReadAll;
using testsupport::RunExe;
using testsupport::TempDir;

// One round of the shipped game with nobody steering: the menu pilot starts it, then the
// fish is left alone, or killed by a mine at a given second of play. The test keeps its own
// count of the seconds in play and of what ended the round.
struct ScriptedRound {
    double seconds = 0;
    game::Player::DeathCause cause = game::Player::DeathCause::None;
    int level = 0;
    app::RunStats stats;
};

ScriptedRound PlayOneRound(int mineAtFrame) {
    ScriptedRound out;
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    std::string error;
    auto settings = content::LoadSettings(error);
    auto audio = content::LoadAudio(error);
    EXPECT_TRUE(settings && audio) << error;
    if (!settings || !audio) return out;
    auto round = content::LoadRound(*settings, error);
    EXPECT_TRUE(round) << error;
    if (!round) return out;
    engine::PlayerPrefs::Close(); // a store in memory
    engine::Random::InitState(3);
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    content::RegisterAudio(*audio);
    EXPECT_TRUE(content::BuildScene(scene, *settings, error, round.get())) << error;
    app::MenuPilot pilot(true);
    app::FrameParts parts{.scene = scene, .pilot = &pilot, .stats = &out.stats};
    int inPlay = 0;
    for (int frame = 0; frame < 60 * 900 && out.stats.rounds == 0; ++frame) {
        game::Player* p = game::Player::instance();
        if (p && inPlay == mineAtFrame) p->Die(game::Player::DeathCause::Mine);
        app::RunFrame(parts);
        if (game::GameController::currentState() == game::GameStates::Game) {
            ++inPlay;
        } else if (p && p->currentState() == game::Player::PlayerStates::Dead && inPlay > 0 &&
                   out.cause == game::Player::DeathCause::None) {
            out.cause = p->deathCause;
            out.level = p->level;
        }
    }
    out.seconds = inPlay * static_cast<double>(app::kFixedFrameTime);
    return out;
}

TEST(BalanceTest, ARoundsLengthAndCauseOfDeathLandInTheTableAsTheyHappened) {
    struct Case {
        const char* what;
        int mineAtFrame; // -1: left alone until it starves or is eaten
        const char* cause;
    };
    const Case cases[] = {{"a mine after 1.5 s of play", 90, "mine"}, {"left alone", -1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRound r = PlayOneRound(c.mineAtFrame);
        ASSERT_EQ(r.stats.rounds, 1);
        ASSERT_EQ(r.stats.roundList.size(), 1u);
        const app::RoundRecord& rec = r.stats.roundList[0];
        EXPECT_NEAR(rec.seconds, r.seconds, 1e-6);
        if (c.mineAtFrame >= 0) {
            EXPECT_NEAR(rec.seconds, c.mineAtFrame / 60.0, 1e-6);
        }
        if (c.cause) {
            EXPECT_EQ(rec.cause, c.cause);
        }
        // Whatever ended the round alone, the table names it.
        EXPECT_NE(r.cause, game::Player::DeathCause::None);
        EXPECT_NE(rec.cause, "unknown");
        EXPECT_EQ(rec.level, r.level);
        EXPECT_EQ(rec.fishEaten, r.stats.fishEaten);
        // The CSV row says the same.
        char row[96];
        std::snprintf(row, sizeof row, "1,%.3f,%.*s,%d,", r.seconds,
                      static_cast<int>(rec.cause.size()), rec.cause.data(), r.level);
        const std::string csv = r.stats.RoundsCsv();
        EXPECT_EQ(csv.rfind("round,seconds,cause,level,stage,score,fish_eaten,coins\n", 0), 0u);
        EXPECT_NE(csv.find(std::string("\n") + row), std::string::npos) << csv;
    }
}

TEST(BalanceTest, ThePlanDealsSkillsAndMovesTheClockOnThroughTheDays) {
    app::BalanceCommand cmd;
    cmd.players = 4;
    cmd.days = 2;
    cmd.sessionsPerDay = 3;
    cmd.skill = "novice,expert";
    const auto plan = app::PlanBalance(cmd);
    ASSERT_EQ(plan.size(), 24u);
    for (size_t i = 0; i < plan.size(); ++i) {
        const app::BalanceSession& s = plan[i];
        EXPECT_EQ(s.skill, s.player % 2 == 1 ? "novice" : "expert");
        // A player's sessions come in order, each later on the clock than the one before.
        if (i % 6 != 0) {
            EXPECT_GT(s.timeOffsetMinutes, plan[i - 1].timeOffsetMinutes);
        }
        EXPECT_GE(s.timeOffsetMinutes, (s.day - 1) * 1440 + 7 * 60);
        EXPECT_LT(s.timeOffsetMinutes, (s.day - 1) * 1440 + 23 * 60);
    }
    EXPECT_TRUE(app::PlanBalance(cmd) == plan); // the same command, the same plan
    std::set<uint32_t> seeds;
    for (const auto& s : plan)
        seeds.insert(s.seed);
    EXPECT_EQ(seeds.size(), plan.size());
}

bool MatplotlibAvailable() {
    TempDir dir;
    return RunExe(app::PlotPython(), {"-c", "import matplotlib"}, dir).exitCode == 0;
}

// Two reports of 3 players over a day (two sessions of one round each), made once for the
// tests below; the first with its page when matplotlib is there.
class BalanceReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new TempDir;
        s_plots = MatplotlibAvailable();
        for (int run = 0; run < 2; ++run) {
            std::vector<std::string> args = {"balance",
                                             "--players",
                                             "3",
                                             "--days",
                                             "1",
                                             "--sessions-per-day",
                                             "2",
                                             "--rounds-per-session",
                                             "1",
                                             "--seed",
                                             "9",
                                             "--jobs",
                                             "3",
                                             "--out",
                                             Out(run),
                                             "--assets",
                                             FINFEAST_TEST_ASSETS};
            if (run == 1 || !s_plots) args.push_back("--no-plots");
            s_results[run] = RunExe(FINFEAST_BINARY, args, *s_dir);
        }
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    static std::string Out(int run) { return s_dir->file("report" + std::to_string(run)); }

    static inline TempDir* s_dir = nullptr;
    static inline bool s_plots = false;
    static inline testsupport::ProcessResult s_results[2];
};

TEST_F(BalanceReportTest, TheSameSeedsGiveTheSameTablesByteForByte) {
    for (const auto& r : s_results)
        ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* table : {"rounds.csv", "sessions.csv", "days.csv", "summary.json"}) {
        SCOPED_TRACE(table);
        const std::string first = ReadAll(Out(0) + "/" + table);
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first, ReadAll(Out(1) + "/" + table));
    }
    // Three players, two sessions each of one round: six rounds, in order, on the first day.
    const std::string rounds = ReadAll(Out(0) + "/rounds.csv");
    const std::regex row(
        R"(^[123],(novice|normal|expert),1,[12],1,[0-9]+\.[0-9]{3},(hunger|bite|obstacle|mine),)");
    int rows = 0;
    std::istringstream lines(rounds);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        EXPECT_TRUE(std::regex_search(line, row)) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 6);
    // The sessions' work files go once all went well.
    EXPECT_FALSE(std::filesystem::exists(Out(0) + "/work"));
}

TEST_F(BalanceReportTest, ThePageShowsEveryPlotItPromises) {
    if (!s_plots)
        GTEST_SKIP() << "matplotlib is missing for " << app::PlotPython()
                     << " (scripts/install-deps.sh installs python3-matplotlib)";
    ASSERT_EQ(s_results[0].exitCode, 0) << s_results[0].err;
    const std::string page = ReadAll(Out(0) + "/index.html");
    ASSERT_FALSE(page.empty());
    for (const char* plot :
         {"survival.png", "causes_by_level.png", "levels.png", "scores.png", "collection.png"}) {
        SCOPED_TRACE(plot);
        EXPECT_NE(page.find(std::string("src=\"") + plot + "\""), std::string::npos);
    }
    // And every picture the page shows is there, a PNG.
    const std::regex img(R"re(<img src="([^"]+)")re");
    int shown = 0;
    for (std::sregex_iterator it(page.begin(), page.end(), img), end; it != end; ++it, ++shown) {
        const std::string png = ReadAll(Out(0) + "/" + (*it)[1].str());
        SCOPED_TRACE((*it)[1].str());
        ASSERT_GT(png.size(), 1000u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
    }
    EXPECT_EQ(shown, 5);
}

} // namespace
