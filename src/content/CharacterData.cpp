/*
 * Reads the roster and the settings of the character screens from JSON and checks them. The parse
 * functions gather problems in a JsonReader and mostly read on past a bad value, then return
 * either complete data or nothing with the first error. The load functions fetch the text and hand
 * it to them; the roster also has a fallback built from the player's data. Small helpers turn
 * names into bits, rarities and checked voice items.
 */
#include "content/CharacterData.h"

#include <algorithm>
#include <set>

#include "content/DataReaders.h"
#include "engine/storage/Resources.h"

namespace content {

using engine::Json;
using engine::JsonReader;

namespace {

// The position sets the bit: IAP is 1, ADS is 2 and CHALLENGE is 4. ParseRoster tests ADS as the
// number 2, so reordering this list would break that check.
constexpr std::string_view kPurchaseNames[] = {"IAP", "ADS", "CHALLENGE"};

// Combines the listed ways to unlock into one number: ["ADS", "CHALLENGE"] gives 2 | 4 = 6. An
// empty array gives 0, which means a free character.
int ReadPurchaseCurrencies(JsonReader& r, const Json& c, const std::string& p) {
    const std::string at = JsonReader::Member(p, "purchaseCurrencies");
    Json list = r.RequireArray(c, "purchaseCurrencies", p);
    int bits = 0;
    for (size_t i = 0; i < list.Size(); ++i) {
        const std::string ip = JsonReader::Index(at, i);
        const std::string name = r.ExpectString(list.At(i), ip);
        int bit = 0;
        for (size_t k = 0; k < std::size(kPurchaseNames); ++k)
            if (kPurchaseNames[k] == name) bit = 1 << k;
        // An unknown name leaves bit at 0 and adds nothing to the result. A repeat is caught
        // because its bit is already set: a second "ADS" finds 2 & 2.
        if (bit == 0)
            r.Error(ip, "expected \"IAP\", \"ADS\" or \"CHALLENGE\"");
        else if (bits & bit)
            r.Error(ip, "\"" + name + "\" is listed twice");
        bits |= bit;
    }
    return bits;
}

// The member is required, but an empty text is accepted as no voice. When hasAudioItem holds no
// function, names are taken without a lookup.
std::string ReadVoice(JsonReader& r, const Json& c, std::string_view key, const std::string& p,
                      const std::function<bool(std::string_view)>& hasAudioItem) {
    std::string v = r.RequireString(c, key, p);
    if (!v.empty() && hasAudioItem && !hasAudioItem(v))
        r.Error(JsonReader::Member(p, key), "expected an audio item, found \"" + v + "\"");
    return v;
}

game::Egg::Rarity ReadRarity(JsonReader& r, const Json& v, const std::string& p) {
    const std::string name = r.ExpectString(v, p);
    if (auto rarity = game::RarityFromName(name)) return *rarity;
    // A value that isn't a string is left to ExpectString, so it doesn't get a second message
    // here; an empty string does reach this error.
    if (!name.empty() || v.IsString())
        r.Error(p, "expected \"Common\", \"Rare\", \"Epic\" or \"Spooky\"");
    // A stand-by value that lets reading go on; the recorded error still refuses the file.
    return game::Egg::Rarity::Common;
}

// The unlocked-character list is stored as "name;name;..." and refused whole when it holds a
// control character, so a name with either would lose what the player unlocked.
bool IsStorableName(std::string_view name) {
    // The length counts bytes, not characters, so accented letters use up more of it. The cast
    // matters where char is signed: bytes of 0x80 and up, as in UTF-8 text, would be negative and
    // count as control characters.
    return name.size() <= static_cast<size_t>(kMaxCharacterNameLength) &&
           std::none_of(name.begin(), name.end(), [](char ch) {
               return ch == ';' || static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
           });
}

} // namespace

std::optional<RosterData> ParseRoster(std::string_view text, const ArtLibrary& art,
                                      const std::function<bool(std::string_view)>& hasAudioItem,
                                      std::string& error, const std::string& fileName) {
    JsonReader r(fileName);
    Json root = ParseDesignerJson(r, text);
    RosterData out;
    if (r.Ok() && r.ExpectObject(root, "")) {
        Json list = r.RequireArray(root, "characters", "");
        // Tested only for a real array, since RequireArray deals with a missing or mistyped
        // member.
        if (list.IsArray() && (list.Size() == 0 || list.Size() > kMaxRosterSize))
            r.Error("characters", "expected 1 to " + std::to_string(kMaxRosterSize) +
                                      " characters, found " + std::to_string(list.Size()));
        // Names are compared byte for byte, so "Rex" and "rex" count as different.
        std::set<std::string> names;
        bool anyFree = false;
        // Stops at the limit even though a longer list is already an error, which bounds the work
        // on a huge file.
        for (size_t i = 0; i < list.Size() && i < static_cast<size_t>(kMaxRosterSize); ++i) {
            const std::string p = JsonReader::Index("characters", i);
            Json c = list.At(i);
            if (!r.ExpectObject(c, p)) continue;
            CharacterRecord rec;
            rec.name = r.RequireString(c, "name", p);
            // At most one name error per character. The type test tells an empty name from a
            // missing one, and a name joins the set only after passing the checks before it.
            if (c.Get("name").IsString() && rec.name.empty())
                r.Error(JsonReader::Member(p, "name"), "expected a non-empty name");
            else if (!IsStorableName(rec.name))
                r.Error(JsonReader::Member(p, "name"),
                        "expected up to " + std::to_string(kMaxCharacterNameLength) +
                            " bytes without control characters or \";\"");
            else if (!rec.name.empty() && !names.insert(rec.name).second)
                r.Error(JsonReader::Member(p, "name"),
                        "expected a unique name, \"" + rec.name + "\" is used before");
            if (c.Has("rarity"))
                rec.rarity = ReadRarity(r, c.Get("rarity"), JsonReader::Member(p, "rarity"));
            else
                r.RequireString(c, "rarity", p); // records the missing member
            rec.purchaseCurrencies = ReadPurchaseCurrencies(r, c, p);
            rec.adCost = r.RequireInt(c, "AdCost", p);
            if (rec.adCost < 0) r.Error(JsonReader::Member(p, "AdCost"), "expected 0 or more");
            // 2 is the ADS bit. ["IAP", "ADS"] gives 3 and so needs an AdCost of at least 1, while
            // ["IAP"] alone gives 1 and may cost 0.
            if ((rec.purchaseCurrencies & 2) && rec.adCost < 1)
                r.Error(JsonReader::Member(p, "AdCost"),
                        "expected at least 1 for a character unlocked by videos (\"ADS\")");
            rec.voSpawn = ReadVoice(r, c, "VOSpawn", p, hasAudioItem);
            rec.voDeath = ReadVoice(r, c, "VODeath", p, hasAudioItem);
            rec.deathColours = ReadDeathColours(r, c, p);
            const std::string lp = JsonReader::Member(p, "levels");
            Json levels = r.RequireArray(c, "levels", p);
            if (levels.IsArray() && (levels.Size() == 0 || levels.Size() > kMaxArtLevels))
                r.Error(lp, "expected 1 to " + std::to_string(kMaxArtLevels) +
                                " art levels, found " + std::to_string(levels.Size()));
            // Reads no more than kMaxArtLevels, in file order; the position in rec.levels is the
            // level's index from here on.
            for (size_t k = 0; k < levels.Size() && k < static_cast<size_t>(kMaxArtLevels); ++k)
                rec.levels.push_back(ReadArtLevel(r, art, levels.At(k), JsonReader::Index(lp, k)));
            anyFree = anyFree || rec.purchaseCurrencies == 0;
            out.characters.push_back(std::move(rec));
        }
        // Judged only when nothing else failed: a misread purchase list can leave 0 and look free,
        // and a skipped entry may have been the free one.
        if (r.Ok() && !anyFree)
            r.Error("characters", "expected at least one free character (no purchaseCurrencies)");
    }
    // All or nothing: a single error drops the characters already read. On success error is left
    // untouched.
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    return out;
}

// A missing roster.json isn't a failure and gives a roster of one, the player's own character. A
// file that exists but can't be loaded or parsed does fail, rather than falling back to that
// character.
std::optional<RosterData> LoadRoster(const ArtLibrary& art, const PlayerData& player,
                                     const std::function<bool(std::string_view)>& hasAudioItem,
                                     std::string& error) {
    if (!engine::Resources::Exists("roster.json")) {
        RosterData out;
        out.trailTime = player.trailTime;
        out.trailMinVertexDistance = player.trailMinVertexDistance;
        // Fields not set here keep the record's defaults.
        CharacterRecord rec;
        rec.name = player.characterName;
        rec.deathColours = player.deathColours;
        rec.levels = player.levels;
        out.characters.push_back(std::move(rec));
        return out;
    }
    auto text = LoadDesignerText("roster.json", error);
    if (!text) return std::nullopt;
    auto out = ParseRoster(*text, art, hasAudioItem, error);
    if (out) {
        // The trail settings come from the player's data on both routes. ParseRoster doesn't set
        // them, so a direct caller has to.
        out->trailTime = player.trailTime;
        out->trailMinVertexDistance = player.trailMinVertexDistance;
    }
    return out;
}

std::optional<CharacterScreensData> ParseCharacterScreens(std::string_view text, std::string& error,
                                                          const std::string& fileName) {
    JsonReader r(fileName);
    Json root = ParseDesignerJson(r, text);
    CharacterScreensData out;
    if (r.Ok() && r.ExpectObject(root, "")) {
        out.feedAmountPerFeed = r.RequireInt(root, "feedAmountPerFeed", "");
        if (out.feedAmountPerFeed < 1) r.Error("feedAmountPerFeed", "expected 1 or more");
        out.disabledFeedButtonAlpha = r.RequireFloat(root, "disabledFeedButtonAlpha", "");
        if (out.disabledFeedButtonAlpha < 0 || out.disabledFeedButtonAlpha > 1)
            r.Error("disabledFeedButtonAlpha", "expected a value from 0 to 1");
        out.charScale = RequirePositive(r, root, "charScale", "");
        out.unlockCharScale = RequirePositive(r, root, "unlockCharScale", "");
        out.levelUpCharScale = RequirePositive(r, root, "levelUpCharScale", "");
        out.entrySize = RequireVec2(r, root, "entrySize", "");
        // The Has test keeps a missing member from getting this message on top of the one for its
        // absence.
        if (root.Has("entrySize") && (out.entrySize.x <= 0 || out.entrySize.y <= 0))
            r.Error("entrySize", "expected a width and a height above 0");
        Json cols = r.RequireArray(root, "rarityColours", "");
        if (cols.IsArray() && cols.Size() != 4)
            r.Error("rarityColours", "expected four colours (Common, Rare, Epic, Spooky)");
        // The position picks the rarity, in the order the message above names. The cap at 4 stops
        // a longer list from writing past the last one.
        for (size_t i = 0; i < cols.Size() && i < 4; ++i)
            out.rarityColours[i] = ReadColor(r, cols.At(i), JsonReader::Index("rarityColours", i));
        out.lockedColour = RequireColor(r, root, "lockedColour", "");
        out.unlockedColour = RequireColor(r, root, "unlockedColour", "");
        Json buys = r.RequireArray(root, "eggPurchases", "");
        // An empty list is accepted, and entries keep their file order. One that isn't an object
        // is skipped so the rest still get checked.
        for (size_t i = 0; i < buys.Size(); ++i) {
            const std::string p = JsonReader::Index("eggPurchases", i);
            Json b = buys.At(i);
            if (!r.ExpectObject(b, p)) continue;
            EggPurchaseDesc d;
            d.rarity = ReadRarity(r, b.Get("rarity"), JsonReader::Member(p, "rarity"));
            d.coinCost = r.RequireInt(b, "coinCost", p);
            // A cost of 0 is allowed.
            if (d.coinCost < 0) r.Error(JsonReader::Member(p, "coinCost"), "expected 0 or more");
            out.eggPurchases.push_back(d);
        }
    }
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    return out;
}

// Unlike the roster, this file has no fallback: if its text can't be loaded the result is empty,
// with error left to LoadDesignerText.
std::optional<CharacterScreensData> LoadCharacterScreens(std::string& error) {
    auto text = LoadDesignerText("characters.json", error);
    if (!text) return std::nullopt;
    return ParseCharacterScreens(*text, error);
}

} // namespace content
