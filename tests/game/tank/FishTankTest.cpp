/*
 * Exercises the fish tank from its stored text to what the player sees: record parsing, eggs on
 * podiums, the choice of stage, the camera glide and the ad crab. Most scene tests write the
 * PlayerPrefs keys first and then call Build, because the tank reads them when it starts. Where
 * extra objects or repeated loads are needed, Begin and End are called separately. The tests then
 * act on the tank and compare its eggs, podiums and stages with each other and with the record
 * written back.
 */
#include <gtest/gtest.h>

#include "TankTestSupport.h"
#include "game/characters/Egg.h"
#include "game/economy/SaveKeys.h"
#include "game/tank/FishTankUI.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelTransitions.h"

using engine::DateTime;
using game::Egg;
using game::FishTank;
using game::TankRecord;
using C = game::Inventory::CurrencyTypes;

namespace {

// The default time is fixed, so two eggs with the same id and rarity serialise to the same text
// and can be compared as strings.
Egg MakeEgg(int id, Egg::Rarity r = Egg::Rarity::Common,
            DateTime t = DateTime(2026, 3, 1, 12, 5, 0)) {
    Egg e;
    e.ID = id;
    e.eggRarity = r;
    e.unlockTime = t;
    return e;
}

// Keeps the given order, which the id tests need for lists that are not sorted.
std::vector<Egg> Eggs(std::initializer_list<int> ids) {
    std::vector<Egg> out;
    for (int id : ids)
        out.push_back(MakeEgg(id));
    return out;
}

class FishTankTest : public tank_test::TankSceneTest {
protected:
    // Uses the egg's own serialiser, so the tests do not depend on its format. The result has no
    // closing semicolon; a caller that joins records adds it.
    static std::string EggText(int id, Egg::Rarity r = Egg::Rarity::Common) {
        Egg e = MakeEgg(id, r);
        return e.Serialize();
    }
    int FoodMax() { return game::Inventory::Currencies.Get(C::FishFood_Max); }
    // A podium has a separate animator for each rarity, so the index has to match the egg's
    // rarity: 1 for Rare, 2 for Epic. With another index the test would look at an animator that
    // does not show this egg.
    static std::string StateOf(game::FishPodium* p, int rarity) {
        return std::string(
            p->EggAnimator[static_cast<size_t>(rarity)]->GetCurrentAnimatorStateInfo().name);
    }
};

// ---- the stored record ----

TEST_F(FishTankTest, RecordWritesLevelThenEachEggFollowedBySemicolon) {
    TankRecord r;
    r.tankLevel = 2;
    // The level is closed by a semicolon even when no egg follows, and the last egg gets one as
    // well.
    EXPECT_EQ(r.Serialize(), "2;");
    r.eggs = {MakeEgg(0), MakeEgg(1, Egg::Rarity::Epic)};
    Egg a = MakeEgg(0), b = MakeEgg(1, Egg::Rarity::Epic);
    EXPECT_EQ(r.Serialize(), "2;" + a.Serialize() + ";" + b.Serialize() + ";");
}

TEST_F(FishTankTest, RecordReadsWhatItCanAndWarnsAboutTheRest) {
    // The expected warnings count one for each piece that cannot be read; empty pieces add none.
    struct Case {
        std::string text;
        int level;
        std::vector<int> eggIds;
        size_t warnings;
    };
    const std::string e0 = EggText(0), e2 = EggText(2, Egg::Rarity::Spooky);
    const Case cases[] = {
        {"0;", 0, {}, 0},
        {"3;" + e0 + ";", 3, {0}, 0},
        {"1;" + e0 + ";" + e2 + ";", 1, {0, 2}, 0},
        {"1;;" + e0, 1, {0}, 0},        // empty pieces skipped, last ";" optional
        {"two;" + e0 + ";", 0, {0}, 1}, // level unreadable: 0, eggs kept
        {"2x;", 0, {}, 1},
        {"2;{\"bad\":1};" + e2 + ";", 2, {2}, 1}, // an unreadable egg is dropped alone
        {"2;not json;also not;", 2, {}, 2},
    };
    for (const Case& c : cases) {
        TankRecord r = TankRecord::Parse(c.text);
        // The level piece has to be a number as a whole: "2x" gives 0 with a warning, not 2.
        EXPECT_EQ(r.tankLevel, c.level) << c.text;
        std::vector<int> ids;
        for (const Egg& e : r.eggs)
            ids.push_back(e.ID);
        // Comparing the ids in order shows that a bad piece removes only itself and the eggs
        // around it keep their sequence.
        EXPECT_EQ(ids, c.eggIds) << c.text;
        EXPECT_EQ(r.warnings.size(), c.warnings) << c.text;
    }
}

TEST_F(FishTankTest, AFreshTankIsLevelZeroWithoutEggsAndTheSmallTin) {
    engine::PlayerPrefs::SetInt("MegaTinPurchased", 1); // not counted for a fresh tank
    Build();
    EXPECT_EQ(tank->tankLevel, 0);
    EXPECT_EQ(tank->GetEggCount(), 0);
    EXPECT_EQ(FoodMax(), 50);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(game::SaveKeys::AdCrabTime));
    // The first load starts the crab's waiting time at five minutes from the host clock. The test
    // controls that clock, so an exact comparison holds.
    EXPECT_EQ(*game::SaveKeys::GetDateTime(game::SaveKeys::AdCrabTime), host->Now().AddMinutes(5));
}

TEST_F(FishTankTest, StoredRecordsLoadTheirLevelEggsAndFoodCapacity) {
    struct Case {
        std::string text;
        bool megaTin;
        int level;
        int eggs;
        int foodMax;
    };
    // At level 3 the purchase lifts the capacity from 80 to 100, while the level 2 row with the
    // purchase expects 70.
    const Case cases[] = {
        {"0;", false, 0, 0, 50},
        {"3;" + EggText(0) + ";", false, 3, 1, 80},
        {"3;" + EggText(0) + ";", true, 3, 1, 100},
        {"2;" + EggText(1) + ";", true, 2, 1, 70},
    };
    for (const Case& c : cases) {
        // Everything is reset before the row's keys are written. Inventory::Currencies is shared
        // by the whole process, so the capacity of the previous row would otherwise carry over.
        NewScene();
        engine::PlayerPrefs::Close();
        game::Inventory::Currencies.Reset();
        engine::PlayerPrefs::SetString("fishTankSave", c.text);
        if (c.megaTin) engine::PlayerPrefs::SetInt("MegaTinPurchased", 1);
        // Loading happens between these two calls, so the keys of the row have to be in place by
        // now.
        Begin();
        End();
        EXPECT_EQ(tank->tankLevel, c.level) << c.text;
        EXPECT_EQ(tank->GetEggCount(), c.eggs) << c.text;
        EXPECT_EQ(FoodMax(), c.foodMax) << c.text;
    }
}

TEST_F(FishTankTest, AnUnreadableLevelLoadsAsLevelZeroKeepingTheEggsAndTouchesNothingElse) {
    engine::PlayerPrefs::SetString("fishTankSave", "??;" + EggText(0) + ";garbage;");
    // An unrelated key with a known value, to show that a damaged record does not reset other
    // progress.
    engine::PlayerPrefs::SetInt("EggsUnlocked", 4);
    engine::PlayerPrefs::SetInt("Inventory_x", 5);
    Build();
    EXPECT_EQ(tank->tankLevel, 0);
    ASSERT_EQ(tank->GetEggCount(), 1);
    EXPECT_EQ(tank->GetEgg(0)->ID, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EggsUnlocked"), 4);
    // The stored record stays as it was until the tank next saves.
    EXPECT_EQ(engine::PlayerPrefs::GetString("fishTankSave"), "??;" + EggText(0) + ";garbage;");
}

TEST_F(FishTankTest, SaveTankWritesAndCommits) {
    Build();
    tank->tankLevel = 2;
    // The eggs are set directly, without AddNewEgg, so the save below is the only thing that can
    // have written them.
    tank->activeHatchingEggs = Eggs({0, 1});
    tank->SaveTank();
    // SaveTank has to commit by itself; a value that was only set would still count as an unsaved
    // change.
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    TankRecord r = TankRecord::Parse(engine::PlayerPrefs::GetString("fishTankSave"));
    EXPECT_EQ(r.tankLevel, 2);
    EXPECT_EQ(r.eggs.size(), 2u);
    EXPECT_TRUE(r.warnings.empty());
}

// ---- eggs ----

TEST_F(FishTankTest, NextEggIdIsTheSmallestFreeOne) {
    // Gaps are filled before the range grows: 0 and 2 give 1 in either order, and 0, 1, 2 give 3.
    // The id also serves as the index into the stage's active podiums, so a reused id means a
    // reused podium.
    EXPECT_EQ(FishTank::NextEggID({}), 0);
    EXPECT_EQ(FishTank::NextEggID(Eggs({0, 2})), 1);
    EXPECT_EQ(FishTank::NextEggID(Eggs({2, 0})), 1);
    EXPECT_EQ(FishTank::NextEggID(Eggs({0, 1, 2})), 3);
    EXPECT_EQ(FishTank::NextEggID(Eggs({1, 2})), 0);
}

TEST_F(FishTankTest, NewEggsTakeThePresetRaritiesTheFirstIsReadyAtOnce) {
    engine::PlayerPrefs::SetString("fishTankSave", "2;"); // three podiums
    Build();
    int called = 0;
    // The callback runs once for each egg really added, so two calls have to bring the counter to
    // 2.
    tank->AddNewEgg([&] { ++called; });
    tank->AddNewEgg([&] { ++called; });
    ASSERT_EQ(tank->GetEggCount(), 2);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(tank->GetEgg(0)->eggRarity, Egg::Rarity::Rare);
    EXPECT_EQ(tank->GetEgg(0)->unlockTime, host->Now());
    EXPECT_EQ(tank->GetEgg(1)->eggRarity, Egg::Rarity::Epic);
    // Only the first egg unlocks at once; the second waits 30 minutes from the host's current
    // time.
    EXPECT_EQ(tank->GetEgg(1)->unlockTime, host->Now().AddMinutes(30));
    EXPECT_EQ(tank->GetEgg(1)->ID, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("EggsUnlocked"), 2);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    game::FishPodium* podium = tank->GetCurrentTankStage()->activePodiums[1].get();
    EXPECT_EQ(podium->eggID, 1);
    // A newly added egg plays the unlock animation, while an egg loaded from the record goes to
    // idle.
    EXPECT_EQ(StateOf(podium, 2), "ANM_EggUnlock");
}

TEST_F(FishTankTest, AFullStageAddsNoEggAndDoesNotCallBack) {
    // Ids 0, 1 and 2 take all three podiums of level 2, so there is no place for a fourth egg.
    engine::PlayerPrefs::SetString("fishTankSave",
                                   "2;" + EggText(0) + ";" + EggText(1) + ";" + EggText(2) + ";");
    Build();
    EXPECT_FALSE(tank->HasEmptyPodium());
    bool called = false;
    tank->AddNewEgg([&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(tank->GetEggCount(), 3);
    // The refusal comes before any bookkeeping: the counter key is not even created.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("EggsUnlocked"));
}

TEST_F(FishTankTest, RemovingAnEggClearsItsPodiumAndSaves) {
    engine::PlayerPrefs::SetString("fishTankSave",
                                   "1;" + EggText(0) + ";" + EggText(1, Egg::Rarity::Rare) + ";");
    Build();
    // The podium is fetched before the removal so that the same one can be checked afterwards.
    game::FishPodium* podium = tank->GetCurrentTankStage()->activePodiums[1].get();
    EXPECT_EQ(StateOf(podium, 1), "ANM_EggIdle");
    // The argument refers to an egg owned by the tank, so it must not be used after this call.
    tank->RemoveEgg(*tank->GetEggByID(1));
    EXPECT_EQ(podium->eggID, -1);
    EXPECT_EQ(StateOf(podium, 1), "ANM_EggOff");
    EXPECT_EQ(TankRecord::Parse(engine::PlayerPrefs::GetString("fishTankSave")).eggs.size(), 1u);
    EXPECT_EQ(tank->GetEggByID(1), nullptr);
    // This lookup goes by position, not by id: one egg is left, so position 1 is past the end and
    // gives null.
    EXPECT_EQ(tank->GetEgg(1), nullptr);
}

// ---- stages and skins ----

TEST_F(FishTankTest, AThreePodiumSkinGrowsWithTheTankLevel) {
    struct Case {
        bool skin;
        int podiums;
        int level;
        std::vector<int> active;
    };
    // Only a skin with exactly three podiums depends on the level: the first podium at levels 0
    // and 1, the other two from level 2 on. A skin with another count, or a stage that is no skin,
    // uses all its podiums.
    const Case cases[] = {
        {true, 3, 0, {0}},          {true, 3, 1, {0}},    {true, 3, 2, {1, 2}},
        {true, 3, 3, {1, 2}},       {true, 2, 3, {0, 1}}, {false, 3, 0, {0, 1, 2}},
        {true, 4, 0, {0, 1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::TankStage::ActivePodiumIndexes(c.skin, c.podiums, c.level), c.active)
            << c.skin << " " << c.podiums << " " << c.level;

    engine::PlayerPrefs::SetString("fishTankSave", "2;");
    engine::PlayerPrefs::SetInt("ActiveFishTankSkin", 0);
    Build();
    game::TankStage* skin = tank->tankSkins[0].get();
    ASSERT_EQ(tank->GetCurrentTankStage(), skin);
    EXPECT_FALSE(skin->podiums[0]->gameObject().activeSelf());
    EXPECT_TRUE(skin->podiums[1]->gameObject().activeInHierarchy());
    EXPECT_TRUE(skin->podiums[2]->gameObject().activeInHierarchy());
    // The count covers the active podiums only, so a skin with three of them reports 2 at this
    // level.
    EXPECT_EQ(skin->GetPodiumCount(), 2);
}

TEST_F(FishTankTest, APreviewedSkinWinsOverTheEquippedOneAndTheLevel) {
    engine::PlayerPrefs::SetInt("ActiveFishTankSkin", 1);
    Build();
    EXPECT_EQ(tank->GetCurrentTankStage(), tank->tankSkins[1].get());
    // The accessor returns a reference to shared state that outlives this tank. It is set back to
    // -1 below, because a preview left on would decide the stage in later tests.
    game::FishTankUI::skinBeingPreviewed() = 0;
    // The stage is worked out at each call, so a changed preview or preference shows without a
    // Toggle.
    EXPECT_EQ(tank->GetCurrentTankStage(), tank->tankSkins[0].get());
    game::FishTankUI::skinBeingPreviewed() = -1;
    engine::PlayerPrefs::SetInt("ActiveFishTankSkin", -1);
    EXPECT_EQ(tank->GetCurrentTankStage(), tank->tankLevels[0].get());
}

TEST_F(FishTankTest, ToggleShowsExactlyOneStageAndHidesTheTank) {
    Build();
    // Counts over levels and skins together, so a level and a skin shown at the same time would
    // give 2.
    auto activeStages = [&] {
        int n = 0;
        for (auto* list : {&tank->tankLevels, &tank->tankSkins})
            for (auto& s : *list)
                n += s->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(activeStages(), 1);
    EXPECT_TRUE(tank->tankLevels[0]->gameObject().activeSelf());
    tank->Toggle(false);
    EXPECT_EQ(activeStages(), 0);
    EXPECT_FALSE(tank->cam->gameObject().activeSelf());
    EXPECT_FALSE(tank->fishContainer->activeSelf());
    tank->Toggle(true);
    EXPECT_EQ(activeStages(), 1);
    EXPECT_TRUE(tank->cam->gameObject().activeSelf());
}

TEST_F(FishTankTest, LevelUpSavesAndShowsTheNextStage) {
    Build();
    tank->LevelUp();
    EXPECT_EQ(tank->tankLevel, 1);
    // No frame runs in between: LevelUp swaps the stages itself.
    EXPECT_TRUE(tank->tankLevels[1]->gameObject().activeSelf());
    EXPECT_FALSE(tank->tankLevels[0]->gameObject().activeSelf());
    EXPECT_EQ(TankRecord::Parse(engine::PlayerPrefs::GetString("fishTankSave")).tankLevel, 1);
    EXPECT_EQ(FoodMax(), 50) << "the capacity follows the level from the next load on";
}

// An egg whose podium the shown stage lacks stays in the tank and reappears on a stage that has it.
TEST_F(FishTankTest, AnEggWithoutAPodiumOnTheShownSkinIsKeptAndShownAgainLater) {
    // Egg 2 needs a third podium, which level 3 has and the equipped skin has not.
    engine::PlayerPrefs::SetString("fishTankSave",
                                   "3;" + EggText(0) + ";" + EggText(2, Egg::Rarity::Epic) + ";");
    engine::PlayerPrefs::SetInt("OwnedFishTankSkin_1", 1);
    engine::PlayerPrefs::SetInt("ActiveFishTankSkin", 1); // two podiums
    Build();
    game::TankStage* skin = tank->tankSkins[1].get();
    EXPECT_EQ(skin->activePodiums[0]->eggID, 0);
    // The egg is not moved to the free second podium; its id keeps it tied to index 2, so this
    // podium stays at -1.
    EXPECT_EQ(skin->activePodiums[1]->eggID, -1);
    EXPECT_EQ(tank->GetEggCount(), 2);
    // The record is written from the tank's egg list and not from the podiums, so the egg that is
    // not shown is saved too.
    tank->SaveTank();
    EXPECT_EQ(TankRecord::Parse(engine::PlayerPrefs::GetString("fishTankSave")).eggs.size(), 2u);

    engine::PlayerPrefs::SetInt("ActiveFishTankSkin", -1);
    // Changing the preference alone does not refill the podiums; Toggle shows the new stage and
    // puts the eggs on it.
    tank->Toggle(true);
    game::FishPodium* third = tank->tankLevels[3]->activePodiums[2].get();
    EXPECT_EQ(third->eggID, 2);
    EXPECT_EQ(StateOf(third, 2), "ANM_EggIdle");
}

// ---- camera ----

TEST_F(FishTankTest, CameraGlidesToTheMarkerOfTheViewpoint) {
    Build();
    ASSERT_EQ(tank->cameraLocators.size(), 9u);
    tank->SetFishtankCamera(game::CameraPositions::Shop);
    const engine::Vec3 target = tank->cameraLocators[4]->transform().position();
    EXPECT_EQ(tank->cameraTargetPos.x, target.x);
    // Taken before the glide, because the marker may have another depth and the camera has to keep
    // its own.
    const float z = tank->cameraTrans->transform().position().z;
    float prev = tank->cameraTrans->transform().position().x;
    for (int i = 0; i < 120; ++i) {
        Frame();
        const float x = tank->cameraTrans->transform().position().x;
        // The glide may slow down but never turn back; the small tolerance is for rounding.
        EXPECT_GE(x, prev - 1e-4f);
        prev = x;
    }
    EXPECT_NEAR(tank->cameraTrans->transform().position().x, target.x, 0.01f);
    EXPECT_NEAR(tank->cameraTrans->transform().position().y, target.y, 0.01f);
    EXPECT_NEAR(tank->cam->orthographicSize, 7, 0.01f);
    EXPECT_EQ(tank->cameraTrans->transform().position().z, z) << "z never changes";
}

TEST_F(FishTankTest, OneGlideStepIsTheSmoothStepOfTheFrameTimesScrollSpeed) {
    Build();
    tank->SetFishtankCamera(game::CameraPositions::Fishtank);
    // Lets the camera settle at the first viewpoint, so that the single step below starts from
    // rest.
    Frames(200);
    tank->SetFishtankCamera(game::CameraPositions::Settings);
    // SetFishtankCamera changes the target only, so this is still the position the step starts
    // from.
    const float x0 = tank->cameraPos.x;
    const float t = 0.01f * 10;
    // Called directly instead of through a frame, so the step length is exactly 0.01.
    tank->GlideCamera(0.01f);
    // With t = 0.1 this is 0.03 - 0.002 = 0.028, so one step covers 2.8 percent of the way from
    // the current position to the target.
    const float u = 3 * t * t - 2 * t * t * t;
    EXPECT_NEAR(tank->cameraPos.x, x0 * (1 - u) + tank->cameraTargetPos.x * u, 1e-3f);
}

// ---- the ad crab ----

class AdCrabTest : public FishTankTest {
protected:
    // The panels are created between Begin and End so that they start together with the tank. The
    // menu's visibility is set after End, since the manager's start would undo an earlier choice.
    void SetUpPanels(bool mainMenuOn) {
        Begin();
        engine::GameObject* screens = sc->CreateGameObject("Screens");
        panels = screens->AddComponent<game::PanelManager>();
        engine::GameObject* menu = sc->CreateGameObject("MainMenu", screens);
        menu->AddComponent<engine::RectTransform>();
        menu->AddComponent<engine::CanvasGroup>();
        menu->AddComponent<engine::Animator>()->controller =
            game::PanelTransitions::Controller(game::PanelTransitions::Style{});
        menu->AddComponent<game::Panel>()->id = game::PanelID::MainMenu;
        End();
        menuObj = menu;
        // The manager hides every panel at its start; the menu is then shown or not.
        menu->SetActive(mainMenuOn);
    }
    game::PanelManager* panels = nullptr;
    engine::GameObject* menuObj = nullptr;
};

TEST_F(AdCrabTest, TheCrabWorksOnlyOnTheMainMenuAndRefusesASecondTouch) {
    SetUpPanels(false);
    // With the menu hidden the touch has to leave no trace: neither an offer nor blocked input,
    // which nothing would release.
    tank->CollectAdCrab();
    EXPECT_FALSE(tank->IsAdCrabBlockingInput());
    EXPECT_TRUE(popups->requests.empty());

    menuObj->SetActive(true);
    tank->CollectAdCrab();
    // Input stays blocked from the touch until the offer is settled, and that block is what turns
    // the second touch away.
    EXPECT_TRUE(tank->IsAdCrabBlockingInput());
    ASSERT_EQ(popups->requests.size(), 1u);
    EXPECT_EQ(popups->requests[0].popupId, game::PopupIDs::AdCrab);
    EXPECT_EQ(popups->requests[0].message, "Watch an ad for 75 coins?");
    EXPECT_EQ(popups->requests[0].confirmButtonText, "Watch Ad") << "not the quit question's";
    tank->CollectAdCrab();
    EXPECT_EQ(popups->requests.size(), 1u) << "a second touch while the offer is open does nothing";

    // Cancelling frees the crab within the call, without waiting for a frame.
    popups->requests[0].cancelCallback();
    EXPECT_FALSE(tank->IsAdCrabBlockingInput());
}

// Without an ad service every video fails, on a later frame; the crab is free again after it.
TEST_F(AdCrabTest, AFailedVideoFreesTheCrabOnALaterFrameAndAPaidOneGivesCoins) {
    SetUpPanels(true);
    tank->CollectAdCrab();
    ASSERT_EQ(popups->requests.size(), 1u);
    popups->requests[0].confirmCallback();
    // Confirming does not free the crab; it stays blocked until the video reports its result.
    EXPECT_TRUE(tank->IsAdCrabBlockingInput());
    // The failure arrives during these frames. It unblocks the crab and pays nothing.
    Frame();
    Frame();
    EXPECT_FALSE(tank->IsAdCrabBlockingInput());
    EXPECT_EQ(Coins(), 0);

    // Moves the clock well past the waiting time set at load, so that the last check can only pass
    // if paying out starts a new one.
    host->AdvanceSeconds(3600);
    // Goes straight to the payout, since no video can succeed here. It adds the 75 coins named in
    // the offer and sets the next time to five minutes from now.
    tank->GiveAdCrabCoins();
    EXPECT_EQ(Coins(), 75);
    EXPECT_EQ(*game::SaveKeys::GetDateTime(game::SaveKeys::AdCrabTime), host->Now().AddMinutes(5));
}

} // namespace
