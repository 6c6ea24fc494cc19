/*
 * Exercises character selection from the stored list of unlocked names up to feeding, evolving,
 * video unlocks and the scrolling list. Screen tests put their widgets in through the extraBuild
 * hook, so these are created in the same load as the roster and tank. Preferences, currencies and
 * the unlock functions are static, so a test can change them without going through the screen.
 * After changing a fish or the tank directly, a test calls UpdateCurrentCharacter to make the
 * screen work out its figures again, whereas food reaches the feed button without that call.
 */
#include "game/characters/CharacterSelect.h"

#include <gtest/gtest.h>

#include "CharactersTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/SaveKeys.h"

namespace {

using characters_test::CharactersTest;
using characters_test::FakeFish;
using game::CharacterSelect;
using C = game::Inventory::CurrencyTypes;
using R = game::Egg::Rarity;

TEST(UnlockedListTest, StoredFormKeepsNonEmptyNamesOnce) {
    struct Case {
        const char* stored;
        std::vector<std::string> names;
    };
    // "Red;;Blue;Red;" splits into Red, an empty piece, Blue, Red and an empty piece. The empties
    // and the second Red are dropped, and the order of first appearance stays. A last name without
    // a closing separator still counts, as "A" shows.
    for (const Case& c :
         {Case{"Red;;Blue;Red;", {"Red", "Blue"}}, Case{"", {}},
          Case{"GoldFish;Red;", {"GoldFish", "Red"}}, Case{"A", {"A"}}, Case{";;;", {}}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(CharacterSelect::ParseStoredForm(c.stored), c.names);
    }
    EXPECT_EQ(CharacterSelect::StoredForm({"GoldFish", "Red"}), "GoldFish;Red;");
    EXPECT_EQ(CharacterSelect::StoredForm({}), "");
}

TEST(UnlockedListTest, AListThatIsNoListGivesTheEmptyListAndAWarning) {
    engine::LogCapture log;
    // One control character or an overlong text spoils the whole list: the readable "Red" and
    // "Blue" around the bad piece are not kept.
    EXPECT_TRUE(CharacterSelect::ParseStoredForm(std::string("Red;\x01\x02;Blue;")).empty());
    EXPECT_TRUE(CharacterSelect::ParseStoredForm(std::string(70000, 'x')).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unreadable unlocked-character list"));
}

TEST_F(CharactersTest, AnUnreadableUnlockedListKeepsTheRestOfTheStore) {
    // Stored before Build, because the list is read once the roster is loaded. The second key
    // stands for the rest of the store and has to survive.
    engine::PlayerPrefs::SetString(game::SaveKeys::UnlockedCharacters, "Red;\x7f;");
    engine::PlayerPrefs::SetInt("EggsUnlocked", 4);
    engine::LogCapture log;
    Build({{"Free"}, {"Red", R::Rare, game::IAP}}, false, false);
    // "Free" has no purchase flags, so it is unlocked again without the list. "Red" needs a
    // purchase and stays locked, and the stored text is rewritten to match.
    EXPECT_EQ(CharacterSelect::UnlockedNames(), (std::vector<std::string>{"Free"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EggsUnlocked"), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetString(game::SaveKeys::UnlockedCharacters), "Free;");
}

TEST_F(CharactersTest, AddingAnUnlockedCharacterAgainChangesNothing) {
    Build({{"Free"}, {"Red", R::Rare, game::IAP}}, true, false);
    CharacterSelect::AddUnlockedCharacter("Red", R::Rare);
    EXPECT_EQ(tank->fish.size(), 2u); // the tank got a fish for the new one
    // Any save would overwrite the marker, so finding it intact shows that the repeated call stops
    // before writing. The count of 2 also shows that the unlocked names are held in memory, since
    // the stored text now names neither character.
    engine::PlayerPrefs::SetString(game::SaveKeys::UnlockedCharacters, "marker");
    CharacterSelect::AddUnlockedCharacter("Red", R::Rare);
    EXPECT_EQ(engine::PlayerPrefs::GetString(game::SaveKeys::UnlockedCharacters), "marker");
    EXPECT_EQ(CharacterSelect::UnlockedCharacterCount(), 2);
}

class SelectScreenTest : public CharactersTest {
protected:
    // Sets the hook first, since Build runs it once the managers, roster and tank exist but before
    // the load ends. The fish are spawned after Build because the tank asks CharacterSelect for
    // the unlocked characters, which are known only once the roster is loaded.
    void BuildScreen(const std::vector<characters_test::Def>& defs) {
        extraBuild = [this] {
            engine::GameObject* go = scene().CreateGameObject("CharacterSelect");
            auto text = [&](const char* name) {
                engine::GameObject* t = scene().CreateGameObject(name, go);
                return t->AddComponent<engine::Text>();
            };
            auto button = [&](const char* name) {
                engine::GameObject* b = scene().CreateGameObject(name, go);
                return b->AddComponent<engine::Button>();
            };
            screen = go->AddComponent<CharacterSelect>();
            screen->feedAmountPerFeed = 10;
            screen->nameField = text("Name");
            screen->numLevelText = text("Level");
            screen->maxLevelLabel = scene().CreateGameObject("Max", go);
            screen->adPurchaseText = text("AdText");
            screen->feedAmountText = text("FeedAmount");
            screen->selectButton = button("Select");
            screen->adPurchaseButton = button("Ad");
            screen->feedButton = button("Feed");
            screen->fishLevelUpOverlay = scene().CreateGameObject("Overlay", go);
            screen->levelUpAbilityTitle = text("AbilityTitle");
        };
        Build(defs);
        tank->SpawnAllUnlockedFish();
    }
    int IndexOf(const std::string& name) { return roster->IndexOf(name); }
    CharacterSelect* screen = nullptr;
};

TEST_F(SelectScreenTest, TheNextFeedCostsWhatIsLeftOfTheBar) {
    BuildScreen({{"Fish"}});
    FakeFish* fish = tank->Fish("Fish");
    fish->level = 3; // TankLevel 1: cost is the curve at 2 ... set to 25 below
    settings->foodPerLevelBeforeUpgrade = engine::Curve({{0, 10}, {1, 10}, {2, 25}, {3, 80}});
    // Of the 25 needed, 20 are eaten, which leaves 5. That is less than feedAmountPerFeed, so the
    // feed shrinks to 5. With nothing eaten 25 are left, and the feed is capped at 10.
    fish->food = 20;
    game::Inventory::Currencies.Set(C::FishFood, 100);
    screen->UpdateCurrentCharacter(0);
    EXPECT_EQ(screen->feedAmount, 5);
    EXPECT_EQ(screen->feedAmountText->text, "5");
    fish->food = 0;
    screen->UpdateCurrentCharacter(0);
    EXPECT_EQ(screen->feedAmount, 10); // at most one feed's worth
    screen->Feed();
    EXPECT_EQ(fish->food, 10);
    EXPECT_EQ(game::Inventory::Currencies.Get(C::FishFood), 90);
    EXPECT_EQ(CharacterSelect::FeedCount(), 1);
    // A tank above level 3 makes food dearer.
    tank->tankLevel = 4;
    screen->UpdateCurrentCharacter(0);
    // The curve gives 25 for this fish, and upgradedFishCostPercentage, set to 2 by the fixture,
    // doubles it to 50. The fish has eaten 10, so the bar aims at 0.2.
    EXPECT_FLOAT_EQ(CharacterSelect::EvolutionCost(4, 1), 50);
    EXPECT_FLOAT_EQ(screen->targetFillValue, 10.0f / 50.0f);
}

TEST_F(SelectScreenTest, TooLittleFoodDimsTheFeedButtonAndFeedingFailsWhole) {
    BuildScreen({{"Fish"}});
    // A new fish needs 25 and has eaten nothing, so one feed takes 10. With 3 in stock the feed is
    // refused outright: the 3 are neither spent nor given to the fish.
    game::Inventory::Currencies.Set(C::FishFood, 3);
    screen->UpdateCurrentCharacter(0);
    EXPECT_FALSE(screen->feedButton->interactable);
    engine::LogCapture log;
    screen->Feed();
    EXPECT_EQ(tank->Fish("Fish")->food, 0);
    EXPECT_EQ(game::Inventory::Currencies.Get(C::FishFood), 3);
}

// The screen was last updated with one amount of food; the food then changes elsewhere (the
// tank's shop, a pack, a chest) while the screen stays as it is. The feed button follows the
// food at once, and a freed button really feeds.
TEST_F(SelectScreenTest, TheFeedButtonFollowsFoodChangedWhileTheScreenStaysUp) {
    struct Case {
        const char* what;
        int foodBefore;
        int foodAfter;
        bool pressable;
    };
    // A feed takes 10 here, so the values 10 and 9 test both sides of the limit: exactly enough
    // frees the button, one short does not.
    const Case cases[] = {
        {"food bought from nothing", 0, 20, true},
        {"a little food, then enough", 3, 10, true},
        {"enough food, then spent elsewhere", 20, 4, false},
        {"still too little", 0, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own scene and cleared currencies. The screen and fish of the case
        // before are destroyed here, so both pointers must be fetched again after BuildScreen.
        Fresh();
        BuildScreen({{"Fish"}});
        FakeFish* fish = tank->Fish("Fish");
        game::Inventory::Currencies.Set(C::FishFood, c.foodBefore);
        screen->UpdateCurrentCharacter(0);
        ASSERT_EQ(screen->feedAmount, 10);
        EXPECT_EQ(screen->feedButton->interactable, c.foodBefore >= 10);
        game::Inventory::Currencies.Set(C::FishFood, c.foodAfter);
        EXPECT_EQ(screen->feedButton->interactable, c.pressable);
        if (!c.pressable) continue;
        screen->Feed();
        EXPECT_EQ(fish->food, 10);
        EXPECT_EQ(game::Inventory::Currencies.Get(C::FishFood), c.foodAfter - 10);
    }
}

TEST_F(SelectScreenTest, AFullBarEvolvesTheFishAndTheLastLevelStops) {
    BuildScreen({{"Fish"}});
    FakeFish* fish = tank->Fish("Fish");
    // Level 2 is still tank level 0 (2 / 3), and evolving jumps straight to level 3, the first of
    // the next stage.
    fish->level = 2;
    fish->food = 25; // cost at TankLevel 0 is the curve at 1: 25
    screen->UpdateCurrentCharacter(0);
    EXPECT_FLOAT_EQ(screen->targetFillValue, 1);
    Frames(19); // the bar moves at most 0.05 a frame: 20 frames to reach 1
    // Nineteen steps of 0.05 make 0.95. The food was enough from the start, so the unchanged level
    // shows that evolving waits for the bar to arrive and not for the food alone.
    EXPECT_EQ(fish->level, 2);
    EXPECT_NEAR(screen->currentLevelFillValue, 0.95f, 1e-4f);
    Frames(2);
    EXPECT_EQ(fish->level, 3);
    EXPECT_EQ(fish->food, 0);
    EXPECT_EQ(screen->levelUpAbilityTitle->text, "Speed Boost");
    EXPECT_TRUE(screen->fishLevelUpOverlay->activeSelf());
    EXPECT_EQ(CharacterSelect::EvolutionCount(), 1);
    // The text is one above the tank level: 3 / 3 is 1, so level 3 reads "LEVEL 2".
    EXPECT_EQ(screen->numLevelText->text, "LEVEL 2");

    // Nine is the fish's ArtLevelCount, so there is no further stage. Forty frames are enough to
    // fill the bar twice over, yet nothing evolves, the bar rests at full and the feed button
    // gives way to the label.
    fish->level = 9;
    screen->UpdateCurrentCharacter(0);
    Frames(40);
    EXPECT_EQ(fish->level, 9);
    EXPECT_FLOAT_EQ(screen->currentLevelFillValue, 1);
    EXPECT_FALSE(screen->feedButton->gameObject().activeSelf());
    EXPECT_TRUE(screen->maxLevelLabel->activeSelf());
    EXPECT_EQ(CharacterSelect::EvolutionCount(), 1);
}

TEST_F(SelectScreenTest, TheLevelTextCountsEvolutions) {
    FakeFish four;
    // Levels 3 to 5 share tank level 1, so 4 reads the same as 3. Without a fish the text falls
    // back to the first level.
    four.level = 4;
    EXPECT_EQ(CharacterSelect::LevelText(&four), "LEVEL 2");
    EXPECT_EQ(CharacterSelect::LevelText(nullptr), "LEVEL 1");
}

TEST_F(SelectScreenTest, VideosUnlockAndSelectAfterTheirCount) {
    BuildScreen({{"Free"}, {"Video", R::Epic, game::ADS, 3}});
    screen->UpdateCurrentCharacter(1);
    EXPECT_EQ(screen->adPurchaseText->text, "0/3");
    for (const char* shown : {"1/3", "2/3"}) {
        screen->PurchaseCharacterAds();
        EXPECT_EQ(screen->adPurchaseText->text, shown);
        EXPECT_EQ(CharacterSelect::IsCharacterUnlocked("Video"), game::CharacterLockState::Locked);
    }
    ads->complete = false;
    screen->PurchaseCharacterAds(); // a failed video counts nothing
    EXPECT_EQ(screen->adPurchaseText->text, "2/3");
    ads->complete = true;
    screen->PurchaseCharacterAds();
    EXPECT_EQ(CharacterSelect::IsCharacterUnlocked("Video"), game::CharacterLockState::Unlocked);
    EXPECT_EQ(engine::PlayerPrefs::GetString(game::SaveKeys::SelectedCharacter), "Video");
    // The count is stored per character and stays at 3 after the unlock. The failed video in
    // between is not in it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SaveKeys::AdsWatchedFor("Video")), 3);
}

TEST_F(CharactersTest, WithoutAnAdServiceAVideoFailsOnALaterFrame) {
    Build({{"Free"}, {"Video", R::Epic, game::ADS, 1}}, false, false);
    int fails = 0, wins = 0;
    game::ShowVideoAd(
        *roster, [&] { ++wins; }, [&] { ++fails; });
    // Nothing has been reported when the call returns: the failure comes from a later frame, so a
    // caller can finish its own work first. The callbacks refer to locals, so the frames have to
    // run inside this test.
    EXPECT_EQ(fails, 0);
    Frames(2);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(wins, 0);
}

} // namespace

namespace {

// The list: one entry per character between two spacers, each visual with the material of
// its lock state, and an unlock turns the entry's visual to the unlocked material.
using SelectListTest = characters_test::CharactersTest;

TEST_F(SelectListTest, EntriesCarryTheLockMaterialAndAnUnlockChangesIt) {
    using R = game::Egg::Rarity;
    CharacterSelect* screen = nullptr;
    // Has to be set before Build, which passes it on to Resource. Without it the level models are
    // null and there is no renderer whose material could be checked.
    withModels = true;
    // The hook refers to the local variable, so screen stays null until Build has run it.
    extraBuild = [&] {
        engine::GameObject* go = scene().CreateGameObject("Select");
        screen = go->AddComponent<CharacterSelect>();
        screen->contentParent = scene().CreateGameObject("Content", go);
        screen->fishScrollItem = engine::MakeTemplate("Entry", [](engine::GameObject& root) {
            root.scene().CreateGameObject("FishParent", &root);
        });
        screen->lockedMat = std::make_shared<engine::Material>("Locked");
        screen->unlockedMat = std::make_shared<engine::Material>("Unlocked");
        screen->tickTrans = scene().CreateGameObject("Tick", go);
    };
    Build({{"Free"}, {"Paid", R::Rare, game::IAP}}, false, false);
    ASSERT_TRUE(screen);
    engine::Transform& content = screen->contentParent->transform();
    ASSERT_EQ(content.childCount(), 4); // spacer, two entries, spacer
    EXPECT_EQ(content.GetChild(1)->gameObject().name, "Visual 0");
    // Child 0 is a spacer, so entry n is child n + 1. The search includes inactive objects, and an
    // entry without a renderer gives null, which matches neither material. Materials are compared
    // by address, so the entry must share the screen's own object.
    auto materialOf = [&](int entry) {
        std::vector<engine::MeshRenderer*> r;
        content.GetChild(entry + 1)->gameObject().GetComponentsInChildren<engine::MeshRenderer>(
            r, true);
        return r.empty() ? nullptr : r.front()->sharedMaterial.get();
    };
    EXPECT_EQ(materialOf(0), screen->unlockedMat.get());
    EXPECT_EQ(materialOf(1), screen->lockedMat.get());
    // The tick sits under the selected character's entry.
    EXPECT_EQ(screen->tickTrans->parent(), &content.GetChild(1)->gameObject());
    // The call is static and does not name the screen, so the entry's new material shows that the
    // list responds to the unlock itself.
    CharacterSelect::AddUnlockedCharacter("Paid", R::Rare);
    EXPECT_EQ(materialOf(1), screen->unlockedMat.get());
    screen->SelectCharacter("Paid");
    EXPECT_EQ(engine::PlayerPrefs::GetString(game::SaveKeys::SelectedCharacter), "Paid");
    // "Paid" is entry 1, so the tick moves from child 1 to child 2.
    EXPECT_EQ(screen->tickTrans->parent(), &content.GetChild(2)->gameObject());
}

} // namespace
