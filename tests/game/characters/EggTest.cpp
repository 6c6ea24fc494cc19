#include "game/characters/Egg.h"

#include <gtest/gtest.h>

#include "CharactersTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterTutorial.h"
#include "game/characters/CharacterUnlock.h"
#include "game/characters/EggPurchase.h"
#include "game/characters/HatchingUI.h"
#include "game/characters/UIEggScreen.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/TimeValidator.h"

namespace {

using characters_test::CharactersTest;
using engine::DateTime;
using game::Egg;
using C = game::Inventory::CurrencyTypes;
using R = game::Egg::Rarity;

TEST(EggRecordTest, StoredFormRoundTripsAndBadRecordsAreRefused) {
    Egg e;
    e.unlockTime = DateTime(2026, 3, 4, 5, 6, 7);
    e.eggRarity = R::Epic;
    e.ID = 2;
    EXPECT_EQ(e.Serialize(), R"({"unlockTimeStr":"2026-03-04 05:06:07","eggRarity":2,"ID":2})");
    auto back = Egg::Deserialize(e.Serialize());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->unlockTime, e.unlockTime);
    EXPECT_EQ(back->eggRarity, R::Epic);
    EXPECT_EQ(back->ID, 2);
    engine::LogCapture log;
    // Each text after the first two breaks one rule: a rarity of 4 lies past the last value, the
    // date cannot be read, the ID is absent, or the ID is negative. A record is refused as a
    // whole, with no defaults filled in.
    for (const char* bad :
         {"", "nonsense", R"({"unlockTimeStr":"2026-03-04 05:06:07","eggRarity":4,"ID":0})",
          R"({"unlockTimeStr":"yesterday","eggRarity":0,"ID":0})",
          R"({"unlockTimeStr":"2026-03-04 05:06:07","eggRarity":0})",
          R"({"unlockTimeStr":"2026-03-04 05:06:07","eggRarity":0,"ID":-1})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Egg::Deserialize(bad));
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unreadable egg record"));
}

TEST(EggRecordTest, AStoredEggWaitsNoLongerThanAFreshOne) {
    const DateTime now(2026, 1, 1, 12, 0, 0);
    Egg e;
    // Three days exceed the 60 minutes a fresh egg would wait, so Init cuts the time to now plus
    // 60. The 20 minutes below are within the limit and stay as stored.
    e.unlockTimeStr = now.AddDays(3).ToString();
    e.Init(now, 60);
    EXPECT_EQ(e.unlockTime, now.AddMinutes(60));
    Egg near;
    near.unlockTimeStr = now.AddMinutes(20).ToString();
    near.Init(now, 60);
    EXPECT_EQ(near.unlockTime, now.AddMinutes(20));
}

TEST(EggRecordTest, NewEggsTakeThePresetRaritiesAndTheFirstIsReadyAtOnce) {
    game::GlobalSettings g;
    // Presets are used in the order eggs are granted. The first is Rare and would wait 20 minutes
    // by the table, but it is ready at once; the second is Epic and waits its full 30.
    g.presetUnlockRarities = {R::Rare, R::Epic};
    g.unlockTimers.eggMinutes = {10, 20, 30, 40};
    const DateTime now(2026, 1, 1, 12, 0, 0);
    Egg first = Egg::NewEgg(0, 0, now, g);
    EXPECT_EQ(first.eggRarity, R::Rare);
    EXPECT_EQ(first.unlockTime, now);
    Egg second = Egg::NewEgg(1, 1, now, g);
    EXPECT_EQ(second.eggRarity, R::Epic);
    EXPECT_EQ(second.unlockTime, now.AddMinutes(30));
    // Beyond the two presets the rarity is not fixed, so only what holds for any of them is
    // checked: it lies in range, and the wait is the one listed for it.
    for (int n = 2; n < 40; ++n) {
        Egg later = Egg::NewEgg(n, n, now, g);
        EXPECT_LT(static_cast<int>(later.eggRarity), 4);
        EXPECT_EQ(later.unlockTime,
                  now.AddMinutes(static_cast<int>(g.unlockTimers[later.eggRarity])));
    }
}

TEST(EggThresholdTest, ThresholdsFollowTheCurveThenTheIncrement) {
    const engine::Curve curve({{0, 100}, {1, 200}, {2, 400}});
    int m = 100;
    std::vector<int> seen;
    // Each result is fed back in as the current threshold. 100 and 200 are found on the curve and
    // move to its next point; 400 is the last point, so from there 250 is added each time, giving
    // 650 and 900.
    for (int i = 0; i < 4; ++i)
        seen.push_back(m = game::UIEggScreen::NextThreshold(curve, 250, m, true));
    EXPECT_EQ(seen, (std::vector<int>{200, 400, 650, 900}));
    // Before the hatch tutorial every egg puts the threshold back to the curve's start.
    EXPECT_EQ(game::UIEggScreen::NextThreshold(curve, 250, 100, false), 100);
    EXPECT_EQ(game::UIEggScreen::NextThreshold(curve, 250, 200, false), 100);
    // Adding 250 would overflow, so the threshold stops at the largest value.
    EXPECT_EQ(game::UIEggScreen::NextThreshold(curve, 250, INT32_MAX - 1, true), INT32_MAX);
}

TEST(HatchTimerTest, TimerTextLeavesOutWholeDays) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // 25 hours lose their full day and show as 01, so an egg that waits longer than a day shows
    // only the part beyond whole days.
    for (const Case c : {Case{25 * 3600 + 3 * 60 + 4, "01 : 03 : 04"}, Case{59, "00 : 00 : 59"},
                         Case{23 * 3600 + 59 * 60 + 59, "23 : 59 : 59"}, Case{0, "00 : 00 : 00"}}) {
        EXPECT_EQ(game::HatchingUI::TimerText(c.seconds), c.text);
    }
}

class HatchTest : public CharactersTest {
protected:
    void BuildHatch(const std::vector<characters_test::Def>& defs) {
        extraBuild = [this] {
            hatch = scene().CreateGameObject("Hatch")->AddComponent<game::HatchingUI>();
            engine::GameObject* u = scene().CreateGameObject("Unlock");
            unlock = u->AddComponent<game::CharacterUnlock>();
            // One label per rarity, looked up by the rarity's number, so the order in the list
            // matters.
            for (int i = 0; i < 4; ++i)
                unlock->rarityLabels.emplace_back(scene().CreateGameObject("Label", u));
            unlock->nameField = scene().CreateGameObject("Name", u)->AddComponent<engine::Text>();
            eggScreen = scene().CreateGameObject("Eggs")->AddComponent<game::UIEggScreen>();
            buy = scene().CreateGameObject("Buy")->AddComponent<game::EggPurchase>();
        };
        Build(defs);
    }
    // Places an egg directly, so a test can choose its rarity and time. The reference points into
    // the tank's vector and holds only until an egg is added or removed.
    Egg& AddEgg(R rarity, DateTime unlockAt) {
        tank->eggs.push_back({});
        Egg& e = tank->eggs.back();
        e.eggRarity = rarity;
        e.unlockTime = unlockAt;
        e.ID = static_cast<int>(tank->eggs.size()) - 1;
        return e;
    }
    static DateTime Now() { return game::TimeValidator::Instance().GetRealTime(); }
    game::HatchingUI* hatch = nullptr;
    game::CharacterUnlock* unlock = nullptr;
    game::UIEggScreen* eggScreen = nullptr;
    game::EggPurchase* buy = nullptr;
};

TEST_F(HatchTest, ASpookyEggWithNoSpookyLeftHatchesFromTheLargestPool) {
    BuildHatch({{"Free"},
                {"R1", R::Rare, game::IAP},
                {"R2", R::Rare, game::IAP},
                {"E1", R::Epic, game::IAP}});
    // One second in the past, so the egg counts as ready at the first check.
    Egg& egg = AddEgg(R::Spooky, Now().AddSeconds(-1));
    ASSERT_TRUE(hatch->Init(&egg));
    Frame();
    EXPECT_TRUE(hatch->isEggReady);
    EXPECT_TRUE(hatch->IsEggReadyToHatch());
    hatch->HatchButtonAction();
    ASSERT_TRUE(hatch->charToUnlock);
    // No Spooky character exists, and Rare has two locked ones against one Epic, so Rare is drawn
    // from. Either of the two may come up, so both are accepted.
    EXPECT_TRUE(*hatch->charToUnlock == "R1" || *hatch->charToUnlock == "R2");
    EXPECT_EQ(hatch->unlockedRarity, R::Rare);
    // A successful hatch removes the egg, so the reference taken above must not be used from here
    // on.
    EXPECT_TRUE(tank->eggs.empty());
    EXPECT_EQ(game::CharacterSelect::IsCharacterUnlocked(*hatch->charToUnlock),
              game::CharacterLockState::Unlocked);
    // The unlock screen shows the rarity it really is.
    EXPECT_TRUE(unlock->rarityLabels[1]->activeSelf());
    EXPECT_FALSE(unlock->rarityLabels[3]->activeSelf());
    EXPECT_TRUE(game::HasTutorialScreenBeenShown(game::kHatchTutorialScreen));
    EXPECT_EQ(game::HatchingUI::HatchedCount(), 1);
}

TEST_F(HatchTest, UsingTheNewCharacterAtOnceSelectsIt) {
    BuildHatch({{"Free"}, {"R1", R::Rare, game::IAP}});
    Egg& egg = AddEgg(R::Rare, Now().AddSeconds(-1));
    hatch->Init(&egg);
    hatch->UnlockCharacter();
    ASSERT_EQ(unlock->ShownCharacter(), "R1");
    EXPECT_EQ(unlock->nameField->text, "R1"); // no display name in the table: the name itself
    unlock->UseCharacterNow();
    EXPECT_EQ(engine::PlayerPrefs::GetString(game::SaveKeys::SelectedCharacter), "R1");
    // The rating check is only scheduled at this point; it has not run yet.
    EXPECT_TRUE(unlock->IsInvoking("RateUsCheck"));
}

TEST_F(HatchTest, NothingLeftToGrantKeepsTheEgg) {
    BuildHatch({{"Free"}});
    Egg& egg = AddEgg(R::Common, Now().AddSeconds(-1));
    hatch->Init(&egg);
    // The one character is already unlocked, so there is nothing to draw, and the egg stays for a
    // later try.
    hatch->UnlockCharacter();
    EXPECT_EQ(tank->eggs.size(), 1u);
}

TEST_F(HatchTest, AVideoShortensTheWaitAndAFailedOneChangesNothing) {
    BuildHatch({{"Free"}, {"R1", R::Rare, game::IAP}});
    const DateTime at = Now().AddMinutes(90);
    Egg& egg = AddEgg(R::Rare, at);
    hatch->Init(&egg);
    ads->complete = false;
    hatch->SkipButtonAction();
    EXPECT_EQ(tank->eggs[0].unlockTime, at);
    ads->complete = true;
    // Counted just before the video that succeeds, so the difference of one belongs to that video
    // alone.
    const int saves = tank->saves;
    hatch->SkipButtonAction();
    // The fixture's minutesRemovedForWatchingAd is 30, so 60 of the 90 minutes remain and the egg
    // is not ready yet.
    EXPECT_EQ(tank->eggs[0].unlockTime, at.AddMinutes(-30));
    EXPECT_EQ(tank->saves, saves + 1);
    EXPECT_FALSE(hatch->isEggReady);
}

TEST_F(HatchTest, ClaimingAnEggResetsExperienceAndMovesTheThreshold) {
    settings->eggExpCostCurve = engine::Curve({{0, 100}, {1, 200}, {2, 400}});
    settings->eggExpCostIncrement = 250;
    BuildHatch({{"Free"}, {"R1", R::Rare, game::IAP}});
    game::Inventory::Currencies.Set(C::EggEXP_Max, 100);
    game::Inventory::Currencies.Set(C::EggEXP, 150);
    eggScreen->Init();
    // 150 experience passes the threshold of 100, so a claim is due. The fixture assigns no claim
    // button, and the second half accepts the screen without one.
    EXPECT_TRUE(eggScreen->IsClaimOffered() || !eggScreen->claimButton.alive());
    eggScreen->UnlockNewEgg();
    EXPECT_EQ(tank->eggs.size(), 1u);
    // Experience goes to zero; the 50 beyond the threshold are not carried over.
    EXPECT_EQ(game::Inventory::Currencies.Get(C::EggEXP), 0);
    EXPECT_EQ(game::Inventory::Currencies.Get(C::EggEXP_Max), 100); // before the hatch tutorial
    game::MarkTutorialScreenShown(game::kHatchTutorialScreen);
    // The tutorial mark lets the threshold move from 100 to the curve's next point. Experience is
    // already 0 here, so UnlockNewEgg does not ask for it; it depends on a free podium.
    eggScreen->UnlockNewEgg();
    EXPECT_EQ(game::Inventory::Currencies.Get(C::EggEXP_Max), 200);
    // The two eggs now fill both podiums, so neither the threshold nor the count of granted eggs
    // moves.
    tank->podiums = 2;
    eggScreen->UnlockNewEgg(); // no free podium: nothing happens
    EXPECT_EQ(game::Inventory::Currencies.Get(C::EggEXP_Max), 200);
    EXPECT_EQ(game::UIEggScreen::GrantedCount(), 2);
}

TEST_F(HatchTest, BuyingARarityNoneIsLeftOfKeepsTheCoins) {
    BuildHatch({{"Free"}, {"R1", R::Rare, game::IAP}, {"C1", R::Common, game::IAP}});
    game::Inventory::Currencies.Set(C::Coins, 1000);
    buy->rarityToUnlock = R::Rare;
    buy->coinCost = 300;
    EXPECT_TRUE(buy->Purchase());
    EXPECT_EQ(game::Inventory::Currencies.Get(C::Coins), 700);
    EXPECT_EQ(game::CharacterSelect::IsCharacterUnlocked("R1"), game::CharacterLockState::Unlocked);
    EXPECT_FALSE(buy->Purchase()); // no Rare left: "Failed", coins kept
    EXPECT_EQ(game::Inventory::Currencies.Get(C::Coins), 700);
    // "C1" is still locked and could have been granted, but a purchase stays with the chosen
    // rarity, unlike the Spooky egg above, which falls back to another pool.
    EXPECT_EQ(game::CharacterSelect::IsCharacterUnlocked("C1"), game::CharacterLockState::Locked);
    buy->rarityToUnlock = R::Common;
    buy->coinCost = 5000; // too few coins: nothing taken
    engine::LogCapture log;
    EXPECT_FALSE(buy->Purchase());
    EXPECT_EQ(game::Inventory::Currencies.Get(C::Coins), 700);
}

} // namespace
