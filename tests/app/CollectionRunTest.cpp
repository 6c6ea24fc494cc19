// The collection game in whole runs: the roster sheet is drawn without a window, and several
// autoplay runs with the clock moved on between them grant, hatch and unlock, with the store
// agreeing with what the runs reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "ProcessRunner.h"
#include "engine/storage/Json.h"

namespace {

using testsupport::ProcessResult;
using testsupport::RunExe;
using testsupport::TempDir;

TEST(CollectionRunTest, TheRosterSheetIsAPictureOfTheWholeRoster) {
    TempDir dir;
    const std::string png = dir.file("sheet.png");
    ProcessResult r = RunExe(FINFEAST_BINARY, {"roster-sheet", png}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream f(png, std::ios::binary);
    char magic[8] = {};
    f.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

// The stored value of one key, from "finfeast prefs".
std::optional<engine::Json> Stored(const TempDir& dir, const std::string& save,
                                   const std::string& key) {
    ProcessResult r = RunExe(FINFEAST_BINARY, {"prefs", "--save", save}, dir);
    for (const std::string& line : r.outLines()) {
        auto j = engine::Json::Parse(line);
        if (j && j->Get("key").AsString() == key) return j->Get("value");
    }
    return std::nullopt;
}

TEST(CollectionRunTest, AutoplayOverTwoDaysUnlocksCharactersAndTheStoreAgrees) {
    // The collection game needs its fish tank and a roster with characters to win.
    const std::filesystem::path assets = FINFEAST_TEST_ASSETS;
    if (!std::filesystem::exists(assets / "tank.json") ||
        !std::filesystem::exists(assets / "roster.json"))
        GTEST_SKIP() << "no fish tank or roster in this build's designer data";
    TempDir dir;
    const std::string save = dir.file("prefs.sqlite3");
    int granted = 0, hatched = 0, fromShop = 0, unlockedAtStart = -1, unlocked = 0;
    // Eight runs, six hours of clock apart: eggs granted in one run hatch in a later one.
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE(run);
        ProcessResult r = RunExe(FINFEAST_BINARY,
                                 {"--headless", "--autoplay", "--report", "--frames", "40000",
                                  "--seed", std::to_string(11 + run), "--save", save,
                                  "--time-offset", std::to_string(run * 360)},
                                 dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err.find("is not in the roster"), std::string::npos) << r.err;
        auto lines = r.outLines();
        ASSERT_FALSE(lines.empty());
        auto report = engine::Json::Parse(lines.back());
        ASSERT_TRUE(report) << lines.back();
        granted += static_cast<int>(report->Get("eggs_granted").AsInt());
        hatched += static_cast<int>(report->Get("eggs_hatched").AsInt());
        fromShop += static_cast<int>(report->Get("characters_from_shop").AsInt());
        unlocked = static_cast<int>(report->Get("characters_unlocked").AsInt());
        if (unlockedAtStart < 0)
            unlockedAtStart = unlocked - static_cast<int>(report->Get("eggs_hatched").AsInt()) -
                              static_cast<int>(report->Get("characters_from_shop").AsInt());
    }
    EXPECT_GE(unlocked - unlockedAtStart, 2);
    EXPECT_GE(granted, hatched);
    // Every new character came from a hatched egg or a shop grant (a video egg, the starter
    // package's Dragon).
    EXPECT_EQ(hatched + fromShop, unlocked - unlockedAtStart);

    auto eggs = Stored(dir, save, "EggsUnlocked");
    ASSERT_TRUE(eggs);
    EXPECT_EQ(eggs->AsInt(), granted);
    auto list = Stored(dir, save, "unlockedCharacters");
    ASSERT_TRUE(list);
    std::set<std::string> names;
    std::stringstream s(list->AsString());
    for (std::string n; std::getline(s, n, ';');)
        if (!n.empty()) names.insert(n);
    EXPECT_EQ(static_cast<int>(names.size()), unlocked);
    // Every unlocked character that lives in the tank has a readable record once it earned.
    ProcessResult all = RunExe(FINFEAST_BINARY, {"prefs", "--save", save}, dir);
    for (const std::string& line : all.outLines()) {
        auto j = engine::Json::Parse(line);
        if (!j) continue;
        const std::string key = j->Get("key").AsString();
        const std::string suffix = "_ZenStats";
        if (key.size() <= suffix.size() ||
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        EXPECT_TRUE(names.count(key.substr(0, key.size() - suffix.size()))) << key;
        EXPECT_TRUE(engine::Json::Parse(j->Get("value").AsString())) << line;
    }
}

} // namespace
