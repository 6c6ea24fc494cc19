/*
 * Checks how the saved game is brought up at launch, reset and saved. Tests typically seed a
 * store, publish a tuning record, call MetaSystem, and then reopen the file to see which values
 * were committed. Loading compares the stored version with the current one: a mismatch puts coins
 * and the first egg threshold back to first-time values, while a match keeps the stored amounts.
 * The threshold comes from the published egg cost curve, so the record has to be in place before
 * Load or Reset runs.
 */
#include "game/economy/MetaSystem.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "EconomyTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SettingsContainer.h"
#include "game/economy/Inventory.h"

using engine::PlayerPrefs;
using game::Inventory;
using game::MetaSystem;
using C = Inventory::CurrencyTypes;

namespace {

std::string_view Key(C c) {
    return Inventory::Collection<C>::Key(c);
}

// A store file plus a published tuning record whose egg cost curve starts at `firstEgg`.
class MetaSystemTest : public economy_test::StoreFileTest {
protected:
    void Publish(float firstEgg) {
        // Only the value at 0 should matter. The curve climbs by 50 per unit, so sampling it at 1
        // would give 75 instead of 25 and fail the test.
        Publish(engine::Curve::Linear(0, firstEgg, 10, firstEgg + 500));
    }
    void Publish(engine::Curve eggCost) {
        auto settings = std::make_shared<game::GlobalSettings>();
        settings->eggExpCostCurve = std::move(eggCost);
        // The container is built between BeginLoad and EndLoad so that its settings field is
        // filled before the load finishes.
        scene.BeginLoad();
        auto* container =
            scene.CreateGameObject("Settings")->AddComponent<game::SettingsContainer>();
        container->settings = settings;
        scene.EndLoad();
        // A test may publish several times, and the latest record must be the one in force. In
        // this helper a failed assert ends only the helper, not the calling test.
        ASSERT_EQ(game::SettingsContainer::Get(), settings.get());
    }

    // Writes and commits a store as an earlier launch left it.
    void Seed(std::optional<int> version) {
        // An empty version leaves the key out altogether, which is a different case from storing
        // 0.
        if (version) PlayerPrefs::SetInt("SaveVersion", *version);
        PlayerPrefs::SetInt(Key(C::Coins), 500);
        PlayerPrefs::SetInt(Key(C::FishFood), 7);
        PlayerPrefs::SetInt(Key(C::HiScore), 1234);
        // Chosen to differ from the thresholds the tests publish, so a kept value and a reset one
        // cannot be confused.
        PlayerPrefs::SetInt(Key(C::EggEXP_Max), 99);
        PlayerPrefs::SetInt("TotalFishEaten", 42);
        PlayerPrefs::SetString("selectedCharacter", "Guppy");
        ASSERT_TRUE(PlayerPrefs::Save());
    }
};

TEST_F(MetaSystemTest, AFirstLaunchWritesTheVersionAndFirstTimeValuesAndCommits) {
    Publish(37.9f);
    MetaSystem::Load();

    EXPECT_EQ(Inventory::Currencies.Get(C::Coins), 0);
    EXPECT_EQ(Inventory::Currencies.Get(C::EggEXP_Max), 37);
    EXPECT_EQ(Inventory::Currencies.Get(C::FishFood), 0);
    // Load has to commit by itself; no test step saves between it and the reopen.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("SaveVersion"), 20170519);
    EXPECT_EQ(PlayerPrefs::GetInt(Key(C::EggEXP_Max)), 37);
    // Coins is 0 here, the same as the default for a missing key, so presence is checked instead
    // of the value.
    EXPECT_TRUE(PlayerPrefs::HasKey(Key(C::Coins)));
    EXPECT_TRUE(PlayerPrefs::HasKey(Key(C::Invalid)));
    EXPECT_TRUE(PlayerPrefs::HasKey(
        Inventory::Collection<Inventory::FragmentTypes>::Key(Inventory::FragmentTypes::Mask)));
}

// Any stored version but the current one resets coins and the first egg threshold only.
TEST_F(MetaSystemTest, AnOtherVersionResetsCoinsAndTheEggThresholdOnly) {
    // An absent version and a stored 0 are tried separately, because reading with a default of 0
    // would make them look alike. 20170518 is just one below the current version.
    for (std::optional<int> version :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{123},
          std::optional<int>{20170518}, std::optional<int>{-1}}) {
        SCOPED_TRACE(version ? std::to_string(*version) : "absent");
        // Removes what the previous iteration committed, above all its up-to-date version.
        PlayerPrefs::DeleteAll();
        Seed(version);
        Publish(25.0f);
        MetaSystem::Load();

        EXPECT_EQ(Inventory::Currencies.Get(C::Coins), 0);
        EXPECT_EQ(Inventory::Currencies.Get(C::EggEXP_Max), 25);
        EXPECT_EQ(Inventory::Currencies.Get(C::FishFood), 7);
        EXPECT_EQ(Inventory::Currencies.Get(C::HiScore), 1234);

        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("SaveVersion"), 20170519);
        EXPECT_EQ(PlayerPrefs::GetInt(Key(C::Coins)), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(Key(C::EggEXP_Max)), 25);
        EXPECT_EQ(PlayerPrefs::GetInt(Key(C::FishFood)), 7);
        EXPECT_EQ(PlayerPrefs::GetInt(Key(C::HiScore)), 1234);
        EXPECT_EQ(PlayerPrefs::GetInt("TotalFishEaten"), 42);
        EXPECT_EQ(PlayerPrefs::GetString("selectedCharacter"), "Guppy");
    }
}

// Every key a mismatching store held keeps its value and type, except the two first-time values
// and the version itself; the load adds the inventory members the store lacked.
TEST_F(MetaSystemTest, AVersionMismatchLeavesEveryOtherStoredKeyAsItWas) {
    PlayerPrefs::SetInt("SaveVersion", 123);
    PlayerPrefs::SetInt(Key(C::Coins), 500);
    PlayerPrefs::SetInt(Key(C::EggEXP), 40);
    PlayerPrefs::SetInt(Key(C::FishFood_Max), 60);
    PlayerPrefs::SetInt(Inventory::Collection<Inventory::FragmentTypes>::Key(
                            static_cast<Inventory::FragmentTypes>(3)),
                        9);
    PlayerPrefs::SetString("unlockedCharacters", "Guppy;Pike;");
    PlayerPrefs::SetString("fishTankSave", "2;0;");
    PlayerPrefs::SetFloat("someVolume", 0.5f);
    PlayerPrefs::SetInt("RoundsPlayed", 17);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Taken before Load, this copy is the reference for the comparison after the reopen.
    const std::vector<PlayerPrefs::Entry> before = PlayerPrefs::All();

    Publish(30.0f);
    MetaSystem::Load();
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("SaveVersion"), 20170519);
    // The default of -1 shows that the 0 is stored and not merely missing.
    EXPECT_EQ(PlayerPrefs::GetInt(Key(C::Coins), -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Key(C::EggEXP_Max)), 30);
    for (const PlayerPrefs::Entry& e : before) {
        // These are the seeded keys that Load is meant to change. The egg threshold needs no
        // exception because it was never seeded, so it is not in the copy.
        if (e.key == "SaveVersion" || e.key == Key(C::Coins)) continue;
        SCOPED_TRACE(e.key);
        switch (e.type) {
        case PlayerPrefs::Entry::Type::Int:
            // The default is one more than the expected value, so a key that is lost or has
            // changed type cannot pass by accident. The float case does the same.
            EXPECT_EQ(PlayerPrefs::GetInt(e.key, e.i + 1), e.i);
            break;
        case PlayerPrefs::Entry::Type::Float:
            EXPECT_EQ(PlayerPrefs::GetFloat(e.key, e.f + 1), e.f);
            break;
        case PlayerPrefs::Entry::Type::String:
            EXPECT_EQ(PlayerPrefs::GetString(e.key, "?"), e.s);
            break;
        }
    }
    // The version, the 58 inventory members and the four unrelated keys seeded above, 63 in all. A
    // stray or dropped key changes the count.
    EXPECT_EQ(PlayerPrefs::All().size(), 1u + 14u + 2u + 42u + 4u);
}

TEST_F(MetaSystemTest, TheCurrentVersionKeepsEverything) {
    Seed(20170519);
    Publish(25.0f);
    MetaSystem::Load();

    EXPECT_EQ(Inventory::Currencies.Get(C::Coins), 500);
    // The published curve would give 25; the stored 99 stays because the versions match.
    EXPECT_EQ(Inventory::Currencies.Get(C::EggEXP_Max), 99);
    EXPECT_EQ(Inventory::Currencies.Get(C::FishFood), 7);
    // Every member now has an entry, and the load was saved back and committed.
    EXPECT_TRUE(Inventory::Currencies.HasItem(C::PremiumCurrency));
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt(Key(C::Coins)), 500);
    EXPECT_TRUE(PlayerPrefs::HasKey(Key(C::PremiumCurrency)));
}

TEST_F(MetaSystemTest, ResetReturnsTheInventoryToFirstTimeValuesAndKeepsOtherKeys) {
    Seed(20170519);
    Publish(12.0f);
    MetaSystem::Load();
    ASSERT_EQ(Inventory::Currencies.Get(C::Coins), 500);

    // The version is already current here, so Reset must restore the first-time values without a
    // mismatch: coins go from 500 to 0 and the threshold from 99 to 12.
    MetaSystem::Reset();
    EXPECT_EQ(Inventory::Currencies.Get(C::Coins), 0);
    EXPECT_EQ(Inventory::Currencies.Get(C::EggEXP_Max), 12);
    EXPECT_EQ(Inventory::Currencies.Get(C::FishFood), 7);
    // Reset commits its result; otherwise the reopened store would still show 500 coins.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt(Key(C::Coins)), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalFishEaten"), 42);
}

TEST_F(MetaSystemTest, SaveWritesTheInventoryAndCommitsWhateverTheFlag) {
    for (bool force : {false, true}) {
        // The amounts differ between the two rounds, 22 and then 11, so the second cannot pass on
        // what the first one committed.
        Inventory::Currencies.Set(C::Coins, force ? 11 : 22);
        MetaSystem::Save(force);
        EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt(Key(C::Coins)), force ? 11 : 22);
    }
}

TEST_F(MetaSystemTest, SetSaveVersionWritesWithoutCommitting) {
    MetaSystem::SetSaveVersion();
    EXPECT_EQ(PlayerPrefs::GetInt("SaveVersion"), MetaSystem::SaveVersion);
    // The version is lost on reopening, so a caller of SetSaveVersion has to commit the store
    // itself.
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("SaveVersion"));
}

// The first egg threshold is the curve at 0 truncated toward zero, kept defined for any value.
TEST_F(MetaSystemTest, TheFirstEggThresholdIsTheCurveAtZeroTruncated) {
    struct Case {
        float curveAtZero;
        int expected;
    };
    // Truncation turns -2.7 into -2, where flooring would give -3. The last two values lie outside
    // the int range, where a plain float-to-int cast is undefined in C++, so the result is held at
    // the nearest limit.
    const Case cases[] = {
        {0.0f, 0}, {37.9f, 37}, {-2.7f, -2}, {1e12f, INT_MAX}, {-1e12f, INT_MIN},
    };
    for (const Case& c : cases) {
        Publish(engine::Curve::Constant(c.curveAtZero));
        MetaSystem::Reset();
        EXPECT_EQ(Inventory::Currencies.Get(C::EggEXP_Max), c.expected) << c.curveAtZero;
    }
}

TEST_F(MetaSystemTest, WithoutATuningRecordTheThresholdStartsAtZeroWithAWarning) {
    engine::LogCapture log;
    // No record has been published in this test. Load must still finish: it warns, uses 0 and
    // writes the version.
    MetaSystem::Load();
    EXPECT_EQ(Inventory::Currencies.Get(C::EggEXP_Max), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No tuning record"));
    EXPECT_EQ(PlayerPrefs::GetInt("SaveVersion"), 20170519);
}

} // namespace
