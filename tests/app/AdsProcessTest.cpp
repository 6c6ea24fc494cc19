// Whole autoplay runs against each reply policy of the desktop ad service: whatever the host
// does with the videos (answers, refuses, never answers), the bot keeps playing rounds, the
// shop grants only completed videos, and the store is left sound for the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "engine/storage/Json.h"

namespace {

std::map<std::string, int64_t> StoredInts(const std::string& save, testsupport::TempDir& dir) {
    auto r = testsupport::RunExe(FINFEAST_BINARY, {"prefs", "--save", save}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, int64_t> out;
    for (const std::string& line : r.outLines()) {
        auto j = engine::Json::Parse(line);
        EXPECT_TRUE(j) << line;
        if (j && j->Get("type").AsString() == "int")
            out[j->Get("key").AsString()] = j->Get("value").AsInt();
    }
    return out;
}

TEST(AdsProcessTest, AutoplayKeepsPlayingWhateverTheHostAnswers) {
    enum Grants { Some, None, Either };
    struct Case {
        const char* policy;
        Grants grants;
        const char* logged; // a line the run must log
    };
    const std::vector<Case> cases = {
        {"complete", Some, "purchased succesfully"},
        {"fail", None, "the simulated video fails"},
        {"silent", None, "Video timed out"},
        {"random", Either, "DesktopHost: "},
    };
    const std::vector<std::string> oneTime = {"NoAds", "MegaTinPurchased", "MegaChestPurchased",
                                              "FPP_Purchased"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        testsupport::TempDir dir;
        const std::string save = dir.file("prefs.sqlite3");
        // A returning player: the first-time tutorial (TutorialProcessTest) is behind them.
        ASSERT_EQ(testsupport::RunExe(
                      FINFEAST_BINARY,
                      {"prefs", "--save", save, "set", "FTUE_Finished_All", "int", "1"}, dir)
                      .exitCode,
                  0);
        auto r = testsupport::RunExe(FINFEAST_BINARY,
                                     {"--headless", "--autoplay", "--seconds", "900", "--seed", "7",
                                      "--report", "--verbose", "--ads", c.policy, "--save", save,
                                      "--assets", FINFEAST_TEST_ASSETS},
                                     dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(c.logged), std::string::npos);
        // The shop was visited: the bot asked for videos of its own.
        EXPECT_NE(r.err.find("blackAD false"), std::string::npos);
        auto lines = r.outLines();
        ASSERT_FALSE(lines.empty());
        auto report = engine::Json::Parse(lines.back());
        ASSERT_TRUE(report) << lines.back();
        EXPECT_GE(report->Get("rounds").AsInt(), 3); // nothing locked the game

        const auto stored = StoredInts(save, dir);
        int owned = 0;
        for (const std::string& key : oneTime)
            owned += stored.count(key) ? 1 : 0;
        if (c.grants == Some) {
            EXPECT_GT(owned, 0);
        }
        if (c.grants == None) {
            EXPECT_EQ(owned, 0);
        }
        // Sound: nothing was moved aside, and the next run opens it as it is.
        for (const auto& e : std::filesystem::directory_iterator(dir.path))
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos);
        auto again = testsupport::RunExe(FINFEAST_BINARY,
                                         {"--headless", "--frames", "60", "--ads", c.policy,
                                          "--save", save, "--assets", FINFEAST_TEST_ASSETS},
                                         dir);
        EXPECT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(StoredInts(save, dir), stored);
    }
}

} // namespace
