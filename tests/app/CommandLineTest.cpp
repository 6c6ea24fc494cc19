// The game executable as a player or a tester starts it.
#include <gtest/gtest.h>

#include <map>

#include "ProcessRunner.h"
#include "engine/storage/Json.h"

namespace {

using testsupport::ProcessResult;
using testsupport::RunExe;
using testsupport::TempDir;

// Runs the built game as a separate process and judges it by its exit status, its output and what
// the store holds afterwards. Play starts a 120-frame headless game on a given save, and ReadStore
// lists that same save through the prefs command and parses it into a map. A test has its own
// temporary folder, so no save carries over between tests, while the runs inside one test share a
// save path and build on each other in order.
const std::string kExe = FINFEAST_BINARY;
// The backtick, brackets and plus signs belong to the stored key, so tests that set or read the
// coins must spell it exactly this way.
const std::string kCoins = "Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_Coins";

// The type is kept beside the value so that a test can notice a number coming back under another
// type, such as a float stored as an int.
struct StoreEntry {
    std::string type;
    engine::Json value;
};

// The checks here are EXPECT because googletest's ASSERT macros work only in functions returning
// void. A bad line therefore fails the test but reading goes on.
std::map<std::string, StoreEntry> ReadStore(const TempDir& dir, const std::string& save) {
    ProcessResult r = RunExe(kExe, {"prefs", "--save", save}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, StoreEntry> store;
    for (const std::string& line : r.outLines()) {
        auto j = engine::Json::Parse(line);
        EXPECT_TRUE(j && j->IsObject()) << line;
        // The expectation above does not stop the loop, so an unparsed line has to be skipped
        // before it is dereferenced.
        if (!j) continue;
        EXPECT_EQ(j->Keys(), (std::vector<std::string>{"key", "type", "value"})) << line;
        store[j->Get("key").AsString()] = {j->Get("type").AsString(), j->Get("value")};
    }
    return store;
}

// The extra arguments go after the fixed ones, so a caller can add a flag such as --report without
// repeating the frame count and save path.
ProcessResult Play(const TempDir& dir, const std::string& save,
                   std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--frames", "120", "--save", save};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunExe(kExe, args, dir);
}

TEST(CommandLineTest, FirstRunWritesTheVersionAndFirstTimeValues) {
    TempDir dir;
    const std::string save = dir.file("prefs.sqlite3");
    ProcessResult r = Play(dir, save);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    auto store = ReadStore(dir, save);
    // Presence is asserted first because operator[] on the map would insert an empty entry for a
    // missing key.
    ASSERT_TRUE(store.count("SaveVersion"));
    EXPECT_EQ(store["SaveVersion"].type, "int");
    EXPECT_EQ(store["SaveVersion"].value.AsInt(), 20170519);
    ASSERT_TRUE(store.count(kCoins));
    EXPECT_EQ(store[kCoins].value.AsInt(), 0);
    // The first egg threshold is the egg cost curve at 0 (500 in the shipped tuning).
    const std::string eggMax =
        "Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_EggEXP_Max";
    ASSERT_TRUE(store.count(eggMax));
    EXPECT_EQ(store[eggMax].value.AsInt(), 500);
}

TEST(CommandLineTest, AnOldSaveVersionResetsTheCoinsAndKeepsEverythingElse) {
    TempDir dir;
    const std::string save = dir.file("prefs.sqlite3");
    // Setting a value through the prefs tool also creates the store, so the game's first start
    // here finds version 123 instead of a fresh save.
    ASSERT_EQ(
        RunExe(kExe, {"prefs", "--save", save, "set", "SaveVersion", "int", "123"}, dir).exitCode,
        0);
    ASSERT_EQ(RunExe(kExe, {"prefs", "--save", save, "set", kCoins, "int", "500"}, dir).exitCode,
              0);
    ASSERT_EQ(
        RunExe(kExe, {"prefs", "--save", save, "set", "SomethingOfMine", "string", "kept"}, dir)
            .exitCode,
        0);
    ASSERT_EQ(
        RunExe(kExe, {"prefs", "--save", save, "set", "AFloat", "float", "0.25"}, dir).exitCode, 0);
    // This snapshot is taken before the game runs, so the loop below can compare the type and
    // value of the keys that must survive.
    auto before = ReadStore(dir, save);

    ASSERT_EQ(Play(dir, save).exitCode, 0);
    auto after = ReadStore(dir, save);
    EXPECT_EQ(after[kCoins].value.AsInt(), 0);
    EXPECT_EQ(after["SaveVersion"].value.AsInt(), 20170519);
    EXPECT_EQ(after["SomethingOfMine"].value.AsString(), "kept");
    EXPECT_EQ(after["AFloat"].type, "float");
    // 0.25 is exact in binary, so the trip through the store and the printed JSON has no rounding
    // to hide behind.
    EXPECT_FLOAT_EQ(static_cast<float>(after["AFloat"].value.AsNumber()), 0.25f);
    for (const auto& [key, entry] : before) {
        if (key == kCoins || key == "SaveVersion") continue;
        ASSERT_TRUE(after.count(key)) << key;
        EXPECT_EQ(after[key].type, entry.type) << key;
        EXPECT_EQ(after[key].value, entry.value) << key;
    }

    // Now the store is of the current version: coins earned since are kept.
    ASSERT_EQ(RunExe(kExe, {"prefs", "--save", save, "set", kCoins, "int", "500"}, dir).exitCode,
              0);
    ASSERT_EQ(Play(dir, save).exitCode, 0);
    EXPECT_EQ(ReadStore(dir, save)[kCoins].value.AsInt(), 500);
}

TEST(CommandLineTest, PrefsToolSetsDeletesAndRejectsBadValues) {
    TempDir dir;
    const std::string save = dir.file("prefs.sqlite3");
    // The quotes, backslash and non-ASCII character must be escaped when printed and come back
    // unchanged when ReadStore parses the line.
    ASSERT_EQ(
        RunExe(kExe, {"prefs", "--save", save, "set", "Name", "string", "say \"hi\"\\ 鱼"}, dir)
            .exitCode,
        0);
    ASSERT_EQ(RunExe(kExe, {"prefs", "--save", save, "set", "Level", "int", "12"}, dir).exitCode,
              0);
    auto store = ReadStore(dir, save);
    EXPECT_EQ(store["Name"].value.AsString(), "say \"hi\"\\ 鱼");
    EXPECT_EQ(store["Level"].value.AsInt(), 12);

    // The first pair has a fraction, the second is beyond a 32-bit int (largest 2147483647), and
    // the third is not a number under a different type.
    for (auto bad : std::vector<std::vector<std::string>>{
             {"int", "12.5"}, {"int", "99999999999"}, {"float", "fast"}, {"int", ""}}) {
        ProcessResult r =
            RunExe(kExe, {"prefs", "--save", save, "set", "Level", bad[0], bad[1]}, dir);
        EXPECT_EQ(r.exitCode, 2) << bad[1];
        EXPECT_NE(r.err.find("finfeast prefs: "), std::string::npos) << r.err;
    }
    // Still 12 from the set before the loop: a rejected set must leave the old value in place.
    EXPECT_EQ(ReadStore(dir, save)["Level"].value.AsInt(), 12);

    ASSERT_EQ(RunExe(kExe, {"prefs", "--save", save, "delete", "Level"}, dir).exitCode, 0);
    EXPECT_FALSE(ReadStore(dir, save).count("Level"));
}

TEST(CommandLineTest, BadOptionsAndBadDesignerDataExitTwoWithOneLine) {
    TempDir dir;
    const std::string save = dir.file("prefs.sqlite3");
    ProcessResult r = RunExe(kExe, {"--headless", "--frames", "x"}, dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

    // An assets folder whose tuning file is broken: error before the save is touched.
    std::filesystem::create_directories(dir.path / "assets");
    { std::ofstream(dir.file("assets/settings.json")) << "{\"skies\": {}, \"menuSky\": 3"; }
    r = RunExe(
        kExe, {"--headless", "--frames", "5", "--save", save, "--assets", dir.file("assets")}, dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("settings.json"), std::string::npos) << r.err;
    // The path was only named, never created, so its absence shows that the designer data is read
    // before the store is opened.
    EXPECT_FALSE(std::filesystem::exists(save));

    // An assets folder without the file at all.
    std::filesystem::remove(dir.file("assets/settings.json"));
    r = RunExe(
        kExe, {"--headless", "--frames", "5", "--save", save, "--assets", dir.file("assets")}, dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("settings.json"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(save));
}

TEST(CommandLineTest, ReportIsOneJsonObjectWithTheFigures) {
    TempDir dir;
    ProcessResult r = Play(dir, dir.file("prefs.sqlite3"), {"--report"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = r.outLines();
    // The report is taken from the last output line, so other lines may come before it but none
    // after.
    ASSERT_FALSE(lines.empty());
    auto j = engine::Json::Parse(lines.back());
    ASSERT_TRUE(j && j->IsObject()) << lines.back();
    for (const char* key :
         {"frames", "rounds", "max_level", "max_stage", "fish_eaten", "best_score", "coins",
          "egg_exp", "sim_ms_p50", "sim_ms_p99", "allocs_per_frame"})
        EXPECT_TRUE(j->Has(key)) << key;
    EXPECT_EQ(j->Get("frames").AsInt(), 120);
}

TEST(CommandLineTest, DefaultStoreFollowsXdgDataHome) {
    TempDir dir;
    // With no --save given, the variable decides where the store goes; it also keeps this run away
    // from the real save of whoever runs the test. The data folder does not exist yet, so the game
    // has to create the path.
    ProcessResult r =
        RunExe(kExe, {"--headless", "--frames", "3"}, dir, {"XDG_DATA_HOME=" + dir.file("data")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "data" / "finfeast" / "prefs.sqlite3"));
}

} // namespace
