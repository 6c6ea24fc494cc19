// The roster file and the character screens' file: a good one reads into its records, and
// a broken one is reported with the file, the place and what was expected.
#include "content/CharacterData.h"

#include <gtest/gtest.h>

#include "engine/storage/Resources.h"
#include "game/characters/CharacterLoaderScriptable.h"

namespace {

// Parses small rosters put together from strings, and edited copies of the shipped character
// screens file, and checks the records or the error that come back. The helpers nest: a level goes
// into Character, characters go into Roster, and each has valid defaults, so a test spells out
// just the part it wants to vary. SmallArt and KnownVoice stand in for the art library and the
// audio catalogue that a roster refers to. If the small art fails to parse, the failure is
// recorded and an empty library is returned, so picture lookups fail afterwards too.
content::ArtLibrary SmallArt() {
    std::string error;
    auto art = content::ParseArt(
        R"({"pictures": {"Fish/1": [{"kind": "ellipse", "size": [1, 0.5], "color": "#FF8000"}],
                         "Fish/2": [{"kind": "ellipse", "size": [1.2, 0.6], "color": "#FF8000"}]}})",
        error);
    EXPECT_TRUE(art) << error;
    return art.value_or(content::ArtLibrary{});
}

// Handed to the parser as its test for audio names. Just these two pass, which lets a case use any
// other name as an unknown voice.
bool KnownVoice(std::string_view name) {
    return name == "Voice_Fish_Spawn" || name == "Voice_Fish_Death";
}

// A valid level that Character falls back on; its picture must be one that SmallArt defines.
const char* kLevel = R"({"picture": "Fish/1", "size": 1, "collider": [0, 0, 1, 0.5]})";

// Values are pasted in unescaped, so a backslash sequence in the name reaches the JSON parser and
// is decoded there. The purchase argument is a whole array, the levels are its contents without
// brackets, and the extra member comes without a comma, which is added here only when there is
// something to separate.
std::string Character(const std::string& name, const std::string& extra = "",
                      const std::string& purchase = "[]", const std::string& levels = "",
                      int adCost = 0) {
    return R"({"name": ")" + name + R"(", "rarity": "Rare", "purchaseCurrencies": )" + purchase +
           R"(, "AdCost": )" + std::to_string(adCost) +
           R"(, "VOSpawn": "Voice_Fish_Spawn", "VODeath": "")" +
           (extra.empty() ? "" : ", " + extra) + R"(, "levels": [)" +
           (levels.empty() ? std::string(kLevel) : levels) + "]}";
}

// Puts a comma before every character except the first, since JSON allows none at the end; an
// empty list gives an empty array.
std::string Roster(std::initializer_list<std::string> chars) {
    std::string s = R"({"characters": [)";
    bool first = true;
    for (const std::string& c : chars) {
        s += (first ? "" : ", ") + c;
        first = false;
    }
    return s + "]}";
}

// The first character uses the defaults and the second sets colours, currencies and a cost, so
// both the plain and the full form are covered.
TEST(CharacterDataTest, ARosterReadsIntoRecordsInOrder) {
    std::string error;
    auto r = content::ParseRoster(
        Roster({Character("Fish"), Character("Paid", R"("deathColours": [["#FF0000", "#00FF00"]])",
                                             R"(["IAP", "ADS"])", "", 3)}),
        SmallArt(), KnownVoice, error);
    ASSERT_TRUE(r) << error;
    ASSERT_EQ(r->characters.size(), 2u);
    EXPECT_EQ(r->characters[0].name, "Fish");
    EXPECT_EQ(r->characters[0].rarity, game::Egg::Rarity::Rare);
    EXPECT_EQ(r->characters[0].purchaseCurrencies, 0);
    // Currencies are combined as bits, so "IAP" and "ADS" together set both, while the first
    // character's empty list gives 0 and makes it free.
    EXPECT_EQ(r->characters[1].purchaseCurrencies, game::IAP | game::ADS);
    EXPECT_EQ(r->characters[1].adCost, 3);
    // The inner array is one entry of two colours, so the count is 1, not 2.
    EXPECT_EQ(r->characters[1].deathColours.size(), 1u);
    EXPECT_EQ(r->characters[0].levels.size(), 1u);
}

// Each text has one fault in an otherwise valid roster, so the message can be tied to a single
// rule.
TEST(CharacterDataTest, ABrokenRosterNamesThePlace) {
    struct Case {
        std::string text, expected;
    };
    // Ten copies of the valid level, one more than the limit of nine, so the count alone is at
    // fault.
    const std::string ten = std::string(kLevel) + ", " + kLevel + ", " + kLevel + ", " + kLevel +
                            ", " + kLevel + ", " + kLevel + ", " + kLevel + ", " + kLevel + ", " +
                            kLevel + ", " + kLevel;
    // Cases about currencies put a free "A" first, otherwise the rule that one character must be
    // free could be what fails. The "ADS" case relies on the default cost of 0. Where a field is
    // swapped, the position is found in a second identical string, and the length must match the
    // old text: 16 for Voice_Fish_Spawn, 6 for "Rare" with its quotes. The name of 65 letters is
    // one byte over the bound.
    const Case cases[] = {
        {R"({"characters": []})", "roster.json: characters: expected 1 to 200 characters, found 0"},
        {Roster({Character("A"), Character("A")}),
         "roster.json: characters[1].name: expected a unique name, \"A\" is used before"},
        {Roster({Character("A", "", R"(["IAP"])")}),
         "roster.json: characters: expected at least one free character"},
        {Roster({Character("A"), Character("B", "", R"(["GEMS"])")}),
         "roster.json: characters[1].purchaseCurrencies[0]: expected \"IAP\", \"ADS\" or "
         "\"CHALLENGE\""},
        {Roster({Character("A"), Character("B", "", R"(["ADS"])")}),
         "roster.json: characters[1].AdCost: expected at least 1"},
        {Roster({Character("A", "", "[]",
                           R"({"picture": "Nope/1", "size": 1, "collider": [0, 0, 1, 1]})")}),
         "roster.json: characters[0].levels[0].picture:"},
        {Roster({Character("A", "", "[]", ten)}),
         "roster.json: characters[0].levels: expected 1 to 9 art levels, found 10"},
        {Roster(
             {Character("A").replace(Character("A").find("Voice_Fish_Spawn"), 16, "Voice_Nobody")}),
         "roster.json: characters[0].VOSpawn: expected an audio item, found \"Voice_Nobody\""},
        {Roster({Character("A").replace(Character("A").find("\"Rare\""), 6, "\"Legendary\"")}),
         "roster.json: characters[0].rarity: expected \"Common\", \"Rare\", \"Epic\" or "
         "\"Spooky\""},
        // Names the stored unlocked-character list could not give back: a separator, a
        // control character (the whole list is then refused) or a list past its size bound.
        {Roster({Character("A"), Character("Gold;Fish")}),
         "roster.json: characters[1].name: expected up to 64 bytes without control characters "
         "or \";\""},
        {Roster({Character("Gold\\nFish")}), "roster.json: characters[0].name: expected up to 64"},
        {Roster({Character("Gold\\u007fFish")}),
         "roster.json: characters[0].name: expected up to 64"},
        {Roster({Character(std::string(65, 'G'))}),
         "roster.json: characters[0].name: expected up to 64"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The text is printed on failure because the cases carry no label of their own.
        EXPECT_FALSE(content::ParseRoster(c.text, SmallArt(), KnownVoice, error)) << c.text;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

// First loads the shipped file through the normal loader, then edits its raw text, one value per
// case.
TEST(CharacterDataTest, TheShippedCharacterScreensFileLoadsAndBrokenOnesNameThePlace) {
    engine::Resources::SetRoot(FINFEAST_TEST_ASSETS);
    std::string error;
    auto shipped = content::LoadCharacterScreens(error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_GE(shipped->feedAmountPerFeed, 1);
    EXPECT_FALSE(shipped->eggPurchases.empty());
    auto text = engine::Resources::LoadText("characters.json").value_or("");
    // The first string must occur in the shipped file exactly, spaces included, so changing one of
    // those values there means changing it here.
    struct Case {
        std::string from, to, expected;
    };
    // Only the first match is replaced, so the third case also depends on the first "Rare" in the
    // file belonging to the second egg purchase, index 1.
    const Case cases[] = {
        {"\"feedAmountPerFeed\": 10", "\"feedAmountPerFeed\": 0",
         "characters.json: feedAmountPerFeed: expected 1 or more"},
        {"\"disabledFeedButtonAlpha\": 0.4", "\"disabledFeedButtonAlpha\": 4",
         "characters.json: disabledFeedButtonAlpha:"},
        {"\"rarity\": \"Rare\"", "\"rarity\": \"Gold\"",
         "characters.json: eggPurchases[1].rarity:"},
    };
    for (const Case& c : cases) {
        std::string edited = text;
        const size_t at = edited.find(c.from);
        // Reports a value that is no longer in the file, instead of letting the replace throw.
        ASSERT_NE(at, std::string::npos) << c.from;
        edited.replace(at, c.from.size(), c.to);
        EXPECT_FALSE(content::ParseCharacterScreens(edited, error));
        // The message isn't cleared between cases, but each case expects a different start, so an
        // old one can't pass.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

} // namespace
