// Designer data past its bounds (huge counts, long formats, a damaged translation table) stops
// the game at start: status 2, one line naming the file and the place, and no save created.
// Before the bounds, a count of 1e9 hung the start past 4 GB, another ran out of memory after
// the save was opened, a long format overran a buffer and a damaged table was dropped silently.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace {

using testsupport::ProcessResult;
using testsupport::ReadAll;
using testsupport::RunExe;
using testsupport::TempDir;

// Damages a copy of the shipped designer data in one place per case and checks how the game
// refuses it. Damages() lists the cases as text edits, the parameterised test applies one edit to
// a fresh copy of the assets and starts the game on it, and the instantiation turns each case's
// name into a test name. The edits work on raw text, so they depend on the exact spelling and
// spacing of the shipped files.
struct Damage {
    // Has to stay unique after the characters other than letters and digits become underscores,
    // since googletest refuses duplicate test names.
    const char* name;
    const char* file;     // under the assets folder
    std::string find;     // the first occurrence of this text in the file ...
    std::string replace;  // ... becomes this
    std::string expected; // the error line holds this (file and place)
};

std::string Times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Apart from the value under test, an edit should leave the file well formed, or the game would
// stop for another reason. The long sound, for example, moves the old length to a key "x" so that
// the JSON still parses.
std::vector<Damage> Damages() {
    const std::string row = "Common\tCommun\tComune\t";
    // Sizes are picked to hit one limit at a time where possible: 20 zeros fit in 32 bytes but
    // exceed 16 digit places, while 40 '#' break both limits and the byte limit is the one
    // reported.
    return {
        {"effect copies 1e9", "world.json", "\"copies\": 48", "\"copies\": 1000000000",
         "world.json: effects.splash.copies: expected a count from 0 to 64"},
        {"effect copies 1e9 as a float", "world.json", "\"copies\": 48", "\"copies\": 1e9",
         "world.json: effects.splash.copies: expected a count from 0 to 64"},
        {"effect burst 1e9", "world.json", "\"count\": 10,", "\"count\": 1000000000,",
         "world.json: effects.fishBurst.count: expected a count from 0 to 1000"},
        {"counting label format of 20 places", "screens.json", "\"format\": \"0\"",
         "\"format\": \"" + std::string(20, '0') + "\"",
         ".format: expected a number format with at most 16 digit places ('0' or '#'), has 20"},
        {"counting label format of 40 places", "screens.json", "\"format\": \"0\"",
         "\"format\": \"" + std::string(40, '#') + "\"",
         ".format: expected a text of at most 32 bytes, has 40"},
        {"counting label format of 200 bytes", "screens.json", "\"format\": \"0\"",
         "\"format\": \"0" + std::string(200, 'x') + "\"", "bytes, has 201"},
        {"an array of 5000 shapes", "art.json", "\"pictures\": {",
         "\"pictures\": {\"huge\": [" + Times("{\"kind\": \"ellipse\"},", 4999) +
             "{\"kind\": \"ellipse\"}],",
         "art.json: pictures.huge: expected at most 4096 entries"},
        {"nesting 100 deep", "audio.json", "{",
         "{\"deep\": " + Times("[", 100) + Times("]", 100) + ",",
         "audio.json: top level: expected arrays and objects nested at most 64 deep"},
        {"a sound of an hour", "audio.json", "\"length\": ", "\"length\": 3600, \"x\": ",
         "audio.json: items[0].length: expected a number from"},
        {"translation row without a column", "Localisation/Loc_Menu.tsv", "\tComum\n", "\n",
         "Localisation/Loc_Menu.tsv: line 1: expected 13 tab-separated columns, has 12"},
        {"translation row with a column more", "Localisation/Loc_Menu.tsv", "\tComum\n",
         "\tComum\textra\n",
         "Localisation/Loc_Menu.tsv: line 1: expected 13 tab-separated columns, has 14"},
        {"translation row of one space", "Localisation/Loc_Menu.tsv", "\n", "\n \n",
         "Localisation/Loc_Menu.tsv: line 2: expected 13 tab-separated columns, has 1"},
        {"translation row without its Chinese text", "Localisation/Loc_Menu.tsv", "Rare\t",
         "Rare\tRare\tRaro\tSelten\tRaro\tx\tx\t\tx\tx\tx\tx\tRaro\nRare\t",
         "Localisation/Loc_Menu.tsv: line 2: expected the Chinese text (column 8) filled"},
        {"translation cell of 2000 bytes", "Localisation/Loc_Menu.tsv", "Common\t",
         "Common" + std::string(2000, 'x') + "\t",
         "Localisation/Loc_Menu.tsv: line 1: expected cells of at most 1024 bytes"},
        {"translation table of 5000 rows", "Localisation/Loc_Menu.tsv", "Common\t",
         Times(row + Times("x\t", 9) + "x\n", 5000) + "Common\t",
         "Localisation/Loc_Menu.tsv: line 4097: expected at most 4096 rows"},
    };
}

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of Damage;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DesignerDataBounds : public ::testing::TestWithParam<Damage> {};

TEST_P(DesignerDataBounds, StopsTheStartWithOneLineBeforeTheSave) {
    const Damage& d = GetParam();
    const std::filesystem::path shipped = FINFEAST_TEST_ASSETS;
    TempDir dir;
    const auto assets = dir.path / "assets";
    // Recursive because the translation table lies in a subfolder. The copy keeps the shipped
    // files untouched.
    std::filesystem::copy(shipped, assets, std::filesystem::copy_options::recursive);
    const auto file = assets / d.file;
    std::string text = ReadAll(file.string());
    const size_t at = text.find(d.find);
    // Stops here when the shipped text no longer matches, since replace with npos would throw and
    // the case would test nothing.
    ASSERT_NE(at, std::string::npos) << "the shipped " << d.file << " changed: no " << d.find;
    text.replace(at, d.find.size(), d.replace);
    // The temporary stream closes at the end of this statement, so the damaged file is fully
    // written before the game starts.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    const std::string save = dir.file("prefs.sqlite3");
    ProcessResult r =
        RunExe(FINFEAST_BINARY,
               {"--headless", "--frames", "3", "--save", save, "--assets", assets.string()}, dir);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(d.expected), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(save));
}

INSTANTIATE_TEST_SUITE_P(Damages, DesignerDataBounds, ::testing::ValuesIn(Damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "nesting 100 deep" becomes "nesting_100_deep".
                             std::string n;
                             for (const char* c = info.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

} // namespace
