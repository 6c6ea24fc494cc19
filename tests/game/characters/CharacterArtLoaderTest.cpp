/*
 * Builds small rosters and checks which characters start unlocked, which wait in the pools that
 * eggs draw from, and which one is selected. Stored preferences have to be written before Build,
 * because building the roster reads the unlocked list and the selection and writes corrected
 * values back. Draws then take names out of the pools, so their results depend on the pools'
 * contents and on the order in which they were made.
 */
#include "game/characters/CharacterArtLoader.h"

#include <gtest/gtest.h>

#include "CharactersTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/characters/CharacterNames.h"
#include "game/economy/SaveKeys.h"

namespace {

using characters_test::CharactersTest;
using characters_test::Def;
using game::ADS;
using game::CharacterSelect;
using game::IAP;
using R = game::Egg::Rarity;

TEST_F(CharactersTest, FreeCharactersAreUnlockedAndTheFirstIsSelected) {
    Build({{"A"}, {"B"}, {"C"}}, false, false);
    EXPECT_EQ(engine::PlayerPrefs::GetString(game::SaveKeys::SelectedCharacter), "A");
    EXPECT_EQ(CharacterSelect::UnlockedNames(), (std::vector<std::string>{"A", "B", "C"}));
    // The stored form ends each name with a semicolon, the last one included.
    EXPECT_EQ(engine::PlayerPrefs::GetString(game::SaveKeys::UnlockedCharacters), "A;B;C;");
    // With the whole roster free, no rarity may report a character left to draw.
    for (R r : {R::Common, R::Rare, R::Epic, R::Spooky})
        EXPECT_FALSE(roster->GetRarityHasRemainingCharacter(r));
}

TEST_F(CharactersTest, PoolsHoldLockedEggCharactersByRarityInRosterOrder) {
    // Opened before Build, since the skipped dragon is logged while the roster is being built.
    engine::LogCapture log;
    Build({{"Free"},
           {"E1", R::Epic, IAP},
           {"Video", R::Epic, ADS, 3},
           {"Dragon", R::Epic, IAP},
           {"R1", R::Rare, IAP},
           {"E2", R::Epic, IAP},
           {"C1", R::Common, 4 /* CHALLENGE */}},
          false, false);
    // The free, the video and the dragon entries are missing although the last two are locked
    // epics; the remaining names keep their roster order.
    EXPECT_EQ(PoolNames(R::Epic), (std::vector<std::string>{"E1", "E2"}));
    EXPECT_EQ(PoolNames(R::Rare), (std::vector<std::string>{"R1"}));
    EXPECT_EQ(PoolNames(R::Common), (std::vector<std::string>{"C1"}));
    // A rarity that no character has gets no pool at all, which differs from a pool that exists
    // but is empty.
    EXPECT_EQ(roster->Pool(R::Spooky), nullptr);
    EXPECT_TRUE(log.Contains("Skipping dragon"));
    // The pools were made in the order their rarities first came up, the free character's
    // included (it is still locked when its pool is made).
    ASSERT_EQ(roster->lockedCharacters.size(), 3u);
    // Common comes first although C1 is the last entry, because the free character at the front
    // already made that pool.
    EXPECT_EQ(roster->lockedCharacters[0].first, R::Common);
    EXPECT_EQ(roster->lockedCharacters[1].first, R::Epic);
    EXPECT_EQ(roster->lockedCharacters[2].first, R::Rare);
}

TEST_F(CharactersTest, UnlockedCharactersStayOutOfThePools) {
    // Stored before Build so that R1 counts as unlocked from the start and is left out of the rare
    // pool.
    engine::PlayerPrefs::SetString(game::SaveKeys::UnlockedCharacters, "R1;Gone;");
    engine::LogCapture log;
    Build({{"Free"}, {"R1", R::Rare, IAP}, {"R2", R::Rare, IAP}}, false, false);
    EXPECT_EQ(PoolNames(R::Rare), (std::vector<std::string>{"R2"}));
    EXPECT_EQ(roster->GetArtObj("R1")->lockState, game::CharacterLockState::Unlocked);
    // A name no longer in the roster stays in the list and matches nothing.
    EXPECT_EQ(CharacterSelect::UnlockedNames(), (std::vector<std::string>{"R1", "Gone", "Free"}));
    // Only R1 and Free have a roster entry behind them, so the stored name Gone is dropped from
    // this list although it stays among the names.
    EXPECT_EQ(CharacterSelect::GetUnlockedCharacters().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Gone\" is not in the roster"));
}

TEST_F(CharactersTest, LookupsByIndexNameAndNames) {
    Build({{"A"}, {"B", R::Rare, IAP}, {"C", R::Epic, IAP}}, false, false);
    EXPECT_EQ(roster->Count(), 3);
    EXPECT_EQ(roster->GetArtObj(1)->name, "B");
    // Valid indices are 0 to 2; an index equal to the count gives null.
    EXPECT_EQ(roster->GetArtObj(3), nullptr);
    EXPECT_EQ(roster->GetArtObj("c"), nullptr); // case-sensitive
    // Unknown names are left out without a placeholder, so the result can be shorter than the
    // request and its positions do not match the request.
    auto defs = roster->GetArtObj(std::vector<std::string>{"C", "Nope", "A"});
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0]->name, "A"); // roster order
    EXPECT_EQ(defs[1]->name, "C");
    EXPECT_EQ(roster->GetSelectedCharacter()->name, "A");
}

TEST_F(CharactersTest, AStoredSelectionOfNoCharacterFallsBackToTheFirstFreeOne) {
    engine::PlayerPrefs::SetString(game::SaveKeys::SelectedCharacter, "Deleted");
    engine::LogCapture log;
    // Paid comes first in the roster but is locked, so the fallback has to pass over it to Free1.
    // The replacement is also written back to the preferences.
    Build({{"Paid", R::Rare, IAP}, {"Free1"}, {"Free2"}}, false, false);
    EXPECT_EQ(engine::PlayerPrefs::GetString(game::SaveKeys::SelectedCharacter), "Free1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Deleted\""));
    EXPECT_EQ(roster->GetSelectedCharacter()->name, "Free1");
}

// The draw: the asked pool when it has names, else the largest pool (earliest on ties).
TEST_F(CharactersTest, RandomCharacterToUnlockFallsBackToTheLargestEarliestPool) {
    // In the second case the free character makes a common pool that ends up empty, so a common
    // request falls through to the two rare names. In the tie both pools hold two names, and rare
    // wins because R1 made its pool before C1 made the common one.
    struct Case {
        const char* what;
        std::vector<Def> roster;
        R asked;
        std::vector<std::string> allowed; // empty: none expected
        // The rarity of the pool that was really drawn from, which differs from the asked one
        // after a fallback.
        R real;
    };
    // The free character comes last so that it makes no pool ahead of the others.
    const std::vector<Case> cases = {
        {"own pool",
         {{"C1", R::Common, IAP}, {"R1", R::Rare, IAP}, {"F"}},
         R::Common,
         {"C1"},
         R::Common},
        {"asked pool emptied by the free character, another larger",
         {{"R1", R::Rare, IAP}, {"R2", R::Rare, IAP}, {"F"}},
         R::Common,
         {"R1", "R2"},
         R::Rare},
        {"no pool of the asked rarity",
         {{"Cx", R::Common, IAP}, {"R1", R::Rare, IAP}, {"R2", R::Rare, IAP}, {"F"}},
         R::Spooky,
         {"R1", "R2"},
         R::Rare},
        {"a tie goes to the earliest pool",
         {{"R1", R::Rare, IAP},
          {"C1", R::Common, IAP},
          {"R2", R::Rare, IAP},
          {"C2", R::Common, IAP},
          {"F"}},
         R::Epic,
         {"R1", "R2"},
         R::Rare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Build(c.roster, false, false);
        // A value that is no real rarity, so the final comparison shows that the draw wrote its
        // result.
        R real = R::Count;
        std::optional<std::string> got = roster->GetRandomCharacterToUnlock(c.asked, real);
        if (c.allowed.empty()) {
            EXPECT_FALSE(got);
        } else {
            ASSERT_TRUE(got);
            // The draw is random, so any of the permitted names is accepted.
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), *got), c.allowed.end()) << *got;
            // Drawn names leave their pool even when the caller does not unlock them.
            const std::vector<std::string>* pool = roster->Pool(real);
            // The pool must still exist after its last name is drawn, as happens with C1 in the
            // first case.
            ASSERT_TRUE(pool);
            EXPECT_EQ(std::find(pool->begin(), pool->end(), *got), pool->end());
        }
        EXPECT_EQ(real, c.real);
    }
}

TEST_F(CharactersTest, EveryPoolEmptyGivesNoneAndTheFirstPoolsRarity) {
    Build({{"R1", R::Rare, IAP}, {"C1", R::Common, IAP}, {"F"}}, false, false);
    R real = R::Count;
    // Each pool holds one name, so these two draws empty both. They must succeed, or the request
    // below would not meet empty pools.
    ASSERT_TRUE(roster->GetRandomCharacterToUnlock(R::Rare, real));
    ASSERT_TRUE(roster->GetRandomCharacterToUnlock(R::Common, real));
    EXPECT_FALSE(roster->GetRandomCharacterToUnlock(R::Spooky, real));
    // With both pools at size 0 the tie rule still applies, and the rare pool was made first. The
    // rarity is therefore written even though no name is returned.
    EXPECT_EQ(real, R::Rare);
}

TEST_F(CharactersTest, RosterAnswersTheRoundsQuestions) {
    Build({{"A"}, {"B", R::Rare, IAP}}, false, false);
    game::ICharacterRoster* r = game::ICharacterRoster::instance();
    ASSERT_EQ(r, roster);
    EXPECT_EQ(r->FirstCharacterName(), "A");
    EXPECT_TRUE(r->RarityHasRemainingCharacter(static_cast<int>(R::Rare)));
    // 7 matches no pool, and the plain integer is answered with false rather than treated as an
    // error.
    EXPECT_FALSE(r->RarityHasRemainingCharacter(7));
    EXPECT_EQ(r->CharacterModel("Nobody", 0), nullptr);
}

TEST(CharacterNamesTest, DisplayNamesComeFromTheTableOrTheNameItself) {
    EXPECT_EQ(game::CharacterDisplayName("GoldFish"), "金鱼");
    // The comparison is exact, so the leading space belongs to the expected name.
    EXPECT_EQ(game::CharacterDisplayName("Snoozie"), " snoozie鱼");
    EXPECT_EQ(game::CharacterDisplayName("Lion Fish"), "狮子鱼");
    // Comes back unchanged, as a name without a table entry does.
    EXPECT_EQ(game::CharacterDisplayName("Finn"), "Finn");
}

} // namespace
