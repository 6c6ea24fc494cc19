// The screens file: the shipped one loads, builds every panel once and shows only translated
// phrases; broken ones name the place and what was expected.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/ArtData.h"
#include "content/CharacterData.h"
#include "content/ScreensBuilder.h"
#include "content/ScreensData.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTestScene.h"
#include "game/characters/Egg.h"
#include "game/characters/HatchingUI.h"
#include "game/hud/EOR_UI.h"
#include "game/localisation/LocManager.h"
#include "game/localisation/LanguageNameLabel.h"
#include "game/localisation/UILocTextLabel.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/tank/TreasureChestNotifier.h"
#include "game/ui/PopupWindowContainer.h"
#include "game/ui/PopupWindowUI.h"

namespace {

using game::PanelID;

// Sets the resource root on each call, so a test using it depends on no earlier one. EXPECT is
// used because ASSERT can only stand in a function returning void; a file that cannot be loaded is
// therefore recorded as a failure and "" goes on to the caller's parser.
std::string Shipped(const char* name) {
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    auto text = engine::Resources::LoadText(name);
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}

// Fails softly like Shipped: a parse error is recorded with its message and an empty library is
// returned, so a later complaint about an unknown sprite can be a consequence of the failure
// reported here.
content::ArtLibrary ShippedArt() {
    std::string error;
    auto art = content::ParseArt(Shipped("art.json"), error);
    EXPECT_TRUE(art) << error;
    return art.value_or(content::ArtLibrary{});
}

// Walks the tree depth first, a node before its children, and appends to out without clearing it,
// so several calls can gather into one list. Repeated keys stay in, and a text that is not marked
// localised is passed over along with its key.
void CollectKeys(const std::vector<content::ScreenNode>& nodes, std::vector<std::string>& out) {
    for (const auto& n : nodes) {
        if (n.text && n.text->localised) out.push_back(n.text->key);
        CollectKeys(n.children, out);
    }
}

TEST(ScreensTest, ShippedScreensHaveEveryPanelAndLayoutAndOnlyTranslatedPhrases) {
    std::string error;
    auto data = content::ParseScreens(Shipped("screens.json"), ShippedArt(), error);
    ASSERT_TRUE(data) << error;

    // The ids are taken as the run 0 to kPanelIDCount - 1, so an id added to the enum is demanded
    // of the shipped file without a change here.
    for (int i = 0; i < game::kPanelIDCount; ++i)
        EXPECT_NE(data->Panel(static_cast<PanelID>(i)), nullptr) << i;
    // A set, so that a layout given twice counts once: 16 means sixteen different ids, not merely
    // sixteen entries.
    std::set<game::PopupIDs> layouts;
    for (const auto& p : data->popups)
        layouts.insert(p.id);
    EXPECT_EQ(layouts.size(), 16u);

    // Every phrase a screen shows has a Chinese cell in the table.
    std::vector<game::LocManager::LanguageStrings> rows;
    // Filled from the menu table alone, so a phrase that exists only in another category's table
    // counts as untranslated below.
    ASSERT_TRUE(game::LocManager::ParseTable(game::LocManager::Categories::Menu,
                                             Shipped("Localisation/Loc_Menu.tsv"), rows, error))
        << error;
    std::vector<std::string> keys;
    for (const auto& p : data->panels)
        CollectKeys(p.nodes, keys);
    for (const auto& p : data->popups)
        CollectKeys(p.nodes, keys);
    CollectKeys(data->privacy, keys);
    // With no keys the loop below would pass without having checked anything.
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        bool found = false;
        // Column 0 holds the key and column 7 the Chinese cell. The match is exact, so a
        // difference in case or spacing counts as no translation, as does a row whose cell is
        // empty.
        for (const auto& row : rows)
            if (row.Strings[0] == key && !row.Strings[7].empty()) found = true;
        EXPECT_TRUE(found) << "no Chinese for \"" << key << "\"";
    }
}

// Builds the shipped screens afresh for each test, since the framework makes a new fixture object
// per test. A test starts with the screens loaded and one frame already run.
class BuiltScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closed here and again in TearDown, so preferences opened by one test are not still open
        // when the next begins.
        engine::PlayerPrefs::Close();
        std::string error;
        art = ShippedArt();
        auto parsed = content::ParseScreens(Shipped("screens.json"), art, error);
        // A fatal failure in SetUp leaves it at once and the test body is skipped, so the tests
        // may rely on data being filled and the screens being built.
        ASSERT_TRUE(parsed) << error;
        data = *parsed;
        if (withCharacters) {
            auto parsedCharacters =
                content::ParseCharacterScreens(Shipped("characters.json"), error);
            ASSERT_TRUE(parsedCharacters) << error;
            characters = *parsedCharacters;
        }
        // The build has to sit between BeginLoad and EndLoad, and the step comes after both, so
        // the first frame sees the finished tree rather than a part of it.
        scene.BeginLoad();
        // The null pointer is how the builder is told to leave the character screens out;
        // otherwise it gets the address of the member parsed above, not of a local.
        root = content::ScreensBuilder::Build(scene, data, art,
                                              withCharacters ? &characters : nullptr);
        scene.EndLoad();
        scene.Step(1.0f / 60.0f);
    }
    void TearDown() override { engine::PlayerPrefs::Close(); }

    bool withCharacters = false; // set up the character and egg screens too
    // The data members stand before scene because members are destroyed in reverse order: the
    // scene goes first, while the art, screens and characters handed to the builder still exist.
    content::ArtLibrary art;
    content::ScreensData data;
    content::CharacterScreensData characters;
    game_test::GameScene scene;
    engine::GameObject* root = nullptr;
};

// Two checks work together. The loop shows that each slot holds a panel carrying that slot's id;
// the count then shows there are no others. A second panel with a used id could leave the loop
// content, but it would make the total one too high.
TEST_F(BuiltScreensTest, EveryPanelIsRegisteredOnceInItsSlot) {
    game::PanelManager* manager = game::PanelManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (int i = 0; i < game::kPanelIDCount; ++i) {
        game::Panel* p = manager->GetPanel(static_cast<PanelID>(i));
        ASSERT_NE(p, nullptr) << game::PanelManager::PanelName(static_cast<PanelID>(i));
        EXPECT_EQ(static_cast<int>(p->id), i);
    }
    std::vector<game::Panel*> all;
    // The true asks for inactive objects as well; closed panels would otherwise be missing from
    // the count.
    scene.FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), static_cast<size_t>(game::kPanelIDCount)) << "a panel id is used twice";
}

// The end-of-round count is the screen's show sequence: it starts each time its panel comes in.
TEST_F(BuiltScreensTest, EndOfRoundCountStartsAsItsScreenComesIn) {
    // Looked up with inactive objects included, because the end-of-round screen has not been
    // opened yet.
    auto* eor = scene.FindObjectOfType<game::EOR_UI>(true);
    game::PanelManager* manager = game::PanelManager::Instance();
    ASSERT_TRUE(eor && manager);
    using CT = game::Inventory::CurrencyTypes;
    // The amounts are set before the screen is shown, since the count starts as the panel comes in
    // and would otherwise work from whatever the inventory held.
    game::Inventory::Currencies.Set(CT::CurrentScore, 100);
    game::Inventory::Currencies.Set(CT::EggEXP, 0);
    game::Inventory::Currencies.Set(CT::EggEXP_Max, 1000);
    EXPECT_FALSE(eor->IsCounting());
    // The second round is the point of the loop: a count started only on the first opening would
    // pass round 0 and fail round 1.
    for (int shown = 0; shown < 2; ++shown) {
        manager->EnableScreen(PanelID::EOR);
        scene.Step(1.0f / 60.0f);
        // Checked after a single frame, so the count must start with the panel's entry and not
        // after some delay.
        EXPECT_TRUE(eor->IsCounting()) << shown;
        // A count lasts at most a second.
        for (int i = 0; i < 90 && eor->IsCounting(); ++i)
            scene.Step(1.0f / 60.0f);
        // The wait above is at most 90 steps of 1/60 s, which is 1.5 s, so a count still running
        // here has overrun its one-second limit by half a second.
        EXPECT_FALSE(eor->IsCounting()) << shown;
        // The 60 steps that follow give the closing screen a full second before the next round
        // opens it again.
        manager->DisableScreen(PanelID::EOR);
        for (int i = 0; i < 60; ++i)
            scene.Step(1.0f / 60.0f);
    }
}

TEST_F(BuiltScreensTest, PopupWindowServesEveryLayoutWithAConfirmButtonWhereItAsks) {
    game::PopupWindowUI* window = game::PopupWindowUI::instance();
    ASSERT_NE(window, nullptr);
    // The popups list is read only after this call, here and in the other popup tests.
    window->CollectPopups();
    std::set<game::PopupIDs> served;
    for (const auto& c : window->popups) {
        served.insert(c->popupId);
        // The rule runs one way: a layout with a confirm text must have the button to go with it,
        // while a button without a text is accepted.
        if (c->confirmButtonText) {
            EXPECT_TRUE(c->confirmButton) << static_cast<int>(c->popupId);
        }
        // The label has to be on the same object as the title text; one on a parent or child would
        // not be found by this lookup.
        if (c->titleText) {
            EXPECT_TRUE(c->titleText->gameObject().GetComponent<game::UILocTextLabel>());
        }
    }
    EXPECT_EQ(served.size(), 16u);
}

// The level-up overlays (a fish's, the tank's) hide the navigation and currency bars, so their
// dimming spans their whole screen (the panel's rectangle, the screen's size), whatever its
// shape: no part of the tank behind stays bright.
TEST_F(BuiltScreensTest, TheLevelUpOverlaysDimTheWholeScreen) {
    game::PanelManager* manager = game::PanelManager::Instance();
    // Both screens are opened first so that an overlay switched on below sits under open panels
    // when its rectangles are measured.
    manager->EnableScreen(PanelID::CharacterSelect);
    manager->EnableScreen(PanelID::FishTank);
    std::vector<engine::RectTransform*> rects;
    scene.FindObjectsOfType(rects, true);
    std::vector<engine::GameObject*> overlays;
    // The overlays are recognised by their object name alone. Renaming one in the screens file
    // makes the count of two fail, so the test cannot quietly skip it.
    for (engine::RectTransform* rt : rects)
        if (rt->gameObject().name == "LevelUp") overlays.push_back(&rt->gameObject());
    ASSERT_EQ(overlays.size(), 2u);
    for (engine::GameObject* o : overlays)
        o->SetActive(true);
    // Three different shapes: width over height is about 0.56, 0.46 and 0.75, so the dimming is
    // tried on a screen narrower than the first and on one wider.
    const engine::Vec2 screens[] = {{540, 960}, {600, 1300}, {768, 1024}};
    for (engine::Vec2 size : screens) {
        // The frame after the resize lets the layout take up the new size; without it the bounds
        // read below could still belong to the previous one.
        engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        scene.Step(1.0f / 60.0f);
        for (engine::GameObject* o : overlays) {
            auto* panel = o->GetComponentInParent<game::Panel>();
            ASSERT_NE(panel, nullptr);
            const engine::Rect screen =
                panel->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
            // The panel itself must fill the screen to within a pixel. Without this, a panel that
            // is too small could be covered by an equally small dimming image and pass.
            EXPECT_GE(screen.width, size.x - 1);
            EXPECT_GE(screen.height, size.y - 1);
            bool covered = false;
            // Only direct children with both an image and a rectangle are considered, and one of
            // them has to cover the panel on its own: two images that each cover half do not add
            // up. The comparison has no tolerance.
            for (engine::Transform* c : o->transform().children()) {
                auto* rt = c->gameObject().GetComponent<engine::RectTransform>();
                if (!c->gameObject().GetComponent<engine::Image>() || !rt) continue;
                const engine::Rect b = rt->ScreenBounds();
                covered = covered || (b.xMin() <= screen.xMin() && b.yMin() <= screen.yMin() &&
                                      b.xMax() >= screen.xMax() && b.yMax() >= screen.yMax());
            }
            EXPECT_TRUE(covered) << game::PanelManager::PanelName(panel->id) << " at " << size.x
                                 << "x" << size.y;
        }
    }
    // The screen size is static state shared with the tests that follow, so it is put back to 540
    // by 960.
    engine::Screen::SetSize(540, 960);
}

// The chest's collect popup carries its coin labels; no other layout does.
TEST_F(BuiltScreensTest, TheChestPopupShowsItsCoins) {
    // The popups panel is opened first, so that a layout activated below really becomes active
    // rather than staying hidden under a closed parent.
    game::PanelManager::Instance()->EnableScreen(PanelID::Popups);
    game::PopupWindowUI::instance()->CollectPopups();
    int found = 0;
    for (const auto& c : game::PopupWindowUI::instance()->popups) {
        auto* n = c->gameObject().GetComponent<game::TreasureChestNotifier>();
        if (c->popupId != game::PopupIDs::DoubleChestCoins) {
            EXPECT_EQ(n, nullptr) << static_cast<int>(c->popupId);
            continue;
        }
        ASSERT_NE(n, nullptr);
        ++found;
        EXPECT_TRUE(n->coinCountText);
        EXPECT_TRUE(n->doubleOfferText);
        // No frame is stepped between the activation and the check, so the label must be set by
        // the activation itself and not by a later update.
        c->gameObject().SetActive(true);
        EXPECT_EQ(n->coinCountText->text, "x0") << "set as the popup opens";
    }
    // Guards against the loop finding no chest layout at all, in which case the checks on its
    // labels would never have run.
    EXPECT_EQ(found, 1);
}

// With every panel and popup layout on show (so each label has its translation), every text
// fits its rectangle: no line is dropped for want of height.
TEST_F(BuiltScreensTest, EveryShownTextFitsItsRectangle) {
    game::PanelManager* manager = game::PanelManager::Instance();
    for (int i = 0; i < game::kPanelIDCount; ++i)
        manager->EnableScreen(static_cast<PanelID>(i));
    game::PopupWindowUI::instance()->CollectPopups();
    for (const auto& c : game::PopupWindowUI::instance()->popups)
        c->gameObject().SetActive(true);
    // Half a second of frames, so that labels and layout have settled before the lines are
    // measured.
    for (int i = 0; i < 30; ++i)
        scene.Step(1.0f / 60.0f);

    std::vector<engine::Text*> texts;
    // Inactive objects are left out here, unlike in the other searches: only a text on show needs
    // to have been laid out.
    scene.FindObjectsOfType(texts, false);
    ASSERT_GT(texts.size(), 50u);
    for (engine::Text* t : texts) {
        std::string shown = t->text;
        // Blanks and line breaks at the end need no room, so they are not held against the layout:
        // "Play \n" is measured as the 4 characters of "Play", not as 6.
        while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\n'))
            shown.pop_back();
        if (shown.empty()) continue;
        const auto& lines = t->lines();
        EXPECT_FALSE(lines.empty())
            << t->gameObject().name << ": \"" << shown << "\" has no room for a line";
        // EXPECT does not stop the loop body, and calling back() on an empty vector is undefined,
        // so the text is left here once its failure is recorded.
        if (lines.empty()) continue;
        // The end of the last line is an offset into the text. For "Play" it must be at least 4;
        // if a wrapped line was dropped for lack of height, the last one kept ends earlier.
        EXPECT_GE(lines.back().end, shown.size())
            << t->gameObject().name << ": \"" << shown << "\" is cut off";
    }
}

// A text with neither kind of label may hold only digits and slashes: "3/10" passes, while "x3" or
// a stray word fails at its first letter. An empty text passes too, and closed screens are
// searched as well.
TEST_F(BuiltScreensTest, EveryLabelIsLocalisedOrANumber) {
    std::vector<engine::Text*> texts;
    scene.FindObjectsOfType(texts, true);
    ASSERT_GT(texts.size(), 20u);
    for (engine::Text* t : texts) {
        if (t->gameObject().GetComponent<game::UILocTextLabel>()) continue;
        // The language's name comes from the table as well.
        if (t->gameObject().GetComponent<game::LanguageNameLabel>()) continue;
        for (char ch : t->text)
            EXPECT_TRUE((ch >= '0' && ch <= '9') || ch == '/')
                << t->gameObject().name << ": " << t->text;
    }
}

class BuiltCharacterScreensTest : public BuiltScreensTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp runs, because that is where the flag decides whether
        // characters.json is parsed and handed to the builder.
        withCharacters = true;
        BuiltScreensTest::SetUp();
    }
};

// Texts the game writes into labelled elements stay as written: neither the label starting
// when its screen first opens nor a change of language puts the label's designed key back.
TEST_F(BuiltCharacterScreensTest, TextsTheGameWritesSurviveTheirLabelStartingAndALanguageChange) {
    game::LocManager* loc = game::LocManager::Instance();
    game::PanelManager* panels = game::PanelManager::Instance();
    auto* hatch = scene.FindObjectOfType<game::HatchingUI>(true);
    ASSERT_TRUE(loc && panels && hatch);
    using Lang = game::LocManager::Languages;
    // The hatching screen is given this egg by address, so it is declared outside the loop and
    // lives until the test ends.
    game::Egg rare;
    rare.eggRarity = game::Egg::Rarity::Rare;

    // A case is one text written by the game. The write and the lookup are functions so that they
    // run at their own moment: write before the screen opens, texts after it has.
    struct Case {
        const char* what;
        PanelID screen;
        std::function<void()> write; // while the screen is still closed
        std::function<std::vector<engine::Text*>()> texts;
        std::string shown; // the table's shown column
    };
    const Case cases[] = {
        {"the hatching title names the egg's rarity", PanelID::HatchScreen,
         [&] { hatch->Init(&rare); }, [&] { return std::vector{hatch->eggNameText.get()}; },
         "稀有蛋"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        panels->EnableScreen(c.screen);
        // A few frames for the labels on the newly opened screen to start, which is the first
        // moment at which one could overwrite the written text.
        for (int i = 0; i < 3; ++i)
            scene.Step(1.0f / 60.0f);
        const std::vector<engine::Text*> texts = c.texts();
        EXPECT_FALSE(texts.empty());
        for (engine::Text* t : texts) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->text, c.shown) << "after the label started";
            // The switch to French makes the labels refresh; the same text is expected before and
            // after. English is then put back, so the next text or case starts from the same
            // language.
            loc->SetLanguage(Lang::French);
            EXPECT_EQ(t->text, c.shown) << "after a change of language";
            loc->SetLanguage(Lang::English);
        }
        panels->DisableScreen(c.screen);
    }
}

// A small valid file: every panel with the roles it needs and every popup layout, empty.
std::string Fixture() {
    // Pairs of a panel id and the JSON of its nodes. The order matters, because the expected
    // messages name places by index: Pause is panels[2], EOR is panels[7], and its slider bar is
    // nodes[5]. Inserting a panel or node means renumbering those messages.
    const std::pair<const char*, const char*> panels[] = {
        {"MainMenu", R"({"name": "Holder", "role": "menu.fishHolder"})"},
        {"Game",
         R"({"name": "Pause", "role": "hud.pause", "click": "Pause"}, {"name": "Icon", "role": "hud.fishIcon"},
                    {"name": "Bar", "role": "health.bar", "children": [{"name": "Fill", "role": "health.fill", "fill": 1}]})"},
        {"Pause", ""},
        {"CharacterSelect", ""},
        {"Settings",
         R"({"name": "A", "role": "mute.musicOn"}, {"name": "B", "role": "mute.musicOff"},
                        {"name": "C", "role": "mute.sfxOn"}, {"name": "D", "role": "mute.sfxOff"})"},
        {"Credits", ""},
        {"FishTank", ""},
        {"EOR",
         R"({"name": "Fish", "role": "eor.fish"}, {"name": "Banner", "role": "eor.scoreBanner"},
                   {"name": "Score", "digits": "0", "role": "eor.score"}, {"name": "Best", "digits": "0", "role": "eor.hiscore"},
                   {"name": "Exp", "digits": "0", "role": "eor.expText"},
                   {"name": "Bar", "slider": "Fill", "role": "eor.expSlider", "children": [{"name": "Fill"}]})"},
        {"Shop", ""},
        {"HatchScreen", ""},
        {"Egg", ""},
        {"Currency", ""},
        {"Feeding", ""},
        {"UnlockFish", ""},
        {"RateMe", ""},
        {"Popups", ""},
        {"FTUE", ""},
        {"MainNav", R"({"name": "Arrow", "role": "nav.arrow"})"},
    };
    // The tables that nodes refer to by name, kept to one entry each: colour "sea", template
    // "button" and look "fade". The cases below break a reference by naming something else, such
    // as "$sand", "knob" or "slide".
    std::string out =
        R"({"palette": {"sea": "#12507C"}, "templates": {"button": {"name": "B", "sprite": "panel"}},
      "looks": {"fade": {}}, "initialPanels": ["MainNav"],
      "fonts": {"regular": "Sans", "extra": "Sans Bold", "thai": "Thai Sans"}, "labelInset": [-24, -8],
      "strip": {"panels": ["MainMenu", "Shop"], "start": "MainMenu"}, "panels": [)";
    bool first = true;
    for (const auto& [id, nodes] : panels) {
        // JSON allows no comma before the first element, hence the flag. The exact spacing counts
        // as well: the tests find their places by literal text such as "look": "fade", "nodes":
        // [{"name": "Holder", which spans this joint.
        out += std::string(first ? "" : ",") + "\n{\"id\": \"" + id +
               "\", \"look\": \"fade\", \"nodes\": [" + nodes + "]}";
        first = false;
    }
    out += "], \"popups\": [";
    // Default comes first, so the messages about it say popups[0]. All sixteen have to be present,
    // since a file lacking a layout is refused.
    const char* layouts[] = {"Default",
                             "LargeMessage",
                             "LargeMessageWithImage",
                             "SmallMessage",
                             "SmallMessageWithImage",
                             "SingleOption",
                             "RateUsEnjoy",
                             "RateUsPrompt",
                             "DoubleChestCoins",
                             "FirstPurchasePackage",
                             "WaitingIcon",
                             "FTUE",
                             "AdCrab",
                             "SpookyUpdate1",
                             "SpookyUpdate2",
                             "CrossPromo"};
    first = true;
    for (const char* id : layouts) {
        out += std::string(first ? "" : ",") + "{\"id\": \"" + id + "\", \"nodes\": []}";
        first = false;
    }
    out += R"(], "privacy": {"nodes": [{"name": "Accept", "text": "Accept", "click": "Yes"}]}})";
    return out;
}

// Holds just the one sprite that the fixture's button template names. It is left blank, as parsing
// needs the name to be known; "nope" in the cases below is not.
content::ArtLibrary FixtureArt() {
    content::ArtLibrary art;
    art.sprites["panel"] = std::make_shared<engine::Sprite>();
    return art;
}

// Changes the first occurrence only. If the text is not found the test fails, instead of parsing
// an unbroken file and blaming the parser. The check on npos is needed too, since replace would
// throw for that position.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The other fixture tests rest on this one: only because the unedited file is accepted can an
// error be put down to the single edit.
TEST(ScreensDataTest, FixtureLoads) {
    std::string error;
    auto data = content::ParseScreens(Fixture(), FixtureArt(), error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->panels.size(), 18u);
    // Membership comes from the strip's panels list, which names MainMenu and Shop but not Game.
    EXPECT_TRUE(data->Panel(PanelID::Shop)->inStrip);
    EXPECT_FALSE(data->Panel(PanelID::Game)->inStrip);
}

TEST(ScreensDataTest, BrokenFilesNameThePlace) {
    struct Case {
        std::string from, to, expected;
    };
    // Each entry makes one edit and gives the whole message, path included. A click written as a
    // list adds an index to its path, click[1], while a single string does not. Giving
    // CrossPromo's entry the id Default leaves CrossPromo without a layout, and that is what gets
    // reported.
    const Case cases[] = {
        {R"("id": "Pause")", R"("id": "Paws")",
         "screens.json: panels[2].id: expected a panel id (MainMenu, Game, Pause, CharacterSelect, "
         "Settings, Credits, "
         "FishTank, EOR, Shop, HatchScreen, Egg, Currency, Feeding, UnlockFish, RateMe, Popups, "
         "FTUE, MainNav)"},
        {R"("id": "Pause")", R"("id": "Game")",
         "screens.json: panels[2].id: expected \"Game\" only once, it is also at panels[1]"},
        {R"({"name": "Pause", "role": "hud.pause", "click": "Pause"}, )", "",
         "screens.json: panels[1]: expected a node with the role \"hud.pause\""},
        {R"({"name": "Holder", "role": "menu.fishHolder"})",
         R"({"name": "Holder", "role": "hud.vignette"})",
         "screens.json: panels[0].nodes[0].role: expected \"hud.vignette\" inside the Game panel"},
        {R"({"name": "Holder", "role": "menu.fishHolder"})",
         R"({"name": "Holder", "role": "menu.fishHolder"}, {"name": "Again", "role": "menu.fishHolder"})",
         "screens.json: panels[0].nodes[1].role: expected \"menu.fishHolder\" only once, it is "
         "also at panels[0].nodes[0]"},
        {R"({"name": "Holder", "role": "menu.fishHolder"})",
         R"({"name": "Holder", "role": "menu.fishHolder", "sprite": "nope"})",
         "screens.json: panels[0].nodes[0].sprite: expected the name of a sprite in art.json, got "
         "\"nope\""},
        {R"("click": "Pause")", R"("click": "Explode")",
         "screens.json: panels[1].nodes[0].click: expected an action that the Game panel "
         "handles, got \"Explode\""},
        {R"("click": "Pause")", R"("click": ["Pause", "Show:Nowhere"])",
         "screens.json: panels[1].nodes[0].click[1]: expected a panel id (MainMenu, Game, Pause, "
         "CharacterSelect, Settings, "
         "Credits, FishTank, EOR, Shop, HatchScreen, Egg, Currency, Feeding, UnlockFish, RateMe, "
         "Popups, FTUE, MainNav)"},
        {R"({"name": "Holder", "role": "menu.fishHolder"})",
         R"({"use": "knob", "role": "menu.fishHolder"})",
         "screens.json: panels[0].nodes[0].use: expected the name of a template, got \"knob\""},
        {R"({"name": "Holder", "role": "menu.fishHolder"})",
         R"({"name": "Holder", "role": "menu.fishHolder", "color": "$sand"})",
         "screens.json: panels[0].nodes[0].color: expected a colour of the palette, got \"$sand\""},
        {R"({"id": "CrossPromo", "nodes": []})", R"({"id": "Default", "nodes": []})",
         "screens.json: popups: expected a layout for \"CrossPromo\""},
        {R"("start": "MainMenu")", R"("start": "Game")",
         "screens.json: strip.start: expected one of the strip's panels"},
        {R"("slider": "Fill")", R"("slider": "Filler")",
         "screens.json: panels[7].nodes[5].slider: expected the name of a node inside this one, "
         "got \"Filler\""},
        {R"({"id": "Default", "nodes": []})",
         R"({"id": "Default", "nodes": [{"name": "T", "digits": "1", "role": "title"}]})",
         "screens.json: popups[0].nodes[0].role: expected \"title\" on a node with a \"text\""},
        {R"({"id": "Default", "nodes": []})",
         R"({"id": "Default", "nodes": [{"name": "C", "text": "Coins", "role": "chestCoins"}]})",
         "screens.json: popups[0].nodes[0].role: expected \"chestCoins\" on a node with "
         "\"digits\""},
        {R"("look": "fade", "nodes": [{"name": "Holder")",
         R"("look": "slide", "nodes": [{"name": "Holder")",
         "screens.json: panels[0].look: expected the name of a look, got \"slide\""},
        {R"({"name": "Accept", "text": "Accept")",
         R"({"name": "Accept", "text": "Accept", "digits": "1")",
         "screens.json: privacy.nodes[0]: expected only one of \"text\", \"digits\" and "
         "\"currency\""},
        {R"("labelInset": [-24, -8])", R"("labelInset": [1])",
         "screens.json: labelInset: expected [x, y]"},
        {R"("thai": "Thai Sans")", R"("thai": 7)", "screens.json: fonts.thai: expected a string"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto data = content::ParseScreens(Replaced(Fixture(), c.from, c.to), FixtureArt(), error);
        EXPECT_FALSE(data) << c.expected;
        // Compared in full, so a change to the parser's wording or to the order in which it checks
        // things shows up here.
        EXPECT_EQ(error, c.expected);
    }
}

// A button's action must reach a component that runs it: its own, its panel's, the strip's,
// the panel manager's or the screens' root; otherwise tapping it would do nothing.
TEST(ScreensDataTest, ActionsMustReachAComponentThatHandlesThem) {
    struct Case {
        std::string from, to, expected; // expected "" : accepted
    };
    // The edits mostly swap the pause button's action on the Game panel. In ["Pause", "Resume"]
    // the first is accepted and the second refused, hence click[1]: every action in a list is
    // checked, not just the first.
    const Case cases[] = {
        // Another screen's method: the main menu's, on the game screen.
        {R"("click": "Pause")", R"("click": "StartGame")",
         "screens.json: panels[1].nodes[0].click: expected an action that the Game panel "
         "handles, got \"StartGame\""},
        {R"("click": "Pause")", R"("click": ["Pause", "Resume"])",
         "screens.json: panels[1].nodes[0].click[1]: expected an action that the Game panel "
         "handles, got \"Resume\""},
        // A method no screen component has at all.
        {R"("click": "Pause")", R"("click": "OpenRatePrompt")",
         "screens.json: panels[1].nodes[0].click: expected an action that the Game panel "
         "handles, got \"OpenRatePrompt\""},
        // A method that needs a text argument, which a button does not give.
        {R"("click": "Pause")", R"("click": "Transition")",
         "screens.json: panels[1].nodes[0].click: expected an action that the Game panel "
         "handles, got \"Transition\""},
        // Nested under another node, still searched up to the panel.
        {R"({"name": "Holder", "role": "menu.fishHolder"})",
         R"({"name": "Holder", "role": "menu.fishHolder", "children": [{"name": "Go", "click": "Pause"}]})",
         "screens.json: panels[0].nodes[0].children[0].click: expected an action that the "
         "MainMenu panel handles, got \"Pause\""},
        {R"({"name": "Accept", "text": "Accept", "click": "Yes"})",
         R"({"name": "Accept", "text": "Accept", "click": "Resume"})",
         "screens.json: privacy.nodes[0].click: expected an action that the privacy panel "
         "handles, got \"Resume\""},
        // Reached: the screen's own, a child's, the root's, the panel manager's, the panel's,
        // a panel operation.
        {R"({"name": "Holder", "role": "menu.fishHolder"})",
         R"({"name": "Holder", "role": "menu.fishHolder", "children": [{"name": "Go", "click": "StartGame"}]})",
         ""},
        {R"("click": "Pause")", R"("click": ["Pause", "ChangeToNextLanguage", "NavigateBack"])",
         ""},
        {R"("click": "Pause")", R"("click": ["PerformDefaultOffTransition", "Back", "Show:Pause"])",
         ""},
        {R"({"name": "Accept", "text": "Accept", "click": "Yes"})",
         R"({"name": "Accept", "text": "Accept", "click": ["No", "OpenPopup"]})", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto data = content::ParseScreens(Replaced(Fixture(), c.from, c.to), FixtureArt(), error);
        // Ties refusal to expectation in both directions: a case with a message must give no data,
        // and one with "" must give data. The next check then also demands that an accepted file
        // leaves the error empty.
        EXPECT_EQ(!data, !c.expected.empty()) << c.to;
        EXPECT_EQ(error, c.expected);
    }
}

// The check sees what the builder builds: the first button of every shipped action finds a
// component of that name on itself or above it in the built screens.
TEST_F(BuiltScreensTest, EveryShippedActionReachesItsComponent) {
    std::string error;
    EXPECT_TRUE(content::ScreensBuilder::CheckActions(data, error)) << error;
    std::set<std::string> actions;
    // A lambda cannot call itself by name, so it receives itself as the first argument and passes
    // it on for the children.
    auto collect = [&actions](auto& self, const std::vector<content::ScreenNode>& nodes) -> void {
        for (const content::ScreenNode& n : nodes) {
            // "Back" and entries with a colon, such as "Show:Pause", are panel operations rather
            // than methods of a component, so there is no component to look for.
            for (const std::string& a : n.clicks)
                if (a != "Back" && a.find(':') == std::string::npos) actions.insert(a);
            self(self, n.children);
        }
    };
    for (const auto& p : data.panels)
        collect(collect, p.nodes);
    collect(collect, data.privacy);
    ASSERT_FALSE(actions.empty());
    for (const std::string& a : actions) {
        // Relies on the fixture having built the screens, since the button returned has to be one
        // in the live tree.
        engine::Button* button = content::ScreensBuilder::ButtonFor(a);
        ASSERT_TRUE(button) << a;
        bool found = false;
        // Climbs from the button's own object through its parents, the topmost included, and stops
        // at the first level where some component can run the action.
        for (engine::GameObject* g = &button->gameObject(); g && !found; g = g->parent())
            for (const auto& comp : g->Components())
                found = found || comp->HasInvokable(a);
        EXPECT_TRUE(found) << a;
    }
}

TEST(ScreensDataTest, TemplatesGiveTheirMembersAndTheNodeOverrides) {
    std::string error;
    auto data = content::ParseScreens(
        Replaced(
            Fixture(), R"({"name": "Holder", "role": "menu.fishHolder"})",
            R"({"name": "Holder", "role": "menu.fishHolder"}, {"use": "button", "name": "Play", "color": "$sea"})"),
        FixtureArt(), error);
    ASSERT_TRUE(data) << error;
    // The new node was added after Holder, so it is nodes[1]. It gives its own name, which
    // replaces the template's "B", and no sprite, so the one found here comes from the template.
    const content::ScreenNode& play = data->Panel(PanelID::MainMenu)->nodes[1];
    EXPECT_EQ(play.name, "Play");
    EXPECT_TRUE(play.sprite);
    // The blue of #12507C is 0x7C, or 124, and 124 / 255 is about 0.486. The tolerance of 0.001 is
    // finer than one step of a colour byte, about 0.004, so a value off by one would fail.
    EXPECT_NEAR(play.color.b, 0x7C / 255.0f, 1e-3);
}

} // namespace
