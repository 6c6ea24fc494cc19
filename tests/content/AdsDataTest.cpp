// The ad bridge's file and the product table it names, and the shop's buttons in the shipped
// screens: faults are refused before the save, naming the file and the place.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/AdsBuilder.h"
#include "content/ArtData.h"
#include "content/ScreensBuilder.h"
#include "content/ScreensData.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "game/GameTestScene.h"
#include "game/ads/FirstPurchasePackage.h"
#include "game/ads/IAPManager.h"
#include "game/ads/IAPPurchaseButton.h"
#include "game/ads/OneTimeProductButton.h"

namespace {

// Checks that the shipped ad settings, product table and shop screens can be read, and that
// altered text is refused with a message telling where the fault is. Parsing tests hand text to a
// content function and compare the error it fills in. The last test goes further: it builds a
// scene from the parsed screens and art, then looks at the button components found there. Shipped
// sets the resource root before each read and turns a failed load into empty text, leaving it to
// the caller's parse assertion to stop the test.
std::string Shipped(const char* name) {
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    return engine::Resources::LoadText(name).value_or("");
}

// Runs the loaders over the shipped files first, then over small texts with one fault each, so a
// failure in the first half points at the data and one in the second half at the checks.
TEST(AdsData, TheShippedFilesReadAndBadOnesNameThePlace) {
    std::string error;
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    auto shipped = content::LoadAds(error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_GT(shipped->videoTimeout, 0);
    game::IAPManager::Database db;
    // The table is opened by the name found in the ads file, so this also proves that the two
    // shipped files agree.
    ASSERT_TRUE(game::IAPManager::ReadProductTable(shipped->productTable, db, error)) << error;
    for (const char* pack : {"kelpo2_coinpack1", "kelpo2_coinpack2", "kelpo2_coinpack3"})
        EXPECT_GT(db.count(pack), 0u) << pack;

    // The text is what the parser gets; the error is the start of the message it must give, which
    // leaves the wording after that open.
    struct Case {
        const char* text;
        const char* error;
    };
    // A missing table name and an empty one are separate cases, and the array as root has no
    // member to name, so there the message need only start with the file.
    const std::vector<Case> ads = {
        {R"({"videoTimeout": 0, "numRoundsToShowFPP": 3, "productTable": "t.csv"})",
         "ads.json: videoTimeout"},
        {R"({"videoTimeout": 60, "numRoundsToShowFPP": -1, "productTable": "t.csv"})",
         "ads.json: numRoundsToShowFPP: expected a round count"},
        {R"({"videoTimeout": 60, "numRoundsToShowFPP": 3})", "ads.json: productTable"},
        {R"({"videoTimeout": 60, "numRoundsToShowFPP": 3, "productTable": ""})",
         "ads.json: productTable: expected the name"},
        {R"([1])", "ads.json"},
    };
    // The message is cleared for each case so that one left by the case before can't satisfy the
    // comparison.
    for (const auto& c : ads) {
        error.clear();
        EXPECT_FALSE(content::ParseAds(c.text, error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // Rows are counted from the line after the header and blank lines count too: in the second
    // table the blank is row 1, the coin pack row 2 and the unknown kind row 3. A quantity of -5
    // does read as a number, so its refusal names the product instead of the row.
    const std::vector<Case> tables = {
        {"h\nkelpo2_coinpack1,lots,Consumable", "t.csv: row 1: the quantity \"lots\""},
        {"h\n\nkelpo2_coinpack1,5,Consumable\nkelpo2_x,1,Durable", "t.csv: row 3: the kind"},
        {"h\nkelpo2_coinpack1,-5,Consumable", "t.csv: kelpo2_coinpack1: expected a quantity"},
    };
    for (const auto& c : tables) {
        error.clear();
        EXPECT_FALSE(content::CheckProductTable(c.text, "t.csv", error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // Rows of the wrong width and repeats are the shop's to log, not a reason to stop.
    EXPECT_TRUE(
        content::CheckProductTable("h\na,1\nb,1,Consumable\nb,2,Consumable", "t.csv", error));
}

// Takes the real screens file and drops one letter from one product, so the misspelt identifier is
// the single difference from a file that loads.
TEST(AdsData, AShopButtonMustBuyAProductTheShopKnows) {
    std::string error;
    auto art = content::ParseArt(Shipped("art.json"), error);
    ASSERT_TRUE(art) << error;
    std::string text = Shipped("screens.json");
    const std::string good = "\"product\": \"kelpo2_megatin\"";
    const auto at = text.find(good);
    // Must stop the test here, since replacing at npos would throw.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, good.size(), "\"product\": \"kelpo2_megatn\"");
    EXPECT_FALSE(content::ParseScreens(text, *art, error));
    // The phrase may stand anywhere in the message, so moving the button to another screen doesn't
    // break the test.
    EXPECT_NE(error.find("expected a product identifier of the shop, got \"kelpo2_megatn\""),
              std::string::npos)
        << error;
}

TEST(AdsData, TheShippedShopHasEveryOfferOnAVideoButton) {
    // The preferences are closed before the scene is built and again at the end, so this test
    // neither goes on with an open store nor leaves one to the next.
    engine::PlayerPrefs::Close();
    std::string error;
    auto art = content::ParseArt(Shipped("art.json"), error);
    ASSERT_TRUE(art) << error;
    auto screens = content::ParseScreens(Shipped("screens.json"), *art, error);
    ASSERT_TRUE(screens) << error;
    game_test::GameScene scene;
    scene.BeginLoad();
    content::ScreensBuilder::Build(scene, *screens, *art);
    scene.EndLoad();
    std::vector<game::IAPPurchaseButton*> buttons;
    scene.FindObjectsOfType(buttons, true);
    // A set keeps one entry however many buttons share a product, so the check below means at
    // least one button; the packs are counted per button instead.
    std::set<std::string> ids;
    int eggs = 0, packs = 0;
    for (game::IAPPurchaseButton* b : buttons) {
        ids.insert(b->IAP_ID);
        if (dynamic_cast<game::EggIAPPurchaseButton*>(b)) ++eggs;
        if (b->IAP_ID.rfind("kelpo2_coinpack", 0) == 0) ++packs;
        // The two special products need a second component on the same object. This check runs
        // only if such a button exists, which the list of identifiers below makes sure of.
        if (b->IAP_ID == "kelpo2_removeads") {
            EXPECT_NE(b->gameObject().GetComponent<game::RemoveAdsButton>(), nullptr);
        }
        if (b->IAP_ID == "kelpo2_megachest") {
            EXPECT_NE(b->gameObject().GetComponent<game::MegaChestButton>(), nullptr);
        }
    }
    for (const char* id :
         {"kelpo2_eggcommon", "kelpo2_eggrare", "kelpo2_eggepic", "kelpo2_eggspooky",
          "kelpo2_megatin", "kelpo2_megachest", "kelpo2_removeads", "kelpo2_fpp"})
        EXPECT_EQ(ids.count(id), 1u) << id;
    // Eggs are counted by class, not by product, so an egg product on a plain purchase button
    // would make this fall short of four.
    EXPECT_EQ(eggs, 4);
    EXPECT_GE(packs, 3);
    std::vector<game::FirstPurchasePackage*> offers;
    scene.FindObjectsOfType(offers, true);
    // Exactly one offer must exist before the first element is read.
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_NE(offers[0]->timerText.get(), nullptr);
    engine::PlayerPrefs::Close();
}

} // namespace
