/*
 * Exercises the static inventory collections: their store keys, their amounts, the change event,
 * and the way they load from and save to PlayerPrefs. The fixture subscribes a recorder to the
 * currency event, so tests compare whole sequences of new and old amounts. The collections are
 * shared by the tests in the process, which is why fixtures and scenes have to drop amounts and
 * subscribers between them. The last fixture works on a store file and separates writing a value
 * from committing it.
 */
#include "game/economy/Inventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "EconomyTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ui/PopupMessageBase.h"

using engine::PlayerPrefs;
using game::Inventory;
using C = Inventory::CurrencyTypes;
using Coll = Inventory::CollectibleTypes;
using Frag = Inventory::FragmentTypes;

namespace {

// Stands in for the popup window: records what it is asked to show.
class RecordingPopupWindow : public game::PopupMessageBase {
public:
    std::vector<PopupInfo> shown;
    // Registers this object as the window, so that a popup requested by the inventory ends up in
    // `shown`.
    void Awake() override { SetWindow(this); }
    // Only stores the request, which lets a test read the title, text and callbacks afterwards.
    void PopupOrQueue(PopupInfo info) override { shown.push_back(std::move(info)); }
};

using Change = std::tuple<C, int32_t, int32_t>; // member, new, old

class InventoryTest : public economy_test::SceneTest {
protected:
    std::vector<Change> changes;
    // Handle of the latest subscription made by Record, needed by TearDown to remove it.
    engine::Event<C, int32_t, int32_t>::Handle recording = 0;

    void SetUp() override {
        SceneTest::SetUp();
        Record();
    }
    // The inventory forgets its subscribers only with a scene that changed it; a test that
    // never does would leave this fixture's recorder to be called by the next test.
    void TearDown() override { Inventory::Currencies.AmountChangedEvent.Unsubscribe(recording); }
    // Overwrites the handle without unsubscribing the earlier one. Call it again only once the
    // earlier subscription is gone, or TearDown will remove just the newer of the two.
    void Record() {
        recording = Inventory::Currencies.AmountChangedEvent.Subscribe(
            [this](C c, int32_t now, int32_t old) { changes.emplace_back(c, now, old); });
    }
    RecordingPopupWindow* AddPopupWindow() {
        // The category is registered before the item that names it. Without the item, the check
        // that "UI_Fail" is playing would have no sound to find.
        engine::Audio::RegisterCategory("SFX", 1.0f);
        engine::Audio::RegisterItem({"UI_Fail", "SFX", 1.0f, false, 1.0f});
        return scene.CreateGameObject("Popups")->AddComponent<RecordingPopupWindow>();
    }
};

// The key texts are what earlier saves hold; one wrong character loses the player's coins.
TEST(InventoryKeys, AreTheFixedTextsOfTheStore) {
    // Each key is a fixed prefix, the collection type with its enum in square brackets, and the
    // member name. The plus signs and the backtick follow the .NET spelling of nested and generic
    // type names, but here they are plain text to be matched exactly. The member name is part of
    // the key, so renaming an enum member would orphan its stored amount.
    const std::pair<std::string_view, std::string> cases[] = {
        {Inventory::Collection<C>::Key(C::Coins),
         "Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_Coins"},
        {Inventory::Collection<C>::Key(C::Invalid),
         "Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_Invalid"},
        {Inventory::Collection<C>::Key(C::Coins_Max),
         "Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_Coins_Max"},
        {Inventory::Collection<C>::Key(C::EggEXP_Max),
         "Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_EggEXP_Max"},
        {Inventory::Collection<C>::Key(C::FishFood_Max),
         "Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_FishFood_Max"},
        {Inventory::Collection<C>::Key(C::HiScore),
         "Inventory_Inventory+Collection`1[Inventory+CurrencyTypes]_HiScore"},
        {Inventory::Collection<Coll>::Key(Coll::ReplaceMeWithSomethingElse),
         "Inventory_Inventory+Collection`1[Inventory+CollectibleTypes]_ReplaceMeWithSomethingElse"},
        {Inventory::Collection<Frag>::Key(static_cast<Frag>(0)),
         "Inventory_Inventory+Collection`1[Inventory+FragmentTypes]_" +
             std::string(Inventory::NameOf(static_cast<Frag>(0)))},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(key, expected);
}

TEST(InventoryKeys, EveryMemberHasItsOwnKey) {
    std::vector<std::string> keys;
    // The ranges must match the enums: 14 currencies starting at -1, 2 collectibles and 42
    // fragments, 58 keys together. A new member needs its range widened here to be covered.
    for (int v = -1; v <= 12; ++v)
        keys.emplace_back(Inventory::Collection<C>::Key(static_cast<C>(v)));
    for (int v = 0; v <= 1; ++v)
        keys.emplace_back(Inventory::Collection<Coll>::Key(static_cast<Coll>(v)));
    for (int v = 0; v <= 41; ++v)
        keys.emplace_back(Inventory::Collection<Frag>::Key(static_cast<Frag>(v)));
    // Sorting puts equal keys side by side, so adjacent_find returns the end only if no two keys
    // are the same, even across collections.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
}

// The partner is the member whose name adds "_Max", so Coins leads to Coins_Max. HiScore has no
// such member, and Coins_Max would need a second suffix, so both give an empty result.
TEST(InventoryNames, MaxPartnerIsFoundIgnoringCase) {
    EXPECT_EQ(Inventory::GetMaxCurrencyType(C::Coins), C::Coins_Max);
    EXPECT_EQ(Inventory::GetMaxCurrencyType(C::EggEXP), C::EggEXP_Max);
    EXPECT_EQ(Inventory::GetMaxCurrencyType(C::FishFood), C::FishFood_Max);
    EXPECT_FALSE(Inventory::GetMaxCurrencyType(C::HiScore));
    EXPECT_FALSE(Inventory::GetMaxCurrencyType(C::Coins_Max));
    EXPECT_EQ(Inventory::ParseEnum<C>("fishfood"), C::FishFood);
    // Only case is ignored; a space inside the name still prevents a match.
    EXPECT_FALSE(Inventory::ParseEnum<C>("Fish Food"));
}

TEST_F(InventoryTest, EveryChangeRaisesTheEventWithNewAndOldAmounts) {
    Inventory::Currencies.Add(C::FishFood, 5); // never seen: starts from 0
    // Add has no floor at zero: 5 - 8 leaves -3. Only Subtract refuses to go below what is held.
    Inventory::Currencies.Add(C::FishFood, -8);
    Inventory::Currencies.Set(C::Coins, 10);
    Inventory::Currencies.Set(C::Coins, 10); // unchanged, still raised
    ASSERT_TRUE(Inventory::Currencies.Subtract(C::Coins, 4));

    const std::vector<Change> expected = {
        {C::FishFood, 5, 0}, {C::FishFood, -3, 5}, {C::Coins, 10, 0},
        {C::Coins, 10, 10},  {C::Coins, 6, 10},
    };
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(Inventory::Currencies.Get(C::FishFood), -3);
    EXPECT_EQ(Inventory::Currencies.Get(C::Coins), 6);
    // Reading a member that was never set gives 0. The HasItem check comes after this read, so it
    // also shows that Get creates no entry.
    EXPECT_EQ(Inventory::Currencies.Get(C::HiScore), 0);
    EXPECT_FALSE(Inventory::Currencies.HasItem(C::HiScore));
}

// A full purse stays full instead of wrapping into a debt, in both directions.
TEST_F(InventoryTest, AmountsStopAtTheLimitsInsteadOfWrapping) {
    // The minimum is written as a subtraction because 2147483648 does not fit a 32-bit int
    // literal.
    constexpr int32_t kMax = 2147483647, kMin = -2147483647 - 1;
    struct Case {
        const char* name;
        int32_t held;
        int32_t add;      // Add when subtract is 0
        int32_t subtract; // else Subtract
        int32_t expected;
    };
    // In the second case kMax - 5 plus kMax would wrap in 32 bits, so the result stays at kMax. In
    // the fourth, subtracting -5 from kMax - 1 would reach kMax + 4 and stops at kMax as well.
    const Case cases[] = {
        {"one coin past the top", kMax, 1, 0, kMax},
        {"a big grant past the top", kMax - 5, kMax, 0, kMax},
        {"a negative grant past the bottom", kMin + 1, -10, 0, kMin},
        {"subtracting a negative amount past the top", kMax - 1, 0, -5, kMax},
        {"an ordinary grant", 10, 5, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set runs before the local subscription, so `seen` holds only the change under test.
        Inventory::Currencies.Set(C::Coins, c.held);
        std::vector<std::pair<int32_t, int32_t>> seen;
        auto sub = Inventory::Currencies.AmountChangedEvent.Subscribe(
            [&](C, int32_t now, int32_t old) { seen.emplace_back(now, old); });
        if (c.subtract)
            EXPECT_TRUE(Inventory::Currencies.Subtract(C::Coins, c.subtract));
        else
            Inventory::Currencies.Add(C::Coins, c.add);
        // The subscriber refers to `seen`, which dies with this iteration. Left subscribed, it
        // would be called with a dangling reference when the next case calls Set.
        Inventory::Currencies.AmountChangedEvent.Unsubscribe(sub);
        EXPECT_EQ(Inventory::Currencies.Get(C::Coins), c.expected);
        // Exactly one event is raised, and it carries the limited amount rather than the raw sum.
        EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{c.expected, c.held}}));
    }
}

// A failed subtraction changes nothing, saves nothing and tells the player.
TEST_F(InventoryTest, FailedSubtractionReturnsFalseWarnsShowsTheFailedPopupAndPlaysUIFail) {
    struct Case {
        C member;
        // False means the member gets no entry before the call. `held` must then be 0, since that
        // is what Get returns for a missing entry.
        bool loaded;
        int32_t held;
        int32_t amount;
        // The member name in lower case, as the popup message spells it.
        const char* word;
    };
    // The second case asks for 0 and still fails, because a missing entry is refused whatever the
    // amount. The others ask for exactly one more than is held, such as 100 out of 99.
    const Case cases[] = {
        {C::Coins, true, 99, 100, "coins"},
        {C::Coins, false, 0, 0, "coins"}, // before any load there is no entry at all
        {C::FishFood, true, 0, 1, "fishfood"},
        {C::EggEXP_Max, true, 3, 4, "eggexp_max"},
    };
    RecordingPopupWindow* window = AddPopupWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Inventory::NameOf(c.member)));
        // Amounts, store, sound and recorded popups are all put back before each case. Otherwise a
        // popup or a playing sound from the previous case could satisfy the checks below.
        Inventory::Currencies.Reset();
        PlayerPrefs::DeleteAll();
        engine::Audio::Stop("UI_Fail");
        window->shown.clear();
        // Set is called without the save flag, so the store stays empty and a key found later
        // could only come from the failed Subtract.
        if (c.loaded) Inventory::Currencies.Set(c.member, c.held);
        Record();
        changes.clear();

        engine::LogCapture log;
        // The last argument asks for a save, which makes the missing key below meaningful: failure
        // skips the write even when one was requested.
        EXPECT_FALSE(Inventory::Currencies.Subtract(c.member, c.amount, true));

        EXPECT_EQ(Inventory::Currencies.Get(c.member), c.held);
        // The failed call must not create an entry either, so HasItem still equals `loaded`.
        EXPECT_EQ(Inventory::Currencies.HasItem(c.member), c.loaded);
        EXPECT_FALSE(PlayerPrefs::HasKey(Inventory::Collection<C>::Key(c.member)));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "Inventory item " + std::string(Inventory::NameOf(c.member)) +
                                     " is going into negative"));
        // This has to stop the test on failure, because the next line reads the first element.
        ASSERT_EQ(window->shown.size(), 1u);
        const auto& info = window->shown[0];
        EXPECT_EQ(info.title, "Failed");
        EXPECT_EQ(info.imageSprite, "");
        EXPECT_EQ(info.message, std::string("You don't have enough ") + c.word + " to do that!");
        EXPECT_EQ(info.confirmButtonText, "Okay!");
        EXPECT_EQ(info.popupId, game::PopupIDs::SingleOption);
        EXPECT_FALSE(info.confirmCallback);
        EXPECT_FALSE(info.cancelCallback);
        EXPECT_TRUE(engine::Audio::IsPlaying("UI_Fail"));
    }
}

TEST_F(InventoryTest, SubtractOfEverythingHeldSucceedsAndSubtractOfZeroNeedsAnEntry) {
    Inventory::Currencies.Set(C::FishFood, 7);
    // The limit is inclusive: taking 7 out of 7 succeeds and leaves 0.
    EXPECT_TRUE(Inventory::Currencies.Subtract(C::FishFood, 7));
    EXPECT_EQ(Inventory::Currencies.Get(C::FishFood), 0);

    // Coins had no entry until now; Load gives it one with amount 0. That entry is what lets the
    // subtraction of 0 succeed and raise an event with 0 as both new and old amount.
    Inventory::Load(); // every member now has an entry
    changes.clear();
    EXPECT_TRUE(Inventory::Currencies.Subtract(C::Coins, 0));
    EXPECT_EQ(changes, (std::vector<Change>{{C::Coins, 0, 0}}));
}

// No popup window is created here, so the return value and the warning must not depend on one
// being present.
TEST_F(InventoryTest, WithoutAPopupWindowAFailedSubtractionStillFailsSafely) {
    engine::LogCapture log;
    EXPECT_FALSE(Inventory::Currencies.Subtract(C::Coins, 1));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Inventory item Coins is going into negative"));
}

// The event runs before the save, so a subscriber still sees the old stored value.
TEST_F(InventoryTest, SaveOnChangeWritesTheKeyAfterTheEvent) {
    const std::string key(Inventory::Collection<C>::Key(C::Coins));
    std::vector<int> storedDuringEvent;
    // The default of -1 marks a key that is not stored yet, which tells it apart from a stored 0.
    Inventory::Currencies.AmountChangedEvent.Subscribe(
        [&](C, int32_t, int32_t) { storedDuringEvent.push_back(PlayerPrefs::GetInt(key, -1)); });

    Inventory::Currencies.Add(C::Coins, 50, true);
    Inventory::Currencies.Set(C::Coins, 70, true);
    Inventory::Currencies.Add(C::Coins, 5); // not saved
    // The first event finds no key, the second finds the 50 from the Add, and the third finds 70.
    // The last Add raises the amount to 75 but asks for no save, so the store remains at 70.
    EXPECT_EQ(storedDuringEvent, (std::vector<int>{-1, 50, 70}));
    EXPECT_EQ(PlayerPrefs::GetInt(key), 70);
}

TEST_F(InventoryTest, LoadSetsEveryMemberFromTheStoreAndRaisesOneEventEach) {
    PlayerPrefs::SetInt(Inventory::Collection<C>::Key(C::Coins), 12);
    PlayerPrefs::SetInt(Inventory::Collection<C>::Key(C::Invalid), -4);
    PlayerPrefs::SetString(Inventory::Collection<C>::Key(C::HiScore), "900"); // wrong type
    // This amount exists only in memory. Load replaces it with 0 rather than keeping it, because
    // the store has no FishFood key.
    Inventory::Currencies.Set(C::FishFood, 3);
    changes.clear();

    Inventory::Load();

    // The 14 events are the currencies from -1 to 12 in enum order. The recorder listens to that
    // collection alone, so loading collectibles and fragments adds nothing here.
    ASSERT_EQ(changes.size(), 14u);
    EXPECT_EQ(changes.front(), (Change{C::Invalid, -4, 0}));
    EXPECT_EQ(changes.back(), (Change{C::FishFood_Max, 0, 0}));
    EXPECT_EQ(Inventory::Currencies.Get(C::Coins), 12);
    EXPECT_EQ(Inventory::Currencies.Get(C::HiScore), 0);
    EXPECT_EQ(Inventory::Currencies.Get(C::FishFood), 0); // the store had none
    for (int v = -1; v <= 12; ++v)
        EXPECT_TRUE(Inventory::Currencies.HasItem(static_cast<C>(v)));
    EXPECT_TRUE(Inventory::Fragments.HasItem(static_cast<Frag>(41)));
}

TEST_F(InventoryTest, SaveWritesEveryMemberOfTheThreeCollectionsInvalidIncluded) {
    Inventory::Currencies.Set(C::Coins, 8);
    Inventory::Fragments.Set(static_cast<Frag>(41), 2);
    Inventory::Save();

    const auto all = PlayerPrefs::All();
    // Only two amounts were set, yet 58 keys are written: members without an entry are saved as 0.
    EXPECT_EQ(all.size(), 14u + 2u + 42u);
    for (const auto& e : all)
        EXPECT_EQ(e.type, PlayerPrefs::Entry::Type::Int) << e.key;
    // Reading with a default of -1 proves that the 0 was really written.
    EXPECT_EQ(PlayerPrefs::GetInt(Inventory::Collection<C>::Key(C::Invalid), -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Inventory::Collection<C>::Key(C::Coins)), 8);
    EXPECT_EQ(PlayerPrefs::GetInt(Inventory::Collection<Frag>::Key(static_cast<Frag>(41))), 2);
    EXPECT_EQ(
        PlayerPrefs::GetInt(Inventory::Collection<Coll>::Key(Coll::ReplaceMeWithSomething), -1), 0);
}

TEST(InventoryReset, ASceneTeardownForgetsAmountsAndSubscribers) {
    int calls = 0;
    {
        engine::Scene scene;
        Inventory::Currencies.AmountChangedEvent.Subscribe([&](C, int32_t, int32_t) { ++calls; });
        // The change matters as well as the subscription, since the inventory is only cleared
        // along with a scene in which it was changed.
        Inventory::Currencies.Set(C::Coins, 5);
    }
    engine::Scene scene;
    EXPECT_FALSE(Inventory::Currencies.HasItem(C::Coins));
    // Raises the event once more in the second scene. `calls` would become 2 if the first
    // subscriber had survived.
    Inventory::Currencies.Set(C::Coins, 1);
    EXPECT_EQ(calls, 1); // only the raise inside the first scene
}

// Saved at once means written, not committed: a reopened store has only committed values.
class InventoryStoreTest : public economy_test::StoreFileTest {};

TEST_F(InventoryStoreTest, AddWithSaveReachesTheFileOnlyAtTheNextCommit) {
    const std::string key(Inventory::Collection<C>::Key(C::Coins));
    Inventory::Currencies.Add(C::Coins, 50, true);
    EXPECT_EQ(PlayerPrefs::GetInt(key), 50);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    // Reopening discards what was written but not committed. The inventory itself is untouched and
    // still holds 50 in memory.
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey(key));

    // Adds to the 50 still held in memory, so the value committed next is 100 although the
    // reopened store had no key.
    Inventory::Currencies.Add(C::Coins, 50, true);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt(key), 100);
}

} // namespace
