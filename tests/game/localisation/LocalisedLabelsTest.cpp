// Self-translating labels, the refresh on a language change, localised links and pictures, and
// the table the game ships.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocManager.h"
#include "game/localisation/LocNotifier.h"
#include "game/localisation/LocalisedImageSwitch.h"
#include "game/localisation/LocalisedURLOpener.h"
#include "game/localisation/TextFont.h"
#include "game/localisation/UILocTextLabel.h"
#include "game/localisation/LocTestSupport.h"

namespace {

using game::LocManager;
using Lang = LocManager::Languages;
using Cat = LocManager::Categories;
using loc_test::Row;

// Every test here follows the same order: BuildManager opens the load and creates the screen
// object, labels are made under it, EndLoad closes the load, and a Frame lets the components
// start. The expected phrases come from cell 7 of each row, the Chinese one. Row fills the other
// cells with "fr" or "col" markers, so a lookup in the wrong column fails visibly.
class LocLabels : public loc_test::LocSceneTest {
protected:
    void SetUp() override {
        // The base goes first because it creates the folder that WriteRows writes into and the
        // host that takes the device language. The table is then on disk before any manager
        // exists.
        LocSceneTest::SetUp();
        // Two kinds of failed lookup must stay distinct. "Empty" and "NoLink" have a row with a
        // blank Chinese cell, while keys such as "Nope" or "Missing" have no row at all.
        WriteRows({Row("Play", "开始"), Row("Shop", "商店"), Row("Empty", ""),
                   Row("Privacy", "https://example.cn/privacy"), Row("NoLink", ""),
                   Row("Banner", "banner_cn")});
        // The device reports English, yet the tests expect the Chinese phrases, so what a label
        // shows must not depend on this setting.
        host->SetDeviceLanguage("English");
    }
    // A label with its text element, made inside the load.
    game::UILocTextLabel* MakeLabel(const std::string& name, const std::string& text,
                                    const std::string& key = "",
                                    engine::GameObject* parent = nullptr) {
        // The designed size is fixed at 40, the number the size test calculates from. With no
        // parent given, the label goes under the screen object, so BuildManager must have run
        // before this.
        engine::Text* t = MakeText(name, text, 40, parent);
        auto* label = t->gameObject().AddComponent<game::UILocTextLabel>();
        // An empty key is allowed: the label then takes its own designed text as the key when it
        // starts.
        label->englishText = key;
        return label;
    }
};

TEST_F(LocLabels, StartTranslatesByKeyOrOwnText) {
    BuildManager();
    // "whatever" has no row, so the phrase can only come from the key "Shop": a key that is set
    // wins over the label's text.
    auto* byKey = MakeLabel("ByKey", "whatever", "Shop");
    // Lower-case "play" has to find the row "Play". The lookup ignores case, but englishText keeps
    // the spelling the label was designed with.
    auto* byText = MakeLabel("ByText", "play");
    EndLoad();
    Frame();
    EXPECT_EQ(byKey->LabelText->text, "商店");
    EXPECT_EQ(byText->englishText, "play");
    EXPECT_EQ(byText->LabelText->text, "开始");
}

TEST_F(LocLabels, MissingKeyWarnsAndSwitchesTheLabelOff) {
    BuildManager();
    auto* label = MakeLabel("Title", "Designed", "Nope");
    EndLoad();
    // The capture has to exist before the frame in which the label starts, since the warning is
    // logged there.
    engine::LogCapture log;
    Frame();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "Invalid loc text on 'Title' (Category 'Menu) - Missing string is: Nope"));
    // A key without a row disables the component and leaves the designed text on screen, so the
    // player sees the original wording instead of a blank.
    EXPECT_FALSE(label->enabled());
    EXPECT_EQ(label->LabelText->text, "Designed");
    // A later language change leaves it as it was.
    loc->SetLanguage(Lang::French);
    EXPECT_EQ(label->LabelText->text, "Designed");
}

TEST_F(LocLabels, EmptyChineseCellShowsMissingMarker) {
    BuildManager();
    // The key is found, ignoring case, but its Chinese cell is blank. That gives the marker text
    // and keeps the label enabled, unlike a key with no row.
    auto* label = MakeLabel("Title", "Designed", "empty");
    EndLoad();
    Frame();
    EXPECT_EQ(label->LabelText->text, "[MISSING!]");
    EXPECT_TRUE(label->enabled());
}

TEST_F(LocLabels, SetNewTextLooksUpTheNewKey) {
    BuildManager();
    auto* label = MakeLabel("Title", "Play");
    EndLoad();
    Frame();
    // No frame follows this call, so the new phrase must be in the text element by the time
    // SetNewText returns.
    label->SetNewText("SHOP");
    EXPECT_EQ(label->LabelText->text, "商店");
}

// A phrase code shows in a labelled element stays there, whether the label had started yet
// or not, had a key of its own or a missing one, and across a change of language.
TEST_F(LocLabels, PhraseShownByCodeOutlivesTheLabelsOwnKey) {
    struct Case {
        const char* what;
        const char* ownKey;
        bool startedFirst;
    };
    const Case cases[] = {
        {"shown before the label started", "Play", false},
        {"shown after the label started", "Play", true},
        {"shown where the label's key was missing", "Nope", true},
    };
    BuildManager();
    std::vector<std::pair<engine::GameObject*, engine::Text*>> holders;
    for (const Case& c : cases) {
        engine::GameObject* holder = scene.CreateGameObject(c.what, screen);
        // ownKey is passed as the label's text and not as its key, so the label would adopt it as
        // its key on starting and could overwrite the phrase shown by code.
        auto* label = MakeLabel("Label", c.ownKey, "", holder);
        // The text element is fetched from the object and not through LabelText, so the pointer is
        // available even for the label that has not started.
        holders.emplace_back(holder, label->gameObject().GetComponent<engine::Text>());
        // An inactive holder keeps its label from starting during the load and the first frame. It
        // is switched on only after ShowPhrase, so that label starts with a foreign phrase already
        // in place.
        holder->SetActive(c.startedFirst);
    }
    EndLoad();
    Frame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        auto [holder, text] = holders[i];
        game::ShowPhrase(text, "Shop");
        holder->SetActive(true);
        Frame();
        EXPECT_EQ(text->text, "商店");
        game::LocNotifier::instance()->ChangeLanguage(Lang::French);
        EXPECT_EQ(text->text, "商店");
        // In the "Nope" case the label had switched itself off at its start, so ShowPhrase must
        // also have brought it back to enabled.
        EXPECT_TRUE(text->gameObject().GetComponent<game::UILocTextLabel>()->enabled());
    }
}

TEST_F(LocLabels, LanguageChangeRefreshesHiddenLabelsWithoutCompoundingSizes) {
    BuildManager();
    // Languages and factors are two parallel lists matched by position: Japanese at index 0 takes
    // 0.5 at index 0. The label's own two lists below work the same way.
    loc->LanguagesToUseDifferentSizes = {Lang::Japanese};
    loc->LanguageSizePercentages = {0.5f};
    loc->FontChangeLanguages = {Lang::Japanese};
    loc->ExtraSupportFont = std::make_shared<game::UIFont>(game::UIFont{"extra"});
    engine::GameObject* hidden = scene.CreateGameObject("HiddenScreen", screen);
    auto* visible = MakeLabel("Visible", "Play");
    visible->sizingLanguages = {Lang::Japanese, Lang::French};
    visible->sizePercentages = {0.5f, 2.0f};
    auto* inHidden = MakeLabel("InHidden", "Shop", "", hidden);
    EndLoad();
    Frame();
    ASSERT_EQ(visible->LabelText->fontSize, 40);
    hidden->SetActive(false);
    // The text is spoiled while its parent is inactive, so only a refresh that also reaches
    // inactive objects can bring the phrase back.
    inHidden->LabelText->text = "stale";
    // Japanese is chosen twice on purpose. Sizes must be worked out from the designed 40 each
    // time, giving 40 * 0.5 * 0.5 = 10 in both rounds; starting from the current size would shrink
    // the 10 again in the second.
    for (int round = 0; round < 2; ++round) {
        game::LocNotifier::instance()->ChangeLanguage(Lang::Japanese);
        // Table factor 0.5 on the designed 40, then the label's own 0.5.
        EXPECT_EQ(visible->LabelText->fontSize, 10) << round;
        EXPECT_EQ(game::TextFont::Get(*visible->LabelText)->name, "extra");
        EXPECT_EQ(inHidden->LabelText->text, "商店");
    }
    // French has no entry in the manager's list, so only the label's own factor applies: 40 * 2.0
    // = 80. English is in neither list and returns to 40. Calling the manager directly must
    // refresh the labels just as the notifier does.
    loc->SetLanguage(Lang::French);
    EXPECT_EQ(visible->LabelText->fontSize, 80);
    EXPECT_FALSE(game::TextFont::Get(*visible->LabelText)); // back to the designed (none)
    loc->SetLanguage(Lang::English);
    EXPECT_EQ(visible->LabelText->fontSize, 40);
}

TEST_F(LocLabels, LabelWithoutTextElementFailsWithTheFixedMessage) {
    BuildManager();
    engine::GameObject* bare = scene.CreateGameObject("Bare", screen);
    bare->AddComponent<game::UILocTextLabel>();
    // The capture starts before EndLoad, so the error is caught whether it is raised while the
    // load closes or in the first frame.
    engine::LogCapture log;
    EndLoad();
    Frame();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Could not find Text component attached to 'Bare'"));
}

TEST_F(LocLabels, UrlOpenerPicksCellDefaultOrNothing) {
    BuildManager();
    struct Case {
        const char* key;
        const char* expected;
    };
    // The three outcomes: a filled cell gives its link, a blank cell falls back to the default,
    // and a key with no row gives an empty link even though a default is set.
    const Case cases[] = {{"privacy", "https://example.cn/privacy"},
                          {"NoLink", "https://example.com/default"},
                          {"Missing", ""}};
    std::vector<game::LocalisedURLOpener*> openers;
    for (const Case& c : cases) {
        auto* o = scene.CreateGameObject(c.key, screen)->AddComponent<game::LocalisedURLOpener>();
        o->englishText = c.key;
        o->defaultUrlToOpen = "https://example.com/default";
        openers.push_back(o);
    }
    EndLoad();
    Frame();
    for (size_t i = 0; i < openers.size(); ++i)
        EXPECT_EQ(openers[i]->urlToOpen, cases[i].expected) << cases[i].key;
    // The scripted host records the page instead of opening it. The size is asserted first because
    // the next check indexes the list.
    openers[0]->OpenURL();
    ASSERT_EQ(host->OpenedUrls().size(), 1u);
    EXPECT_EQ(host->OpenedUrls()[0], "https://example.cn/privacy");
}

TEST_F(LocLabels, ImageSwitchOverridesAndRestoresTheSprite) {
    auto designed = std::make_shared<engine::Sprite>();
    auto chinese = std::make_shared<engine::Sprite>();
    chinese->shape = engine::Sprite::Shape::Circle;
    std::vector<std::string> asked;
    // The loader is installed before the load, so the first refresh already uses it. It records
    // each requested name and returns a sprite for "banner_cn" alone, which shows that the cell's
    // value is requested and not the key.
    game::LocalisedImageSwitch::spriteLoader = [&](std::string_view name) {
        asked.emplace_back(name);
        return name == "banner_cn" ? std::shared_ptr<const engine::Sprite>(chinese) : nullptr;
    };
    // The loader is process-wide and captures this test's locals: it goes with the test.
    struct ForgetLoader {
        // The destructor also runs when a failed ASSERT leaves the test early. Since forget is
        // declared after the sprites and the list, it is destroyed before them, and the loader
        // never outlives what it captured.
        ~ForgetLoader() { game::LocalisedImageSwitch::spriteLoader = nullptr; }
    } forget;
    BuildManager();
    engine::GameObject* go = scene.CreateGameObject("Banner", screen);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = designed;
    auto* sw = go->AddComponent<game::LocalisedImageSwitch>();
    sw->imageToSwitch = image;
    sw->englishText = "Banner";
    EndLoad();
    Frame();
    EXPECT_EQ(image->sprite, chinese);
    EXPECT_TRUE(sw->loadedImage);
    // Loaded by name from the cell (once by the start-up refresh, once by its own start).
    ASSERT_FALSE(asked.empty());
    for (const std::string& a : asked)
        EXPECT_EQ(a, "banner_cn");

    sw->englishText = "Missing";
    // The language change drives the refresh that picks up the new key. With no row for it, the
    // switch must put back the sprite the image had before the first override.
    loc->SetLanguage(Lang::German);
    EXPECT_EQ(image->sprite, designed);
    EXPECT_FALSE(sw->loadedImage);
}

// ---- the shipped table ----

TEST(ShippedTable, LoadsWithAChinesePhraseForEveryRowAndTheLookedUpPhrases) {
    // This test has no fixture, so it points Resources at the shipped assets itself and reads the
    // real table.
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    const auto content = engine::Resources::LoadText("Localisation/Loc_Menu.tsv");
    ASSERT_TRUE(content);
    std::vector<LocManager::LanguageStrings> rows;
    std::string error;
    ASSERT_TRUE(LocManager::ParseTable(Cat::Menu, *content, rows, error)) << error;

    // One matching byte is enough. "开" (U+5F00) is written E5 BC 80, and E5 falls in the range.
    // Continuation bytes stay below 0xC0 and cannot match by accident. The loop reads unsigned
    // char because a signed one would be negative here and never match.
    auto hasCjk = [](const std::string& s) {
        // Any code point from U+3000 up is written with a lead byte of 0xE3 or more.
        for (unsigned char c : s)
            if (c >= 0xE3 && c <= 0xEF) return true;
        return false;
    };
    std::vector<std::string> keys;
    for (const auto& r : rows) {
        EXPECT_TRUE(hasCjk(r.Strings[7])) << r.Strings[0];
        std::string k = r.Strings[0];
        // Keys are folded to lower case so the search below ignores case, as the labels do. The
        // inner cast is needed because tolower is undefined for negative values, which UTF-8 bytes
        // can be where char is signed.
        for (char& c : k)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        keys.push_back(k);
    }
    // The phrase is taken by value, so it can be folded in place like the keys.
    auto has = [&](std::string k) {
        for (char& c : k)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return std::find(keys.begin(), keys.end(), k) != keys.end();
    };
    for (const char* phrase : {"Common",
                               "Rare",
                               "Epic",
                               "Spooky",
                               "Common Egg",
                               "Rare Egg",
                               "Epic Egg",
                               "Spooky Egg",
                               "LEVEL 1",
                               "LEVEL 2",
                               "LEVEL 10",
                               "Speed Boost",
                               "Health Boost",
                               "EggXP Boost",
                               "Watch an ad for # coins?",
                               "Okay!",
                               "Failed",
                               "You don't have enough coins to do that!",
                               "You don't have enough fishfood to do that!",
                               "You already own all of the characters of this rarity",
                               "Purchase Successful",
                               "Purchase Was Successful",
                               "Purchase Restored",
                               "Purchase Was Restored Succesfully",
                               "Purchase Failed",
                               "Would you like to quit?",
                               "Quit",
                               "Locked",
                               "Time Left",
                               "Unlocking",
                               "Increases your speed by 5%",
                               "Reduces your health depletion rate by 5%",
                               "Increases your Eggsperience gain by 5%",
                               "You already have 5/5 FISH FOOD",
                               "Purchased 10 FISH FOOD"})
        EXPECT_TRUE(has(phrase)) << phrase;
    // "Watch an ad for # coins?" keeps its placeholder for the number.
    for (const auto& r : rows)
        if (r.Strings[0] == "Watch an ad for # coins?") {
            EXPECT_NE(r.Strings[7].find('#'), std::string::npos);
        }
}

} // namespace
