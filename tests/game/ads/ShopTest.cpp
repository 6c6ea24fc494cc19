/*
 * Drives the shop against a scripted host and checks what a purchase leaves behind: balances,
 * stored flags, popups and calls made on the characters and the tank. The fixture sets known
 * balances and a small product table, then steps past the start-up frames, so a test can hand an
 * identifier straight to HandlePurchase and read the results. Purchases paid by video take a
 * longer path through a button or BuyProduct: the host's reply arrives only when a frame is
 * stepped, and the grant follows from it. Other tests cover parsing of the table and the starter
 * offer, which runs on the host's clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdTestScene.h"
#include "engine/core/Log.h"
#include "engine/host/ManualClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/FirstPurchasePackage.h"
#include "game/ads/IAPManager.h"
#include "game/ads/IAPPurchaseButton.h"
#include "game/ads/IShopGrants.h"
#include "game/ads/OneTimeProductButton.h"
#include "game/core/GameController.h"
#include "game/economy/Inventory.h"
#include "game/economy/SaveKeys.h"

using ads_test::AdScene;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using game::IAPManager;
using game::SaveKeys;
using C = game::Inventory::CurrencyTypes;

namespace {

// The characters and the tank as the shop sees them: they write down what they were asked.
struct FakeCharacters : engine::Component, game::IShopCharacters {
    std::vector<std::string> remaining; // drawn from the front
    std::vector<std::string> calls;
    // Claims the scene-wide instance of the interface; the shop's calls arrive here without a test
    // handing it a pointer.
    void Awake() override { engine::ClaimSceneInstance<game::IShopCharacters>(this, *this); }
    // The requested rarity is recorded before the list is looked at, so a draw that finds nothing
    // is recorded too. On success rarity is overwritten with 2, which lets a test tell whether the
    // caller goes on with the requested rarity or the real one.
    std::string GetRandomCharacterToUnlock(int& rarity) override {
        calls.push_back("draw " + std::to_string(rarity));
        if (remaining.empty()) return "";
        std::string name = remaining.front();
        remaining.erase(remaining.begin());
        rarity = 2; // the pool it came from
        return name;
    }
    void AddUnlockedCharacter(const std::string& name, int rarity) override {
        calls.push_back("unlock " + name + " " + std::to_string(rarity));
    }
    void PopulateUnlockedCharacter(const std::string& name) override {
        calls.push_back("show " + name);
    }
    void CheckForInsufficientFood() override { calls.push_back("food check"); }
};

struct FakeTank : engine::Component, game::IShopTank {
    // Counters rather than flags, so that a grant applied twice shows up as 2.
    int maxFood = 0, chest = 0;
    void Awake() override { engine::ClaimSceneInstance<game::IShopTank>(this, *this); }
    void UpdateMaxFishFood() override { ++maxFood; }
    void UpdateActiveChest() override { ++chest; }
};

// The first line is the header and gives no product. An identifier without a row, such as
// kelpo2_coinpack9, has quantity 0.
constexpr const char* kTable = "productID,quantity,type\n"
                               "kelpo2_coinpack1,2500,Consumable\n"
                               "kelpo2_coinpack2,6000,Consumable\n";

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting balances for the sums in the tests: 100 coins plus the 2500 of kelpo2_coinpack1
        // gives 2600, and 10 food plus the starter package's 100 gives 110.
        game::Inventory::Currencies.Set(C::Coins, 100);
        game::Inventory::Currencies.Set(C::FishFood, 10);
        auto* go = s.scene.CreateGameObject("Shop");
        shop = go->AddComponent<IAPManager>();
        // Assigned after AddComponent has returned, so the shop must not depend on the table while
        // it is being created.
        shop->costCSV = kTable;
        characters = go->AddComponent<FakeCharacters>();
        tank = go->AddComponent<FakeTank>();
        s.Frames(31); // past the start-up frames, where grants count as restored
    }
    int Coins() const { return game::Inventory::Currencies.Get(C::Coins); }

    // GoogleTest builds a new fixture for each test, and AdScene closes the stored preferences
    // when it is made and again when it goes. The pointers below refer to components created in
    // this scene and are not deleted here.
    AdScene s;
    IAPManager* shop = nullptr;
    FakeCharacters* characters = nullptr;
    FakeTank* tank = nullptr;
};

TEST(ProductTable, ReadsRowsAsWrittenAndLogsTheRowFaults) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::string, int>> rows; // identifier, quantity
        // Texts logged at error level. Faults that only cost a row end up here; a fault that stops
        // the reading is reported through the error argument instead, and those cases expect no
        // logged line.
        std::vector<std::string> errors;
        // The expected return value. When it is false, rows read before the fault stay in the
        // database, as kelpo2_a does in the case with the number 1.5.
        bool complete = true;
    };
    // Row numbers in the messages count lines from the header as 0 and include blank ones: in the
    // wrong-count case kelpo2_b follows an empty line and is reported as row 3. The line " ,1" has
    // both an empty identifier and too few cells yet logs nothing, so the empty-identifier check
    // has to come before the column count.
    const std::vector<Case> cases = {
        {"header skipped, cells and lines trimmed, CR LF",
         "id,quantity,kind\r\n  kelpo2_coinpack1 , 1000 ,Consumable \r\n\r\n   \r\nkelpo2_x,+7,"
         "Subscription",
         {{"kelpo2_coinpack1", 1000}, {"kelpo2_x", 7}},
         {}},
        {"the header is never a row",
         "kelpo2_a,1,Consumable\nkelpo2_b,2,NonConsumable",
         {{"kelpo2_b", 2}},
         {}},
        {"an empty first cell skips the line quietly",
         "h\n,5,Consumable\n ,1\nkelpo2_a,1,Consumable",
         {{"kelpo2_a", 1}},
         {}},
        {"wrong cell counts are logged with their row and skipped",
         "h\nkelpo2_a,1\n\nkelpo2_b,1,Consumable,extra\nkelpo2_c,3,Consumable",
         {{"kelpo2_c", 3}},
         {"CSV row 1: Incorrect number of columns (has 2, expected 3",
          "CSV row 3: Incorrect number of columns (has 4, expected 3"}},
        {"the first row of an identifier wins",
         "h\nkelpo2_a,1,Consumable\nkelpo2_a,9,Consumable",
         {{"kelpo2_a", 1}},
         {"[IAPCosts] duplicate productID: kelpo2_a"}},
        {"a bad number stops the reading",
         "h\nkelpo2_a,1,Consumable\nkelpo2_b,1.5,Consumable\nkelpo2_c,1,Consumable",
         {{"kelpo2_a", 1}},
         {},
         false},
        {"a number too big for 32 bits stops it",
         "h\nkelpo2_a,4294967296,Consumable",
         {},
         {},
         false},
        {"a kind spelt otherwise stops it",
         "h\nkelpo2_a,1,consumable\nkelpo2_c,1,Consumable",
         {},
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // A new database for each case, because an identifier left from an earlier one would be
        // treated as a duplicate.
        IAPManager::Database db;
        std::string error;
        EXPECT_EQ(IAPManager::ReadProductTable(c.text, db, error), c.complete) << error;
        EXPECT_EQ(error.empty(), c.complete);
        // Rows are compared in the database's own iteration order. In these cases the order of the
        // text and alphabetical order agree, so the test does not settle which of them applies.
        std::vector<std::pair<std::string, int>> rows;
        for (const auto& [id, info] : db)
            rows.emplace_back(id, info.quantity);
        EXPECT_EQ(rows, c.rows);
        std::vector<std::string> errors;
        for (const auto& l : log.Lines())
            if (l.level == LogLevel::Error) errors.push_back(l.text);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST_F(ShopTest, EveryProductIdentifiersGrant) {
    EXPECT_EQ(IAPManager::GetProductQuantity("kelpo2_coinpack1"), 2500);
    // An unlisted identifier gives 0 rather than an error, which is why the unlisted coin pack
    // further down can be handled and adds nothing.
    EXPECT_EQ(IAPManager::GetProductQuantity("kelpo2_coinpack9"), 0);

    // The larger tin, twice: the second grants nothing and shows nothing.
    IAPManager::HandlePurchase("kelpo2_megatin");
    IAPManager::HandlePurchase("kelpo2_megatin");
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MegaTinPurchased), 1);
    EXPECT_EQ(tank->maxFood, 1);
    EXPECT_EQ(s.window->Titles(), std::vector<std::string>{"Purchase Successful"});
    EXPECT_EQ(s.window->asked[0].message, "Purchase Was Successful");
    EXPECT_EQ(s.window->asked[0].confirmButtonText, "Okay!");
    EXPECT_EQ(s.window->asked[0].popupId, game::PopupIDs::SingleOption);
    EXPECT_TRUE(PlayerPrefs::SaveRequested()); // committed at the end of the frame

    IAPManager::HandlePurchase("kelpo2_megachest");
    IAPManager::HandlePurchase("kelpo2_megachest");
    EXPECT_EQ(tank->chest, 1);
    IAPManager::HandlePurchase("kelpo2_removeads");
    IAPManager::HandlePurchase("kelpo2_removeads");
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::NoAds), 1);
    // One popup each for the tin, the chest and the ad removal; the three repeats added none.
    EXPECT_EQ(s.window->asked.size(), 3u);

    // Coin packs, with and without a table row: both show the popup.
    IAPManager::HandlePurchase("kelpo2_coinpack1");
    EXPECT_EQ(Coins(), 2600);
    IAPManager::HandlePurchase("kelpo2_coinpack_unlisted");
    EXPECT_EQ(Coins(), 2600);
    EXPECT_EQ(s.window->asked.size(), 5u);
    // The complete list after eight purchases: two food checks, and no draw or unlock from any of
    // them.
    EXPECT_EQ(characters->calls, (std::vector<std::string>{"food check", "food check"}));

    // Recognised but granting nothing, and unknown: no popup; the unknown one warns.
    LogCapture log;
    IAPManager::HandlePurchase("kelpo2_totaltankupgrade");
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "not found"));
    IAPManager::HandlePurchase("kelpo2_gems");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Purchase ID: kelpo2_gems not found"));
    EXPECT_EQ(s.window->asked.size(), 5u);
    EXPECT_EQ(Coins(), 2600);
}

TEST_F(ShopTest, StarterPackageOnAFreshGame) {
    auto* button = s.scene.CreateGameObject("FPP")->AddComponent<game::FirstPurchasePackage>();
    // The expiry has to be stored before RefreshButtonState, which shows the button only while an
    // offer is running.
    SaveKeys::SetDateTime(SaveKeys::FPPExpirationTime,
                          s.host->Now().AddHours(game::FirstPurchasePackage::kOfferHours));
    button->RefreshButtonState();
    // Checked first so that the inactive state after the purchase proves that the purchase hid the
    // button.
    ASSERT_TRUE(button->gameObject().activeSelf());

    IAPManager::HandlePurchase("kelpo2_fpp");
    // The package names its character and rarity itself, so nothing is drawn and the fake's empty
    // list does not matter.
    EXPECT_EQ(characters->calls, std::vector<std::string>{"unlock Dragon 1"});
    // 100 at the start plus 500 from the package.
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(game::Inventory::Currencies.Get(C::FishFood), 110);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::NoAds), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::FPPPurchased), 1);
    // No frame is stepped in between, so the button has to be hidden within HandlePurchase itself.
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_EQ(s.window->Titles(), std::vector<std::string>{"Purchase Successful"});

    IAPManager::HandlePurchase("kelpo2_fpp"); // owned: nothing
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(s.window->asked.size(), 1u);
}

TEST_F(ShopTest, EggsUnlockADrawnCharacterOrShowTheUnknownError) {
    characters->remaining = {"Puffer"};
    IAPManager::HandlePurchase("kelpo2_eggrare");
    // The rare egg asks for rarity 1, the fake answers with 2, and the unlock must carry that 2.
    // The character is shown before it is unlocked.
    EXPECT_EQ(characters->calls,
              (std::vector<std::string>{"draw 1", "show Puffer", "unlock Puffer 2"}));
    EXPECT_TRUE(s.window->asked.empty()); // the unlock screen instead of a popup

    IAPManager::HandlePurchase("kelpo2_eggspooky"); // nothing left
    // With the list empty the draw is the last call: neither show nor unlock may follow a failed
    // draw.
    EXPECT_EQ(characters->calls.back(), "draw 3");
    EXPECT_EQ(s.window->Titles(), std::vector<std::string>{"Unkown error."});
    EXPECT_EQ(s.window->asked[0].message, "An unknown error occured");
}

// A flag stored as a string or a float does not count as owned, so the first purchase goes through
// and rewrites it as the integer 1. The second purchase finds that integer and grants nothing,
// which leaves one popup per product.
TEST_F(ShopTest, AFlagOfAnotherTypeCountsAsAbsentAndIsNeverGrantedTwice) {
    PlayerPrefs::SetString(SaveKeys::MegaTinPurchased, "yes");
    PlayerPrefs::SetFloat(SaveKeys::FPPPurchased, 1.0f);
    EXPECT_FALSE(IAPManager::OwnsOneTimeFlag(SaveKeys::MegaTinPurchased));
    IAPManager::HandlePurchase("kelpo2_megatin");
    IAPManager::HandlePurchase("kelpo2_megatin");
    EXPECT_EQ(tank->maxFood, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MegaTinPurchased), 1);
    IAPManager::HandlePurchase("kelpo2_fpp");
    IAPManager::HandlePurchase("kelpo2_fpp");
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(s.window->asked.size(), 2u);
    // Presence is what the grant asks; the tank asks for the value 1.
    PlayerPrefs::SetInt(SaveKeys::MegaChestPurchased, 0);
    EXPECT_TRUE(IAPManager::OwnsOneTimeFlag(SaveKeys::MegaChestPurchased));
    EXPECT_FALSE(IAPManager::FlagHoldsOne(SaveKeys::MegaChestPurchased));
}

// Uses its own scene instead of the fixture, whose SetUp steps 31 frames and would already be past
// the window for restored purchases.
TEST(ShopStart, AGrantWithinTheFirst30FramesIsARestoredPurchase) {
    AdScene s;
    s.scene.CreateGameObject("Shop")->AddComponent<IAPManager>();
    s.Frames(5);
    IAPManager::HandlePurchase("kelpo2_removeads");
    EXPECT_EQ(s.window->Titles(), std::vector<std::string>{"Purchase Restored"});
    EXPECT_EQ(s.window->asked[0].message, "Purchase Was Restored Succesfully");
}

TEST_F(ShopTest, ABoughtVideoGrantsOnlyWhenCompleted) {
    auto* go = s.scene.CreateGameObject("Button");
    go->AddComponent<engine::Button>();
    auto* cost = s.scene.CreateGameObject("Cost", go)->AddComponent<engine::Text>();
    // Switched off while the component is added, so that the identifier and the label are in place
    // before it first becomes active. The label is checked right after activation without a frame
    // step, so activation itself must fill it in.
    go->SetActive(false);
    auto* buy = go->AddComponent<game::IAPPurchaseButton>();
    buy->IAP_ID = "kelpo2_coinpack2";
    buy->costText = cost;
    go->SetActive(true);
    EXPECT_EQ(cost->text, "看广告");

    // The reply "0" stands for a video that was not completed: the shop is released but nothing is
    // granted.
    s.host->ScriptReply("loadVideo", "0");
    buy->PurchaseIAP();
    EXPECT_TRUE(shop->isBusy);
    // Frame pumps the host before it steps the scene, so the reply is delivered here; until then
    // the shop stays busy.
    s.Frame();
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(shop->isBusy);

    s.host->ScriptReply("loadVideo", "1");
    buy->PurchaseIAP();
    EXPECT_EQ(Coins(), 100); // never inside the press
    s.Frame();
    // 100 plus the 6000 of kelpo2_coinpack2.
    EXPECT_EQ(Coins(), 6100);
    EXPECT_FALSE(shop->isBusy);

    // Two presses before the reply: only the second is paid.
    IAPManager::BuyProduct("kelpo2_coinpack1", {}, {});
    IAPManager::BuyProduct("kelpo2_coinpack2", {}, {});
    // A single reply for two requests. Coins go from 6100 to 12100, so the 6000 pack is paid and
    // the 2500 of the replaced request is not.
    s.host->SendReply("1");
    s.Frame();
    EXPECT_EQ(Coins(), 12100);

    // A silent host: the time-out fails the purchase and frees the shop.
    s.bridge->videoTimeout = 2.0f;
    int failed = 0;
    IAPManager::BuyProduct("kelpo2_coinpack1", {}, [&](const std::string&) { ++failed; });
    // 2.5 seconds are 150 frames, well past the time-out of 2. The callback must run exactly once,
    // and it captures the counter by reference, so the counter has to outlive the request.
    s.Seconds(2.5f);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(shop->isBusy);
    // A reply that comes after the time-out must not pay for the purchase that has already failed.
    s.host->SendReply("1");
    s.Frame();
    EXPECT_EQ(Coins(), 12100);
}

TEST_F(ShopTest, OneTimeButtonsStopTakingPressesOnceOwned) {
    auto* go = s.scene.CreateGameObject("RemoveAds");
    auto* button = go->AddComponent<engine::Button>();
    go->AddComponent<game::RemoveAdsButton>();
    s.Frame();
    EXPECT_TRUE(button->interactable);
    IAPManager::HandlePurchase("kelpo2_fpp"); // the starter package sets the ad-free flag too
    // A frame is stepped before each check to give the component the chance to read the stored
    // flag and update the button beside it.
    s.Frame();
    EXPECT_FALSE(button->interactable);
}

TEST_F(ShopTest, TheStarterOfferStartsAtItsRoundAndCountsDown) {
    auto* go = s.scene.CreateGameObject("FPP");
    auto* timer = s.scene.CreateGameObject("Timer", go)->AddComponent<engine::Text>();
    auto* fpp = go->AddComponent<game::FirstPurchasePackage>();
    fpp->timerText = timer;
    fpp->numRoundsToShowFPP = 3;
    EXPECT_FALSE(go->activeSelf()); // no offer yet

    PlayerPrefs::SetInt(SaveKeys::RoundsPlayed, 2);
    // The object is inactive when the event is raised, and the raise at round 3 still has to start
    // the offer, so the listener must stay subscribed while hidden.
    game::GameController::ResetGame().Raise();
    EXPECT_TRUE(s.window->asked.empty());
    EXPECT_FALSE(go->activeSelf());

    PlayerPrefs::SetInt(SaveKeys::RoundsPlayed, 3);
    game::GameController::ResetGame().Raise();
    ASSERT_EQ(s.window->asked.size(), 1u);
    EXPECT_EQ(s.window->asked[0].popupId, game::PopupIDs::FirstPurchasePackage);
    EXPECT_EQ(SaveKeys::GetDateTime(SaveKeys::FPPExpirationTime), s.host->Now().AddHours(48));
    EXPECT_TRUE(go->activeSelf());
    s.Frame();
    EXPECT_EQ(timer->text, "47 : 59 : 59");
    // The first reading is 172799 seconds; 3661 fewer leaves 169138, which is 46 hours, 58 minutes
    // and 58 seconds. The next jump of 169200 seconds is longer than what remains and ends the
    // offer.
    s.host->AdvanceSeconds(3600 + 61);
    s.Frame();
    EXPECT_EQ(timer->text, "46 : 58 : 58"); // 1 h 1 min 1 s later

    PlayerPrefs::SetInt(SaveKeys::RoundsPlayed, 4); // later rounds start nothing new
    game::GameController::ResetGame().Raise();
    EXPECT_EQ(s.window->asked.size(), 1u);

    // The offer runs out while on show.
    s.host->AdvanceSeconds(47 * 3600);
    s.Frame();
    EXPECT_FALSE(go->activeSelf());
    fpp->OpenFPP();
    EXPECT_EQ(s.window->asked.size(), 2u);
}

TEST(StarterOfferTimer, FormatsWholeHoursThenTwoDigitParts) {
    using F = game::FirstPurchasePackage;
    // Hours are padded to two digits but never wrapped into days or cut at 99, as the 100-hour
    // case shows. A time already past is held at zero.
    EXPECT_EQ(F::FormatRemaining(48 * 3600 - 1), "47 : 59 : 59");
    EXPECT_EQ(F::FormatRemaining(3600 + 5), "01 : 00 : 05");
    EXPECT_EQ(F::FormatRemaining(100 * 3600), "100 : 00 : 00");
    EXPECT_EQ(F::FormatRemaining(-5), "00 : 00 : 00");
}

} // namespace
