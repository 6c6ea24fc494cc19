// The tutorial's designer file: the shipped one reads, speaks Chinese and lands on real
// controls; a broken one is refused naming the file, the place and what was expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "content/SceneBuilder.h"
#include "content/TutorialData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "game/GameTestScene.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/UI_FTUEMapButton.h"
#include "game/tutorial/UI_FTUEScreen.h"
#include "content/SettingsData.h"

namespace {

// Reads the shipped interface once and checks its tutorial three ways: as data against the Chinese
// text table, as a built scene with real controls, and as text with one fault put in at a time.
// The tests share a single constant copy, kept in a function-local static, while the broken cases
// load the raw text anew and parse it against that copy's screens. If reading fails, the copy is
// empty and the failure is recorded only on the first call, so the tests that need the tutorial
// assert that it is there before using it.
const content::InterfaceData& Shipped() {
    static const content::InterfaceData ui = [] {
        engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
        std::string error;
        auto read = content::LoadInterface(error);
        EXPECT_TRUE(read) << error;
        return read ? std::move(*read) : content::InterfaceData{};
    }();
    return ui;
}

std::string ShippedText() {
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    return engine::Resources::LoadText(content::kTutorialFile).value_or("");
}

std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // the bytes of non-ASCII text can be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

TEST(TutorialDataTest, ShippedTutorialReadsAndEveryPhraseHasItsChineseText) {
    const content::InterfaceData& ui = Shipped();
    ASSERT_TRUE(ui.tutorial);
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    // A missing table becomes empty text, so every phrase is then reported as lacking its Chinese
    // text.
    const std::string table = engine::Resources::LoadText("Localisation/Loc_Menu.tsv").value_or("");
    std::set<std::string> withChinese;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cols;
        std::istringstream cells(line);
        for (std::string c; std::getline(cells, c, '\t');)
            cols.push_back(c);
        // Column 0 is the phrase and column 7 its Chinese text. The size check comes first because
        // getline yields no cell after a trailing tab: a phrase followed by seven tabs gives only
        // 7 cells. Both sides are lowered, so the lookup ignores case.
        if (cols.size() >= 8 && !cols[7].empty()) withChinese.insert(Lower(cols[0]));
    }
    for (const std::string& phrase : ui.tutorial->Phrases())
        EXPECT_TRUE(withChinese.count(Lower(phrase))) << "no Chinese text for: " << phrase;
}

TEST(TutorialDataTest, ShippedChaptersCoverTheFirstRoundWithASkipButtonFirst) {
    const content::InterfaceData& ui = Shipped();
    ASSERT_TRUE(ui.tutorial);
    const auto& screens = ui.tutorial->screens;
    ASSERT_FALSE(screens.empty());
    // The first screen has to start by itself, point at the play button and offer the way out of
    // the whole tutorial.
    EXPECT_TRUE(screens.front().skipAll);
    EXPECT_EQ(screens.front().target, game::FTUEButtons::TapToPlay);
    EXPECT_EQ(screens.front().trigger, game::BookmarkTriggerType::AutomaticallyPlay);
    for (const auto& s : screens) {
        if (s.target != game::FTUEButtons::None) {
            EXPECT_NE(s.arrow, game::ArrowTypes::None) << s.key << ": a control needs its arrow";
        }
    }
}

TEST(TutorialDataTest, BuiltTutorialTagsRealButtonsAndHasEveryScreen) {
    const content::InterfaceData& ui = Shipped();
    ASSERT_TRUE(ui.tutorial);
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    std::string error;
    auto settings = content::LoadSettings(error);
    ASSERT_TRUE(settings) << error;
    engine::PlayerPrefs::Close();
    game_test::GameScene scene;
    // Built without round data, which is passed as null; the interface alone has to supply every
    // tutorial screen and target.
    ASSERT_TRUE(content::BuildScene(scene, *settings, error, nullptr, &ui)) << error;
    game::FTUEManager* m = game::FTUEManager::instance();
    ASSERT_TRUE(m);
    for (const auto& s : ui.tutorial->screens)
        EXPECT_TRUE(m->Screen(s.key)) << s.key;
    for (const auto& t : ui.tutorial->targets) {
        game::UI_FTUEMapButton* b = m->MapButton(t.button);
        // Fatal, unlike the check on the screens, because the next line dereferences b.
        ASSERT_TRUE(b) << game::FTUEButtonName(t.button);
        EXPECT_TRUE(b->button()) << game::FTUEButtonName(t.button) << " is not a control";
    }
}

// The shipped file with one fault at a time.
struct BrokenCase {
    const char* name;
    std::function<void(std::string&)> edit; // on the shipped text
    std::string expected;                   // part of the one-line error
};

// Changes the first match only, so the search text must be exact enough to hit the intended place
// first. ASSERT leaves just this function, but it still fails the test, so a search text that no
// longer fits the shipped file is noticed.
void Replace(std::string& s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
}

TEST(TutorialDataTest, BrokenFileIsRefusedNamingThePlaceAndTheExpectation) {
    const content::InterfaceData& ui = Shipped();
    const BrokenCase cases[] = {
        {"not json", [](std::string& s) { s = "{"; }, "tutorial.json: line"},
        {"duplicate key",
         [](std::string& s) {
             // Gives the second screen the key of the first; the error names the later of the two,
             // screens[1].
             Replace(s, "\"FTUE_FirstRound_Steer\",", "\"FTUE_FirstRound_TapToPlay\",");
         },
         "tutorial.json: screens[1].key: expected a key no other screen has, got "
         "\"FTUE_FirstRound_TapToPlay\""},
        {"unknown next",
         [](std::string& s) {
             Replace(s, "\"next\": \"FTUE_FirstRound_EatSmaller\"", "\"next\": \"Nowhere\"");
         },
         "screens[1].next: expected the key of another screen, got \"Nowhere\""},
        {"unknown target",
         [](std::string& s) {
             Replace(s, "\"target\": \"TapToPlay\"", "\"target\": \"HundredFoodButton\"");
         },
         "screens[0].target: expected a target listed under \"targets\", got "
         "\"HundredFoodButton\""},
        {"arrow type",
         [](std::string& s) { Replace(s, "\"arrow\": \"Downward\"", "\"arrow\": \"Sideways\""); },
         "screens[0].arrow: expected Downward, Upward, Left, Right or None, got \"Sideways\""},
        {"target not a control",
         [](std::string& s) { Replace(s, "\"MainMenu/PlayButton\"", "\"MainMenu/NoSuchButton\""); },
         "targets.TapToPlay: expected a control of screens.json, got \"MainMenu/NoSuchButton\""},
        {"target panel",
         [](std::string& s) { Replace(s, "\"MainMenu/PlayButton\"", "\"Lobby/PlayButton\""); },
         "targets.TapToPlay: expected a PanelID before the first \"/\", got \"Lobby\""},
        {"fixed key missing",
         [](std::string& s) {
             // The key and the reference to it are renamed together. With only the first change,
             // the old "next" would point at no screen, and that would be a second fault beside
             // the missing fixed key.
             Replace(s, "\"key\": \"FTUE_Tank_CollectCoins\"", "\"key\": \"FTUE_Tank_Collect\"");
             Replace(s, "\"next\": \"FTUE_Tank_CollectCoins\"", "\"next\": \"FTUE_Tank_Collect\"");
         },
         "expected a screen with the key \"FTUE_Tank_CollectCoins\""},
        {"chapter left open",
         [](std::string& s) {
             // The search text spans a line break and its indentation, so it depends on the layout
             // of the shipped file as well as on its content.
             Replace(s, "\"chapterEnd\": true,\n   \"message\": \"Avoid", "\"message\": \"Avoid");
         },
         "to end (\"chapterEnd\") before another starts"},
        {"no last screen", [](std::string& s) { Replace(s, "\"last\": true,", ""); },
         "screens: expected exactly one screen with \"last\": true, found 0"},
        {"popup layout",
         [](std::string& s) { Replace(s, "\"id\": \"SmallMessage\"", "\"id\": \"Giant\""); },
         "popup.id: expected a popup layout of screens.json, got \"Giant\""},
        {"action",
         [](std::string& s) {
             Replace(s, "\"onConfirm\": [\n    \"Complete\"", "\"onConfirm\": [\n    \"Dance\"");
         },
         "onConfirm[0]: expected Complete, SkipAll"},
        {"empty message",
         [](std::string& s) { Replace(s, "\"Tap PLAY to start your first dive!\"", "\"\""); },
         "screens[0].message: expected a message"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken fresh for each case, so edits do not pile up.
        std::string text = ShippedText();
        c.edit(text);
        std::string error;
        EXPECT_FALSE(content::ParseTutorial(text, ui.screens, error));
        // Only a part of the message is compared, which keeps the cases short; the next check
        // requires the file name at the very start for all of them, even for text that is not
        // JSON.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.rfind("tutorial.json: ", 0), 0u) << error;
    }
}

} // namespace
