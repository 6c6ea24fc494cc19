#pragma once
// Every countable amount of the game: coins, scores, egg experience, fish food and their caps,
// plus two minor collections. Amounts change only through Add/Subtract/Set, and every change
// raises the collection's AmountChangedEvent (the on-screen counters listen to it). Each member
// is persisted as one integer preference key; the key texts are fixed by existing saves, so
// they are built once into a table and never per call.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Assert.h"
#include "engine/core/Event.h"
#include "game/util/TideUtils.h"

namespace game {

class Inventory {
public:
    enum class CurrencyTypes : int32_t {
        Invalid = -1,
        Coins_Max = 0,
        Coins = 1,
        PremiumCurrency = 2,
        PlayerLevel = 3,
        PlayerXP = 4,
        CurrentScore = 5,
        RoundScore = 6,
        HiScore = 7,
        FishEaten = 8,
        EggEXP = 9,
        EggEXP_Max = 10,
        FishFood = 11,
        FishFood_Max = 12,
    };

    enum class CollectibleTypes : int32_t {
        ReplaceMeWithSomething = 0,
        ReplaceMeWithSomethingElse = 1,
    };

    // Only the bulk save and load touch these; the names appear in their keys alone.
    enum class FragmentTypes : int32_t {
        Pearl,
        Coral,
        Conch,
        Scallop,
        Starfish,
        Urchin,
        Seahorse,
        Kelp,
        Anemone,
        Sponge,
        Barnacle,
        Clam,
        Oyster,
        Nautilus,
        SandDollar,
        Driftwood,
        Amber,
        Jade,
        Sapphire,
        Ruby,
        Emerald,
        Topaz,
        Opal,
        Onyx,
        Quartz,
        Obsidian,
        Anchor,
        Compass,
        Lantern,
        Bottle,
        Doubloon,
        Crown,
        Chalice,
        Trident,
        Helm,
        Bell,
        Key,
        Map,
        Locket,
        Ring,
        Idol,
        Mask,
    };

    template <class E> class Collection;

    static Collection<CurrencyTypes> Currencies;
    static Collection<CollectibleTypes> Collectibles;
    static Collection<FragmentTypes> Fragments;

    // Save/Load every member of the three collections, currencies first (Invalid included),
    // then collectibles, then fragments. Neither commits the store to disk.
    static void Save();
    static void Load();

    // The amounts and their subscribers belong to the scene that changes them: the first
    // change in a scene ties them to its context, and the scene's end forgets them (a new
    // scene loads them from the store again).
    static void UsedInScene();

    // The "<name>_Max" partner of a currency, matched ignoring case (Coins -> Coins_Max);
    // nullopt for a currency without one.
    static std::optional<CurrencyTypes> GetMaxCurrencyType(CurrencyTypes base);

    // Member names letter for letter, as they appear in keys.
    template <class E> static std::string_view NameOf(E item);
    // A member by name, ignoring case (designer data names currencies as text).
    template <class E> static std::optional<E> ParseEnum(std::string_view name);

    Inventory() = delete;

private:
    // The failed-subtraction report shared by every collection: warning, "Failed" popup,
    // "UI_Fail" sound.
    static void ReportSubtractFailure(std::string_view memberName);
};

// Per-enumeration facts: the collection tag of the keys and the member names by value.
template <class E> struct InventoryEnum;

template <> struct InventoryEnum<Inventory::CurrencyTypes> {
    static constexpr std::string_view tag = "Inventory+Collection`1[Inventory+CurrencyTypes]";
    static constexpr int32_t first = -1;
    static constexpr std::array<std::string_view, 14> names = {
        "Invalid",  "Coins_Max",    "Coins",      "PremiumCurrency", "PlayerLevel",
        "PlayerXP", "CurrentScore", "RoundScore", "HiScore",         "FishEaten",
        "EggEXP",   "EggEXP_Max",   "FishFood",   "FishFood_Max",
    };
};

template <> struct InventoryEnum<Inventory::CollectibleTypes> {
    static constexpr std::string_view tag = "Inventory+Collection`1[Inventory+CollectibleTypes]";
    static constexpr int32_t first = 0;
    static constexpr std::array<std::string_view, 2> names = {
        "ReplaceMeWithSomething",
        "ReplaceMeWithSomethingElse",
    };
};

template <> struct InventoryEnum<Inventory::FragmentTypes> {
    static constexpr std::string_view tag = "Inventory+Collection`1[Inventory+FragmentTypes]";
    static constexpr int32_t first = 0;
    static constexpr std::array<std::string_view, 42> names = {
        "Pearl",      "Coral",     "Conch",    "Scallop",  "Starfish", "Urchin",  "Seahorse",
        "Kelp",       "Anemone",   "Sponge",   "Barnacle", "Clam",     "Oyster",  "Nautilus",
        "SandDollar", "Driftwood", "Amber",    "Jade",     "Sapphire", "Ruby",    "Emerald",
        "Topaz",      "Opal",      "Onyx",     "Quartz",   "Obsidian", "Anchor",  "Compass",
        "Lantern",    "Bottle",    "Doubloon", "Crown",    "Chalice",  "Trident", "Helm",
        "Bell",       "Key",       "Map",      "Locket",   "Ring",     "Idol",    "Mask",
    };
};

template <class E> class Inventory::Collection {
    using Traits = InventoryEnum<E>;

public:
    static constexpr std::size_t Count = Traits::names.size();

    // (member, newAmount, oldAmount); subscribers run in subscription order.
    engine::Event<E, int32_t, int32_t> AmountChangedEvent;

    // Creates the entry at 0 when missing. The sum stops at the int32 limits instead of
    // wrapping: a full purse that wrapped to a huge debt would be a lost save.
    void Add(E item, int32_t amount, bool save = false) {
        UsedInScene();
        Entry& e = entries[Index(item)];
        e.present = true;
        int32_t old = e.amount;
        e.amount = SaturatingAdd(old, amount);
        AmountChangedEvent.Raise(item, e.amount, old);
        if (save) Save(item);
    }

    // Succeeds only when the entry exists and holds at least `amount`; otherwise nothing
    // changes, the failure is reported to the player and the result is false.
    bool Subtract(E item, int32_t amount, bool save = false) {
        const Entry& e = entries[Index(item)];
        if (e.present && e.amount >= amount) {
            Entry& m = entries[Index(item)];
            const int32_t old = m.amount;
            m.amount = SaturatingAdd(old, amount, true);
            AmountChangedEvent.Raise(item, m.amount, old);
            if (save) Save(item);
            return true;
        }
        ReportSubtractFailure(NameOf(item));
        return false;
    }

    // Raises the event even when the value does not change (counters refresh on it).
    void Set(E item, int32_t amount, bool save = false) {
        UsedInScene();
        Entry& e = entries[Index(item)];
        int32_t old = e.present ? e.amount : 0;
        e.present = true;
        e.amount = amount;
        AmountChangedEvent.Raise(item, amount, old);
        if (save) Save(item);
    }

    int32_t Get(E item) const {
        const Entry& e = entries[Index(item)];
        return e.present ? e.amount : 0;
    }

    // Whether the member has been added, set or loaded.
    bool HasItem(E item) const { return entries[Index(item)].present; }

    // Set from the store (0 when absent), not saved back; raises the event.
    void Load(E item);
    // Writes Get(item) under the item's key and asks for a commit at the end of the frame.
    void Save(E item) const;

    // The persisted key: "Inventory_" + tag + "_" + member name.
    static std::string_view Key(E item) { return Keys()[Index(item)]; }

    // Forgets every entry and every subscriber (a scene teardown).
    void Reset() {
        entries = {};
        AmountChangedEvent.Clear();
    }

private:
    struct Entry {
        int32_t amount = 0;
        bool present = false;
    };

    static int32_t SaturatingAdd(int32_t a, int32_t b, bool subtract = false) {
        const int64_t sum = subtract ? int64_t{a} - b : int64_t{a} + b;
        if (sum > INT32_MAX) return INT32_MAX;
        if (sum < INT32_MIN) return INT32_MIN;
        return static_cast<int32_t>(sum);
    }

    static std::size_t Index(E item) {
        auto i = static_cast<int64_t>(static_cast<int32_t>(item)) - Traits::first;
        FF_ASSERT(i >= 0 && i < static_cast<int64_t>(Count), "inventory member out of range");
        return static_cast<std::size_t>(i);
    }

    static const std::array<std::string, Count>& Keys() {
        static const std::array<std::string, Count> keys = [] {
            std::array<std::string, Count> k;
            for (std::size_t i = 0; i < Count; ++i) {
                k[i].reserve(10 + Traits::tag.size() + 1 + Traits::names[i].size());
                k[i].append("Inventory_").append(Traits::tag).append("_").append(Traits::names[i]);
            }
            return k;
        }();
        return keys;
    }

    std::array<Entry, Count> entries{};
};

template <class E> std::string_view Inventory::NameOf(E item) {
    using T = InventoryEnum<E>;
    auto i = static_cast<int64_t>(static_cast<int32_t>(item)) - T::first;
    FF_ASSERT(i >= 0 && i < static_cast<int64_t>(T::names.size()), "inventory member out of range");
    return T::names[static_cast<std::size_t>(i)];
}

template <class E> std::optional<E> Inventory::ParseEnum(std::string_view name) {
    using T = InventoryEnum<E>;
    for (std::size_t i = 0; i < T::names.size(); ++i)
        if (TideUtils::EqualsIgnoreCase(T::names[i], name))
            return static_cast<E>(static_cast<int32_t>(i) + T::first);
    return std::nullopt;
}

} // namespace game
