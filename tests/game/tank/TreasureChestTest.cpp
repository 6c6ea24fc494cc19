/*
 * Exercises the chest that pools the coins earned by the tank's fish, then the places where coins
 * are spent: fish food packs and the tank screen's upgrades and skins. Most tests write a stored
 * game or choose the fish first and build the scene afterwards, because the fish and the tank
 * level are loaded with it. Coins then run from the fish periods into the chest's waiting sum,
 * through BeginCollect and its popup request, to Collect, which caps the payment and restarts the
 * periods. Time moves only through the scripted host, so amounts are exact. FishTankUITest puts a
 * screen on top of the same fixture.
 */
#include <gtest/gtest.h>

#include "TankTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/SaveData.h"
#include "game/economy/SaveKeys.h"
#include "game/tank/FishFoodPurchase.h"
#include "game/tank/FishTankUI.h"
#include "game/tank/TreasureChestNotifier.h"

using game::TreasureChest;
using C = game::Inventory::CurrencyTypes;

namespace {

// At level 1 a minute waited is a coin earned, so the minutes passed to FishWaiting can be read
// directly as coins in the sums below.
class TreasureChestTest : public tank_test::TankSceneTest {
protected:
    // Fish whose stored periods started `minutes` ago, each at level 1 (1 coin a minute).
    void FishWaiting(std::vector<int> minutes) {
        // Replaces the fixture's default fish. Call this before End(), since the fish take their
        // periods from the store on load, and after the host's clock is set, since the periods are
        // counted back from its now.
        characters.clear();
        for (size_t i = 0; i < minutes.size(); ++i) {
            const std::string name = "Fish" + std::to_string(i);
            characters.push_back(Character(name, 9));
            game::SaveData d;
            // A negative entry gives a start in the future: -30 stores a time half an hour ahead,
            // which is how the clock-set-back case is made.
            d.lastCollectTime = host->Now().AddMinutes(-minutes[i]).ToString();
            engine::PlayerPrefs::SetString(game::SaveKeys::ZenStats(name), d.ToJson());
        }
    }
};

// Payment doubles first and caps afterwards, against twice the capacity: 1200 doubled is 2400, cut
// to 2000, while 300 doubled is 600 and stays whole.
TEST_F(TreasureChestTest, PaymentsAreCappedAtTheCapacityOrTwiceItWhenDoubled) {
    struct Case {
        int waiting;
        bool doubled;
        int paid;
        TreasureChest::Burst burst;
    };
    // The burst is judged on the doubled amount against the single capacity. So 600 doubled gives
    // 1200 and the full burst, though 600 alone would not fill the chest. The 999 and 1000 rows
    // pin the boundary: reaching the capacity exactly counts as full.
    const Case cases[] = {
        {1200, false, 1000, TreasureChest::Burst::RegularFull},
        {1200, true, 2000, TreasureChest::Burst::RegularFull},
        {300, true, 600, TreasureChest::Burst::BelowCapacity},
        {600, true, 1200, TreasureChest::Burst::RegularFull},
        {999, false, 999, TreasureChest::Burst::BelowCapacity},
        {1000, false, 1000, TreasureChest::Burst::RegularFull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TreasureChest::Payment(c.waiting, 0, c.doubled, 1000), c.paid)
            << c.waiting << c.doubled;
        // The uncapped amount goes to BurstFor, so 2400 is compared with 1000 here, not the 2000
        // that would be paid.
        const int amount = c.waiting * (c.doubled ? 2 : 1);
        EXPECT_EQ(TreasureChest::BurstFor(amount, 1000, false), c.burst) << c.waiting << c.doubled;
    }
    EXPECT_EQ(TreasureChest::BurstFor(1000, 1000, true), TreasureChest::Burst::MegaFull);
    // A negative waiting sum pays nothing; it must never take coins from the player.
    EXPECT_EQ(TreasureChest::Payment(-50, 0, false, 1000), 0);
}

// Levels at or below 0 use the capacity before the upgrade, 1000, and the higher levels tested use
// 2000. The large chest adds its bonus of 500 on top, hence 2500 at level 3.
TEST_F(TreasureChestTest, CapacityFollowsTheTankLevelAndTheLargeChest) {
    Build();
    EXPECT_EQ(TreasureChest::Capacity(0, false), 1000);
    EXPECT_EQ(TreasureChest::Capacity(-1, false), 1000);
    EXPECT_EQ(TreasureChest::Capacity(1, false), 2000);
    EXPECT_EQ(TreasureChest::Capacity(3, true), 2500);
}

// A real collection: every fish's coins are taken, the capped amount is paid and stored, the
// right burst plays and the fish start their next period.
TEST_F(TreasureChestTest, CollectingTakesTheFishCoinsPaysTheCappedAmountAndPlaysItsBurst) {
    FishWaiting({700, 500});
    SkipCollectTutorial();
    Build();
    // The waiting sum is not capped: 700 + 500 shows as 1200 although the chest holds 1000. The
    // cap applies only when the coins are paid.
    EXPECT_EQ(tank->GetAvailableCoins(false), 1200);
    EXPECT_TRUE(tank->IsChestFull());
    // The chest copies the waiting sum into currentCoins during a frame, so one must pass before
    // the field is read.
    Frame();
    EXPECT_EQ(Chest()->currentCoins, 1200);

    Chest()->Collect(false);
    EXPECT_EQ(Coins(), 1000) << "the 200 above the capacity are lost";
    EXPECT_EQ(Chest()->lastBurst, Chest()->regularCollectFullPFX);
    // Both periods restart even though 200 coins went unpaid, so the excess can't be collected a
    // second time.
    EXPECT_EQ(tank->GetAvailableCoins(false), 0);
    EXPECT_EQ(Fish(0)->lastCollectionTime, host->Now());
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    // Reads the stored value directly, since Coins() asks the currency object and would not show
    // that the payment reached the store.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(game::Inventory::Currencies.Key(C::Coins))),
              1000);

    host->AdvanceSeconds(300 * 60);
    Chest()->Collect(true);
    EXPECT_EQ(Coins(), 1000 + 1200) << "2 x 300 + 2 x 300, below twice the capacity";
    EXPECT_EQ(Chest()->lastBurst, Chest()->regularCollectFullPFX) << "1200 doubled is at capacity";

    // Two fish times 100 minutes is 200 coins, under the capacity of 1000, so the smaller burst
    // plays.
    host->AdvanceSeconds(100 * 60);
    Chest()->Collect(false);
    EXPECT_EQ(Chest()->lastBurst, Chest()->regularCollectPFX);
}

// Twice nothing is still nothing, so even a doubled collection leaves the balance and the burst
// alone, and BeginCollect asks for no popup.
TEST_F(TreasureChestTest, ACollectionWithNothingToPayChangesNothing) {
    FishWaiting({0});
    SkipCollectTutorial();
    Build();
    Chest()->Collect(true);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Chest()->lastBurst, nullptr);
    Chest()->BeginCollect();
    EXPECT_TRUE(popups->requests.empty());
}

// Before the tutorial's coin-collection step the chest shows its extra coins; beginning the
// collection carries them into the payment, after which the shown amount drops them.
TEST_F(TreasureChestTest, TheTutorialsExtraCoinsAreShownAndPaidOnce) {
    FishWaiting({40});
    Begin();
    // Set after Begin(), which resets the extra coins to 0, and before End(), which loads the
    // scene. The tutorial step is deliberately not skipped here: 40 from the fish + 100 extra =
    // 140.
    tank->preFTUECoins = 100;
    End();
    EXPECT_EQ(tank->GetAvailableCoins(false), 140);

    Chest()->BeginCollect();
    ASSERT_EQ(popups->requests.size(), 1u);
    EXPECT_EQ(popups->requests[0].popupId, game::PopupIDs::DoubleChestCoins);
    // This flag carries the 100 extra coins to the payment once the step is marked shown and
    // GetAvailableCoins has dropped to 40. Without it, the popup and Collect would lose them.
    EXPECT_TRUE(Chest()->getFTUEExtraCoins);
    EXPECT_EQ(tank->GetAvailableCoins(false), 40) << "the step is marked shown";
    EXPECT_EQ(game::TreasureChestNotifier::ShownCoins(), 140);

    Chest()->Collect(false);
    EXPECT_EQ(Coins(), 140);
    // Collect clears the flag, or the next collection would pay the extra coins again.
    EXPECT_FALSE(Chest()->getFTUEExtraCoins);
    EXPECT_EQ(game::TreasureChestNotifier::ShownCoins(), 0);
}

// The collect popup's labels: what its collect button pays, and what its video would pay for
// the same coins, both as the chest caps them; they follow the chest while the popup is open.
TEST_F(TreasureChestTest, TheCollectPopupShowsWhatEachButtonPays) {
    struct Case {
        const char* what;
        std::vector<int> minutes; // per fish, one coin a minute
        int tutorialCoins;        // before the tutorial's collection step, else 0
        bool largeChest;          // capacity 1500 instead of 1000
        const char* coins;
        const char* doubled;
    };
    // Every case plays at tank level 0, so the regular capacity is 1000 and the large chest's is
    // 1500. The doubled label is twice the capped amount: 900 + 900 = 1800 is capped at 1500, and
    // the video offers 3000.
    const Case cases[] = {
        {"below capacity", {300}, 0, false, "x300", "600"},
        {"at capacity", {600, 400}, 0, false, "x1000", "2000"},
        {"above capacity", {700, 500}, 0, false, "x1000", "2000"},
        {"large chest", {700, 500}, 0, true, "x1200", "2400"},
        {"large chest, above", {900, 900}, 0, true, "x1500", "3000"},
        {"with the tutorial's coins", {40}, 100, false, "x140", "280"},
        {"clock set back", {-30}, 0, false, "x0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewScene(); // which drops the host: a fresh one at the same time
        host = &engine::Host::Install<engine::ScriptedHost>();
        host->SetNow(engine::DateTime(2026, 3, 1, 12, 0, 0));
        // Wipes the previous case's fish records, tutorial mark and large chest purchase, which
        // would otherwise change this case's amounts.
        game::SaveHandler::DeleteAll();
        FishWaiting(c.minutes);
        if (c.tutorialCoins == 0) SkipCollectTutorial();
        if (c.largeChest) engine::PlayerPrefs::SetInt(game::SaveKeys::MegaChestPurchased, 1);
        Begin();
        tank->preFTUECoins = c.tutorialCoins;
        End();
        // Comes before the labels are read so that the tutorial's coins are already in the carried
        // state, as they are when a player sees the popup.
        Chest()->BeginCollect();

        engine::GameObject* popup = sc->CreateGameObject("Popup");
        // Kept inactive while its label fields are filled in, so the notifier has both texts when
        // the popup opens.
        popup->SetActive(false);
        auto* coins = sc->CreateGameObject("Coins", popup)->AddComponent<engine::Text>();
        auto* offer = sc->CreateGameObject("Offer", popup)->AddComponent<engine::Text>();
        auto* notifier = popup->AddComponent<game::TreasureChestNotifier>();
        notifier->coinCountText = coins;
        notifier->doubleOfferText = offer;
        popup->SetActive(true); // the popup opens
        EXPECT_EQ(coins->text, c.coins);
        EXPECT_EQ(offer->text, std::string("Watch an ad for ") + c.doubled + " coins?");

        Chest()->Collect(false);
        Frame();
        EXPECT_EQ(coins->text, "x0") << "the labels follow the emptied chest";
        EXPECT_EQ(offer->text, "Watch an ad for 0 coins?");
    }
}

// With no fish at all, the sum is the extra coins alone.
TEST_F(TreasureChestTest, WithoutFishCoinsTheChestShowsJustTheTutorialsCoins) {
    characters.clear();
    Begin();
    tank->preFTUECoins = 250;
    End();
    EXPECT_EQ(tank->GetAvailableCoins(false), 250);
}

// A fish whose clock went back never lowers the sum the others earned.
TEST_F(TreasureChestTest, AFishFromTheFutureAddsNothingToTheChest) {
    FishWaiting({30, 30});
    SkipCollectTutorial();
    Build();
    // Set on the live fish, because a stored start in the future would be moved to now on load and
    // the case would vanish. Counted naively, the second fish would add -120 and drag the sum to
    // -90.
    Fish(1)->lastCollectionTime = host->Now().AddMinutes(120);
    EXPECT_EQ(tank->GetAvailableCoins(false), 30);
    Chest()->Collect(false);
    EXPECT_EQ(Coins(), 30);
}

TEST_F(TreasureChestTest, TheLargeChestReplacesTheRegularOne) {
    Begin();
    // The level 0 stage is the one shown for an empty store, so its chest is the one whose art is
    // checked. Its art is assigned before End() so that it is in place on load.
    game::TreasureChest* chest = tank->tankLevels[0]->treasureChest.get();
    chest->regularChest = sc->CreateGameObject("Regular", &chest->gameObject());
    chest->megaChest = sc->CreateGameObject("Mega", &chest->gameObject());
    chest->fullIdleTemplate = tank_test::EmptyModel("fullIdle");
    chest->megaChestIdleTemplate = tank_test::EmptyModel("megaIdle");
    chest->fullIdleMegaTemplate = tank_test::EmptyModel("megaFullIdle");
    End();
    EXPECT_TRUE(chest->regularChest->activeSelf());
    EXPECT_FALSE(chest->megaChest->activeSelf());
    EXPECT_FALSE(chest->fullIdlePFX->activeSelf()) << "not full";

    // The purchase is written after the load, so RefreshArt has to be called for the chest to pick
    // it up. It switches the art and raises maxCoins from 1000 to 1500; the full effect stays off
    // because no coins are waiting.
    engine::PlayerPrefs::SetInt("MegaChestPurchased", 1);
    chest->RefreshArt();
    EXPECT_FALSE(chest->regularChest->activeSelf());
    EXPECT_TRUE(chest->megaChest->activeSelf());
    EXPECT_TRUE(chest->megaChestIdlePFX->activeSelf());
    EXPECT_FALSE(chest->fullIdleMegaPFX->activeSelf());
    EXPECT_EQ(chest->maxCoins, 1500);
}

// ---- fish food ----

TEST_F(TreasureChestTest, FoodPacksSellOnlyWhatFitsAtThePacksUnitPrice) {
    struct Case {
        int held;
        int pack;
        int cost;
        int bought;
        int paid;
    };
    // The amount bought is the smaller of the pack and the room left under 50: with 45 held, 5 of
    // the 20 fit and cost 5 x 100 / 20 = 25. Truncation comes last, as the whole pack of 3 for 10
    // shows: a unit price cut to 3 would charge 9.
    const Case cases[] = {
        {45, 20, 100, 5, 25},
        {0, 3, 10, 3, 10},
        {48, 3, 10, 2, 6},
        {49, 7, 10, 1, 1}, // 10 / 7 = 1.43 for one, truncated
    };
    Build();
    for (const Case& c : cases) {
        EXPECT_EQ(game::FishFoodPurchase::PriceFor(c.cost, c.pack, c.bought), c.paid);
        game::Inventory::Currencies.Set(C::FishFood_Max, 50);
        game::Inventory::Currencies.Set(C::FishFood, c.held);
        SetCoins(1000);
        auto* shop = sc->CreateGameObject("Pack")->AddComponent<game::FishFoodPurchase>();
        shop->fishFoodToBuy = c.pack;
        shop->costInCoins = c.cost;
        shop->Purchase();
        EXPECT_EQ(game::Inventory::Currencies.Get(C::FishFood), c.held + c.bought)
            << c.held << "/" << c.pack;
        EXPECT_EQ(Coins(), 1000 - c.paid) << c.held << "/" << c.pack;
        // Requests pile up over the cases, so the newest one is checked.
        ASSERT_FALSE(popups->requests.empty());
        EXPECT_EQ(popups->requests.back().title, "Purchase Successful");
        EXPECT_EQ(popups->requests.back().message,
                  "Purchased " + std::to_string(c.bought) + " FISH FOOD");
    }
}

// The two refusals are independent: a full tin keeps the coins even when the player can pay, and
// 99 coins against a price of 100 leaves the food unchanged.
TEST_F(TreasureChestTest, AFullTinOrTooFewCoinsBuysNothing) {
    Build();
    auto* shop = sc->CreateGameObject("Pack")->AddComponent<game::FishFoodPurchase>();
    shop->fishFoodToBuy = 20;
    shop->costInCoins = 100;
    game::Inventory::Currencies.Set(C::FishFood_Max, 50);
    game::Inventory::Currencies.Set(C::FishFood, 50);
    SetCoins(1000);
    shop->Purchase();
    ASSERT_EQ(popups->requests.size(), 1u);
    EXPECT_EQ(popups->requests[0].title, "Purchase Failed");
    EXPECT_EQ(popups->requests[0].message, "You already have 50/50 FISH FOOD");
    EXPECT_EQ(Coins(), 1000);

    game::Inventory::Currencies.Set(C::FishFood, 10);
    SetCoins(99);
    shop->Purchase();
    EXPECT_EQ(game::Inventory::Currencies.Get(C::FishFood), 10);
    EXPECT_EQ(Coins(), 99);
}

// ---- the tank screen ----

class FishTankUITest : public TreasureChestTest {
protected:
    // Sets ui, so a test must call this before using it. The screen is made between Begin() and
    // End() to load together with the tank, which has four levels and two skins to match the nodes
    // and buttons built here.
    void BuildWithScreen() {
        Begin();
        engine::GameObject* screen = sc->CreateGameObject("TankScreen");
        ui = screen->AddComponent<game::FishTankUI>();
        for (int i = 0; i < 4; ++i)
            ui->fishtankLevelNodes.push_back(sc->CreateGameObject("Node", screen));
        for (int i = 0; i < 4; ++i)
            ui->descriptionLevels.push_back(sc->CreateGameObject("Desc", screen));
        for (int i = 0; i < 3; ++i)
            ui->buttonLabelLevels.push_back(sc->CreateGameObject("Label", screen));
        auto text = [&](const char* name) {
            return sc->CreateGameObject(name, screen)->AddComponent<engine::Text>();
        };
        ui->costLabel = text("Cost");
        ui->coinPerMinText = text("Rate");
        ui->fishCountText = text("Count");
        ui->treasureChestCoinCount = text("Chest");
        ui->tankLevelText = text("Level");
        // The total shown after the slash in the fish count; it is independent of how many
        // characters the fixture has.
        ui->characterCount = 12;
        for (int i = 0; i < 2; ++i) {
            game::FishTankUI::TankSkinButton b;
            b.name = "Skin " + std::to_string(i);
            b.cost = 500;
            b.purchaseButton = sc->CreateGameObject("Buy", screen);
            b.ownedButton = sc->CreateGameObject("Owned", screen);
            b.equipButton = sc->CreateGameObject("Equip", screen);
            b.unequipButton = sc->CreateGameObject("Unequip", screen);
            ui->tankSkinButtons.push_back(b);
        }
        End();
    }
    game::FishTankUI* ui = nullptr;
};

TEST_F(FishTankUITest, RefreshShowsTheLevelCostRateCountAndChest) {
    FishWaiting({10, 3});
    SkipCollectTutorial();
    // The number before the semicolon is the stored tank level, counted from 0. So 1 shows as
    // LEVEL 2, the next upgrade costs the second entry, 200, and the chest holds 2000.
    engine::PlayerPrefs::SetString("fishTankSave", "1;");
    BuildWithScreen();
    ui->RefreshUI();
    EXPECT_EQ(ui->costToUpgrade, 200);
    EXPECT_EQ(ui->costLabel->text, "200");
    EXPECT_EQ(ui->tankLevelText->text, "LEVEL 2");
    EXPECT_EQ(ui->coinPerMinText->text, "2");
    EXPECT_EQ(ui->fishCountText->text, "2/12");
    EXPECT_TRUE(ui->fishtankLevelNodes[1]->activeSelf());
    EXPECT_FALSE(ui->fishtankLevelNodes[2]->activeSelf());
    EXPECT_TRUE(ui->descriptionLevels[1]->activeSelf());
    EXPECT_FALSE(ui->descriptionLevels[0]->activeSelf());
    Frame();
    // 10 + 3 minutes at one coin each, over the capacity of the upgraded tank.
    EXPECT_EQ(ui->treasureChestCoinCount->text, "13/2000");
}

// The first upgrade costs 100: 99 coins leave the level at 0, while 150 leave 50 and move the cost
// on to the next entry, 200.
TEST_F(FishTankUITest, UpgradingTakesTheCostAndRaisesTheTankOnlyWhenAffordable) {
    BuildWithScreen();
    ui->RefreshUI();
    SetCoins(99);
    ui->PurchaseUpgrade();
    EXPECT_EQ(tank->tankLevel, 0);
    SetCoins(150);
    ui->PurchaseUpgrade();
    EXPECT_EQ(tank->tankLevel, 1);
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(ui->costToUpgrade, 200);
    EXPECT_TRUE(tank->tankLevels[1]->gameObject().activeSelf());
}

// Level index 3 is the last of the four stages, yet the cost list still has a fourth entry, 400,
// so the lookup stays in range with nothing left to buy.
TEST_F(FishTankUITest, TheLastLevelHidesTheUpgradeButtonButStillHasACost) {
    engine::PlayerPrefs::SetString("fishTankSave", "3;");
    BuildWithScreen();
    auto* button = sc->CreateGameObject("Upgrade")->AddComponent<engine::Button>();
    ui->unlockButton = button;
    ui->RefreshUI();
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_EQ(ui->costToUpgrade, 400);
}

TEST_F(FishTankUITest, SkinsArePreviewedBoughtEquippedAndUnequipped) {
    engine::PlayerPrefs::SetString("fishTankSave", "2;");
    BuildWithScreen();
    // A preview changes the current stage without buying or equipping; cancelling it brings back
    // the stage of the tank level.
    ui->PreviewSkin(1);
    EXPECT_EQ(tank->GetCurrentTankStage(), tank->tankSkins[1].get());
    EXPECT_TRUE(tank->tankSkins[1]->gameObject().activeSelf());
    ui->CancelPreview();
    EXPECT_EQ(tank->GetCurrentTankStage(), tank->tankLevels[2].get());

    // Buying: too few coins buys nothing; enough coins owns, equips and ends the preview.
    ui->PreviewSkin(1);
    SetCoins(100);
    // Without an argument ToggleSkin acts on the previewed skin. The failed purchase leaves the
    // preview running, which is why the second call can buy the same skin: 600 - 500 = 100.
    ui->ToggleSkin();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("OwnedFishTankSkin_1"));
    SetCoins(600);
    ui->ToggleSkin();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OwnedFishTankSkin_1"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ActiveFishTankSkin"), 1);
    EXPECT_EQ(Coins(), 100);
    // -1 means that no skin is being previewed.
    EXPECT_EQ(game::FishTankUI::skinBeingPreviewed(), -1);
    EXPECT_TRUE(ui->tankSkinButtons[1].unequipButton->activeSelf());
    EXPECT_FALSE(ui->tankSkinButtons[1].purchaseButton->activeSelf());
    EXPECT_TRUE(ui->tankSkinButtons[0].purchaseButton->activeSelf());

    // Pressing the owned, equipped skin unequips it and the level's stage returns.
    ui->ToggleSkin(1);
    // The fallback of 7 tells a stored -1, meaning no skin equipped, from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ActiveFishTankSkin", 7), -1);
    EXPECT_EQ(tank->GetCurrentTankStage(), tank->tankLevels[2].get());
    EXPECT_TRUE(tank->tankLevels[2]->gameObject().activeSelf());
    EXPECT_FALSE(tank->tankSkins[1]->gameObject().activeSelf());
    EXPECT_TRUE(ui->tankSkinButtons[1].equipButton->activeSelf());
    // Unequipping costs and refunds nothing, and the skin stays owned: its button now offers
    // equipping, not buying.
    EXPECT_EQ(Coins(), 100);
}

} // namespace

namespace {

// The popup's cancel button collects as is; its video button, with no ad service, fails on a
// later frame and the popup comes back, so the player can still collect.
TEST_F(TreasureChestTest, TheCollectPopupCollectsOrRetriesTheDoublingVideo) {
    FishWaiting({50});
    SkipCollectTutorial();
    Build();
    Chest()->BeginCollect();
    ASSERT_EQ(popups->requests.size(), 1u);
    // Confirm starts the video and cancel collects at once. No coins may arrive at this point,
    // because the video has not succeeded.
    popups->requests[0].confirmCallback();
    EXPECT_EQ(Coins(), 0);
    Frame();
    Frame();
    ASSERT_EQ(popups->requests.size(), 2u) << "the failed video re-opens the popup";
    EXPECT_EQ(popups->requests[1].popupId, game::PopupIDs::DoubleChestCoins);
    // The failure left the fish periods untouched, so the full 50 coins are still there to
    // collect, undoubled.
    popups->requests[1].cancelCallback();
    EXPECT_EQ(Coins(), 50);
}

} // namespace
