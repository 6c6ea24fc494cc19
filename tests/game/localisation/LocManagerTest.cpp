// The translation table: loading and its errors, lookups, font and size choice, the start-up
// language and the language buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocManager.h"
#include "game/localisation/LocNotifier.h"
#include "game/localisation/TextFont.h"
#include "game/localisation/LocTestSupport.h"

namespace {

using game::LocManager;
using Lang = LocManager::Languages;
using Cat = LocManager::Categories;
using loc_test::Row;

// ---- parsing ----

struct ParseCase {
    const char* name;
    std::string content;
    bool ok;
    std::string error; // expected message when not ok
    // Rows left in the output after the call: 0 for every failing case, even when good rows came
    // before the bad one.
    size_t rows;
};

class TableParse : public ::testing::TestWithParam<ParseCase> {};

// Error text is compared on success too, so a table that parses must leave the message empty.
TEST_P(TableParse, RowsOrTheFixedError) {
    const ParseCase& c = GetParam();
    std::vector<LocManager::LanguageStrings> rows;
    std::string error;
    EXPECT_EQ(LocManager::ParseTable(Cat::Menu, c.content, rows, error), c.ok);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(rows.size(), c.rows);
}

// Builds a line of n tab-separated cells, for example "a", "c1", "c2" for n = 3. Any count other
// than 13 makes it a bad row, and the error message quotes the line in full.
std::string Cells(int n) {
    std::string s = "a";
    for (int i = 1; i < n; ++i)
        s += "\tc" + std::to_string(i);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableParse,
    ::testing::Values(
        ParseCase{
            "TwelveCellsOnLineFour",
            Row("A", "甲") + "\n" + Row("B", "乙") + "\n\n" + Row("C", "丙") + "\n" + Cells(12) +
                "\n" + Row("D", "丁") + "\n",
            false,
            "Error parsing 'Menu.csv' line 4: Incorrect number of columns (has 12, expected 13\n" +
                Cells(12),
            0},
        ParseCase{
            "FourteenCells", Cells(14), false,
            "Error parsing 'Menu.csv' line 0: Incorrect number of columns (has 14, expected 13\n" +
                Cells(14),
            0},
        // A line that is exactly one space is a row of one cell; other blank lines are spacing.
        ParseCase{
            "SingleSpaceIsARow", Row("A", "甲") + "\n \n", false,
            "Error parsing 'Menu.csv' line 1: Incorrect number of columns (has 1, expected 13\n ",
            0},
        ParseCase{"BlankLinesSkipped", "\n  \n\t\t\n" + Row("A", "甲") + "\n\n", true, "", 1},
        // CR/LF pairs become one line break, so no cell keeps a carriage return.
        ParseCase{"WindowsLineEnds", Row("A", "甲") + "\r\n" + Row("B", "乙") + "\r\n", true, "",
                  2},
        // The first line is a row like the others.
        ParseCase{"NoHeader", Row("English", "Chinese"), true, "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The three arguments of Row land in cells 0, 7 and 1, and the remaining cells carry filler such
// as "col12". Checking both ends and the middle shows that no cell shifts during the split, and
// the CR/LF at the end tests the last cell.
TEST(TableParse, CellsKeepTheirPlaces) {
    std::vector<LocManager::LanguageStrings> rows;
    std::string error;
    ASSERT_TRUE(
        LocManager::ParseTable(Cat::Menu, Row("Play", "开始", "Jouer") + "\r\n", rows, error));
    // Stops the test here if the count is wrong, because the lines below index rows[0].
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Strings[0], "Play");
    EXPECT_EQ(rows[0].Strings[1], "Jouer");
    EXPECT_EQ(rows[0].Strings[7], "开始");
    EXPECT_EQ(rows[0].Strings[12], "col12"); // no carriage return left on the last cell
    // Every language gets the Chinese cell.
    EXPECT_EQ(rows[0].Get(Lang::French), "开始");
    EXPECT_EQ(rows[0].Get(Lang::English), "开始");
}

// ---- loading in the scene ----

using LocLoad = loc_test::LocSceneTest;

TEST_F(LocLoad, MissingTableLogsTheFixedErrorAndLeavesTheCategoryOut) {
    // Capturing starts before the manager is built, so messages logged at any point of the load
    // are seen.
    engine::LogCapture log;
    BuildManager();
    EndLoad();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Could not open CSV file Resources/Localisation/Loc_Menu"));
    EXPECT_EQ(loc->AllText.count(Cat::Menu), 0u);
    // Lookups still answer with the phrase itself.
    EXPECT_EQ(loc->Get(Cat::Menu, "Play"), "Play");
    EXPECT_EQ(LocManager::Instance(), loc);
}

TEST_F(LocLoad, BadRowStopsTheWholeCategory) {
    WriteTable(Row("Play", "开始") + "\n" + Cells(5) + "\n");
    engine::LogCapture log;
    BuildManager();
    EndLoad();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Error parsing 'Menu.csv' line 1: Incorrect number of columns (has 5, "
                             "expected 13\n" +
                                 Cells(5)));
    EXPECT_EQ(loc->AllText.count(Cat::Menu), 0u);
    EXPECT_EQ(loc->Get(Cat::Menu, "Play"), "Play");
}

// ---- lookups ----

class LocLookup : public loc_test::LocSceneTest {
protected:
    void SetUp() override {
        LocSceneTest::SetUp();
        // "Okay!" and "OKAY!" differ only in case and therefore share one key, while their
        // different texts reveal which row was kept. "Blank" has a row but no Chinese text, to
        // tell an empty translation from a missing phrase.
        WriteRows({Row("Play", "开始"), Row("Okay!", "好的一"), Row("OKAY!", "好的二"),
                   Row("Blank", "")});
        BuildManager();
        EndLoad();
    }
};

TEST_F(LocLookup, CaseInsensitiveLastRowWins) {
    for (const char* key : {"okay!", "Okay!", "OKAY!", "oKaY!"}) {
        EXPECT_EQ(loc->Get(Cat::Menu, key), "好的二") << key;
        std::string out;
        bool extra = true;
        float factor = 0;
        EXPECT_TRUE(loc->Get(Cat::Menu, key, out, extra, factor)) << key;
        EXPECT_EQ(out, "好的二") << key;
    }
}

// The two forms of Get treat a miss differently: the one returning a string hands the phrase back,
// while the one with output parameters returns false and empties the text.
TEST_F(LocLookup, EmptyAndMissingPhrases) {
    EXPECT_EQ(loc->Get(Cat::Menu, ""), "");
    EXPECT_EQ(loc->Get(Cat::Menu, "Not in the table"), "Not in the table");
    // The outputs start with values the call must replace, so a miss that left them untouched
    // would fail: the text becomes empty, the flag false and the factor 1.
    std::string out = "stale";
    bool extra = true;
    float factor = 3;
    EXPECT_FALSE(loc->Get(Cat::Menu, "", out, extra, factor));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(extra);
    EXPECT_EQ(factor, 1);
    // Made stale again because the previous call has already emptied it.
    out = "stale";
    EXPECT_FALSE(loc->Get(Cat::Menu, "Not in the table", out, extra, factor));
    EXPECT_EQ(out, "");
    // A found row with an empty Chinese cell is found, with empty text.
    EXPECT_TRUE(loc->Get(Cat::Menu, "Blank", out, extra, factor));
    EXPECT_EQ(out, "");
}

TEST_F(LocLookup, EveryLanguageGetsTheChineseCell) {
    // Casting the loop index reaches each language because the enumerators are used as the numbers
    // 0 to kLanguageCount - 1.
    for (int l = 0; l < LocManager::kLanguageCount; ++l) {
        loc->CurrentLanguage = static_cast<Lang>(l);
        EXPECT_EQ(loc->Get(Cat::Menu, "Play"), "开始")
            << LocManager::LanguageName(loc->CurrentLanguage);
    }
}

// ---- SetText: text, size and font ----

struct FontCase {
    const char* name;
    Lang language;
    // Whether SetText is handed the label's own font; otherwise it gets null.
    bool passOriginal;
    const char* expectedFont;
    int expectedSize;
};

// Adds fonts and size rules to the lookup table. The plain TEST_F tests on this fixture run
// without a parameter, so they must not call GetParam.
class LocSetText : public LocLookup, public ::testing::WithParamInterface<FontCase> {
protected:
    void SetUp() override {
        LocLookup::SetUp();
        // Each font carries a distinct name, which is all the tests compare to see which one was
        // picked.
        loc->RegularFont = std::make_shared<game::UIFont>(game::UIFont{"regular"});
        loc->ExtraSupportFont = std::make_shared<game::UIFont>(game::UIFont{"extra"});
        loc->ThaiFont = std::make_shared<game::UIFont>(game::UIFont{"thai"});
        // Thai is listed here too, yet its own font is expected, so the Thai font takes priority
        // over the extra one.
        loc->FontChangeLanguages = {Lang::Japanese, Lang::Korean, Lang::Thai};
        // Russian twice: the last entry counts.
        loc->LanguagesToUseDifferentSizes = {Lang::Russia, Lang::Japanese, Lang::Russia};
        // Matched by index with the languages above: Japanese gets 0.9, and Russian gets 0.5 first
        // and then 0.75, which is the one that applies. A label of size 40 becomes 36 in Japanese
        // and 30 in Russian.
        loc->LanguageSizePercentages = {0.5f, 0.9f, 0.75f};
    }
};

TEST_P(LocSetText, PicksFontAndSizeForTheLanguage) {
    const FontCase& c = GetParam();
    loc->CurrentLanguage = c.language;
    engine::Text* text = MakeText("Label", "Play", 40);
    auto original = std::make_shared<game::UIFont>(game::UIFont{"original"});
    // The lower-case key still finds the "Play" row, so SetText shares the case-insensitive
    // lookup.
    ASSERT_TRUE(loc->SetText(*text, Cat::Menu, "play", c.passOriginal ? original : nullptr));
    EXPECT_EQ(text->text, "开始");
    EXPECT_EQ(text->fontSize, c.expectedSize);
    ASSERT_TRUE(game::TextFont::Get(*text));
    EXPECT_EQ(game::TextFont::Get(*text)->name, c.expectedFont);
}

// Together the cases fix the order of choice: the Thai font for Thai, then the extra font for the
// listed languages, then the original font if one was passed, and the regular font last.
INSTANTIATE_TEST_SUITE_P(
    Languages, LocSetText,
    ::testing::Values(FontCase{"EnglishRegular", Lang::English, false, "regular", 40},
                      FontCase{"EnglishKeepsOriginal", Lang::English, true, "original", 40},
                      FontCase{"FrenchRegular", Lang::French, false, "regular", 40},
                      FontCase{"JapaneseExtraAndSmaller", Lang::Japanese, false, "extra", 36},
                      FontCase{"KoreanExtraOverOriginal", Lang::Korean, true, "extra", 40},
                      FontCase{"ThaiAlwaysThai", Lang::Thai, true, "thai", 40},
                      FontCase{"RussianLastSizeEntry", Lang::Russia, false, "regular", 30}),
    [](const auto& info) { return std::string(info.param.name); });

// A miss returns false before anything is changed: the designed text and size stay, and no font
// gets attached to the label.
TEST_F(LocSetText, MissingPhraseLeavesTheTextAlone) {
    engine::Text* text = MakeText("Label", "As designed", 40);
    EXPECT_FALSE(loc->SetText(*text, Cat::Menu, "Not in the table"));
    EXPECT_EQ(text->text, "As designed");
    EXPECT_EQ(text->fontSize, 40);
    EXPECT_FALSE(game::TextFont::Get(*text));
}

// The factor multiplies the size the label has at that moment, not the size it was designed with,
// so the result depends on how often SetText has run.
TEST_F(LocSetText, SizeFactorCompoundsOnRepeatedCalls) {
    loc->CurrentLanguage = Lang::Russia;
    engine::Text* text = MakeText("Label", "Play", 40);
    loc->SetText(*text, Cat::Menu, "Play");
    loc->SetText(*text, Cat::Menu, "Play");
    EXPECT_EQ(text->fontSize, 22); // 40 * 0.75 = 30, then 22.5 truncated
}

// ---- start-up language ----

struct StartCase {
    const char* name;
    int stored; // -1: nothing stored
    // Name of the system language that the host reports.
    const char* device;
    Lang expected;
};

class LocStartLanguage : public loc_test::LocSceneTest,
                         public ::testing::WithParamInterface<StartCase> {};

TEST_P(LocStartLanguage, StoredValueElseDeviceLanguage) {
    const StartCase& c = GetParam();
    WriteRows({Row("Play", "开始")});
    // Preferences and device language have to be in place before the manager is built, since they
    // decide its start-up language.
    if (c.stored >= 0) engine::PlayerPrefs::SetInt("CurrentLanguage", c.stored);
    host->SetDeviceLanguage(c.device);
    engine::LogCapture log;
    BuildManager();
    EndLoad();
    Frame();
    EXPECT_EQ(loc->CurrentLanguage, c.expected);
    // The log shows the stored number, not the language chosen from it: -1 when nothing was
    // stored, and 40 in the out-of-range case even though German is selected.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "CurrentLanguage: " + std::to_string(c.stored)));
}

// Device names without a matching language, such as Dutch or Chinese with no script given, end up
// as English. Portuguese maps to the Brazilian variant, and a valid stored value such as 8
// (Korean) beats the device's French.
INSTANTIATE_TEST_SUITE_P(
    Devices, LocStartLanguage,
    ::testing::Values(StartCase{"StoredWins", 8, "French", Lang::Korean},
                      StartCase{"Portuguese", -1, "Portuguese", Lang::Brazilian_Portuguese},
                      StartCase{"Dutch", -1, "Dutch", Lang::English},
                      StartCase{"Russian", -1, "Russian", Lang::Russia},
                      StartCase{"Simplified", -1, "ChineseSimplified", Lang::Chinese},
                      StartCase{"Traditional", -1, "ChineseTraditional", Lang::Chinese_Traditional},
                      StartCase{"ChineseWithoutScript", -1, "Chinese", Lang::English},
                      StartCase{"Unknown", -1, "Unknown", Lang::English},
                      // A stored value outside the enumeration is not trusted.
                      StartCase{"StoredOutOfRange", 40, "German", Lang::German}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- language buttons ----

using LocButtons = LocLookup;

TEST_F(LocButtons, NextAndPreviousWrapAndAreSaved) {
    struct Step {
        Lang from;
        bool next;
        Lang to;
    };
    // The first two steps cross the ends of the list, one in each direction. The last two both
    // arrive at Chinese, forward from Chinese_Traditional and back from Korean.
    for (const Step& s : {Step{Lang::Brazilian_Portuguese, true, Lang::English},
                          Step{Lang::English, false, Lang::Brazilian_Portuguese},
                          Step{Lang::Chinese_Traditional, true, Lang::Chinese},
                          Step{Lang::Korean, false, Lang::Chinese}}) {
        // Set directly, so a step does not depend on where the one before it ended.
        loc->CurrentLanguage = s.from;
        if (s.next)
            notifier->ChangeToNextLanguage();
        else
            notifier->ChangeToPreviousLanguage();
        EXPECT_EQ(loc->CurrentLanguage, s.to);
        // The default of -1 is no language, so a choice that was never stored cannot pass for a
        // stored one.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLanguage", -1), static_cast<int>(s.to));
        // Nothing may be left pending: the button has to save the preferences itself, not just set
        // the value.
        EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    }
}

} // namespace
