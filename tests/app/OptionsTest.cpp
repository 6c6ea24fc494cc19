/*
 * Feeds command lines to app::ParseOptions and checks both of its results: the ParseResult, which
 * tells whether to run or to exit and with what status and text, and the Options it fills. Each
 * command line gets a fresh Options, so no value carries over from an earlier parse. The prefs and
 * balance commands fill parts of their own, which are asserted to be present before the checks
 * read through them.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

using app::Options;
using app::ParseOptions;
using app::ParseResult;
using app::PrefsCommand;

// Puts the program's name first, as in argv, so that the cases list only what follows it.
ParseResult Parse(std::vector<std::string> args, Options& out) {
    args.insert(args.begin(), "finfeast");
    return ParseOptions(args, out);
}

TEST(OptionsTest, PlayingOptionsAreRead) {
    Options o;
    ParseResult r =
        Parse({"--headless", "--frames",       "120",          "--seed",        "7",
               "--save",     "/tmp/x.sqlite3", "--report",     "--time-offset", "-90",
               "--mute",     "--autoplay",     "--screenshot", "out.png",       "--skill",
               "novice",     "--tap",          "60:270:585",   "--tap",         "90:back"},
              o);
    ASSERT_EQ(r.status, ParseResult::Status::Run) << r.output;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    // The run's length came as a frame count, so the length in seconds stays unset; giving both is
    // refused in the bad cases below.
    EXPECT_FALSE(o.seconds);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.savePath, "/tmp/x.sqlite3");
    EXPECT_TRUE(o.report);
    EXPECT_EQ(o.timeOffsetMinutes, -90);
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.skill, "novice");
    // Taps add up in the order given, where a repeated option could have replaced the first, and
    // they stay as text at this stage.
    EXPECT_EQ(o.taps, (std::vector<std::string>{"60:270:585", "90:back"}));
    EXPECT_FALSE(o.prefs);
    // Without --skill the level still reads as a usable name, not as an empty one.
    Options plain;
    ASSERT_EQ(Parse({"--autoplay"}, plain).status, ParseResult::Status::Run);
    EXPECT_EQ(plain.skill, "normal");
}

TEST(OptionsTest, BadOptionsGiveOneLineAndStatusTwo) {
    // Several cases differ from a good line in one point: --frames and --seconds are both valid
    // but exclude each other, the balance line with 3 players and 1 day lacks only --out, and
    // "novice," fails for the empty name after its comma.
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-option"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "0"},
        {"--frames", "10", "--seconds", "5"},
        {"--seed", "-3"},
        {"--time-offset", "soon"},
        {"--skill", "master"},
        {"--assets", "/no/such/folder/anywhere"},
        {"prefs", "set", "Key", "int"},
        {"prefs", "set", "Key", "double", "1"},
        {"prefs", "delete"},
        {"stray"},
        {"--skill", "master"},
        {"--clock-start", "2027-01-04"},
        {"--stop-after-rounds", "0"},
        {"balance", "--players", "3", "--days", "1"},
        {"balance", "--players", "0", "--days", "1", "--out", "x"},
        {"balance", "--players", "3", "--days", "1", "--out", "x", "--skill", "novice,pro"},
        {"balance", "--players", "3", "--days", "1", "--out", "x", "--skill", "novice,"},
    };
    for (const auto& args : cases) {
        Options o;
        ParseResult r = Parse(args, o);
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        EXPECT_EQ(r.status, ParseResult::Status::Exit);
        EXPECT_EQ(r.exitCode, 2);
        // The message holds no line break at all, not even at its end.
        EXPECT_EQ(r.output.find('\n'), std::string::npos) << r.output;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(r.output.rfind("finfeast: ", 0), 0u) << r.output;
    }
}

TEST(OptionsTest, TheBalanceCommandAndItsRunOptionsAreRead) {
    Options o;
    ParseResult r = Parse({"balance", "--players", "50", "--days", "3", "--skill", "novice,expert",
                           "--seed", "4", "--out", "/tmp/b", "--jobs", "2", "--sessions-per-day",
                           "5", "--rounds-per-session", "2", "--no-plots"},
                          o);
    ASSERT_EQ(r.status, ParseResult::Status::Run) << r.output;
    ASSERT_TRUE(o.balance);
    EXPECT_EQ(o.balance->players, 50);
    EXPECT_EQ(o.balance->days, 3);
    // The list of levels stays one comma-separated string here, though the parser has already
    // refused unknown names in it.
    EXPECT_EQ(o.balance->skill, "novice,expert");
    // A --seed after balance lands in the command's own options.
    EXPECT_EQ(o.balance->seed, 4u);
    EXPECT_EQ(o.balance->outDir, "/tmp/b");
    EXPECT_EQ(o.balance->jobs, 2);
    EXPECT_EQ(o.balance->sessionsPerDay, 5);
    EXPECT_EQ(o.balance->roundsPerSession, 2);
    EXPECT_FALSE(o.balance->plots);

    Options run;
    r = Parse({"--skill", "expert", "--clock-start", "2027-01-04 00:00:00", "--stop-after-rounds",
               "3", "--rounds-csv", "r.csv"},
              run);
    ASSERT_EQ(r.status, ParseResult::Status::Run) << r.output;
    EXPECT_EQ(run.skill, "expert");
    // The clock start needs its time of day: the date alone is among the bad cases.
    EXPECT_EQ(run.clockStart, "2027-01-04 00:00:00");
    EXPECT_EQ(run.stopAfterRounds, 3);
    EXPECT_EQ(run.roundsCsvPath, "r.csv");
    EXPECT_FALSE(run.balance);
}

TEST(OptionsTest, HelpExitsZeroWithTheOptions) {
    Options o;
    ParseResult r = Parse({"--help"}, o);
    EXPECT_EQ(r.status, ParseResult::Status::Exit);
    EXPECT_EQ(r.exitCode, 0);
    // Only the names are looked for, so the help's wording and layout can change freely.
    for (const char* opt :
         {"--headless", "--frames", "--seconds", "--autoplay", "--seed", "--save", "--assets",
          "--screenshot", "--report", "--time-offset", "--mute", "prefs"})
        EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
}

TEST(OptionsTest, PrefsCommands) {
    struct Case {
        std::vector<std::string> args;
        PrefsCommand::Action action;
        std::string key, type, value, save;
    };
    // An empty string means the field must stay empty. --save is taken on either side of the word
    // prefs, a value with a space stays one argument, and "-5" after int is read as the value, not
    // as an option.
    const Case cases[] = {
        {{"prefs"}, PrefsCommand::Action::Print, "", "", "", ""},
        {{"prefs", "--save", "s.db"}, PrefsCommand::Action::Print, "", "", "", "s.db"},
        {{"prefs", "--save", "s.db", "set", "SaveVersion", "int", "123"},
         PrefsCommand::Action::Set,
         "SaveVersion",
         "int",
         "123",
         "s.db"},
        {{"prefs", "set", "Name", "string", "two words"},
         PrefsCommand::Action::Set,
         "Name",
         "string",
         "two words",
         ""},
        {{"prefs", "set", "Neg", "int", "-5"}, PrefsCommand::Action::Set, "Neg", "int", "-5", ""},
        {{"prefs", "--save", "s.db", "delete", "HiScore"},
         PrefsCommand::Action::Delete,
         "HiScore",
         "",
         "",
         "s.db"},
        {{"--save", "t.db", "prefs"}, PrefsCommand::Action::Print, "", "", "", "t.db"},
    };
    for (const Case& c : cases) {
        Options o;
        ParseResult r = Parse(c.args, o);
        SCOPED_TRACE(c.args.size());
        ASSERT_EQ(r.status, ParseResult::Status::Run) << r.output;
        // Stops the test when the part is missing, as the next lines dereference it.
        ASSERT_TRUE(o.prefs);
        EXPECT_EQ(o.prefs->action, c.action);
        EXPECT_EQ(o.prefs->key, c.key);
        EXPECT_EQ(o.prefs->type, c.type);
        EXPECT_EQ(o.prefs->value, c.value);
        EXPECT_EQ(o.savePath, c.save);
    }
}

} // namespace
