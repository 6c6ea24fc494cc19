/*
 * Turns the text of a kit file into KitData, or into one error message. ParseKits walks the stages
 * and hands each kit object to Reader, whose Kit calls Levels for the spawn table and Item for
 * each entry. Problems are recorded in the shared JsonReader rather than returned, so reading goes
 * on past a bad value and leaves a partly filled result. The check of Ok() at the end of ParseKits
 * is what keeps such a result from reaching the caller.
 */
#include "content/KitData.h"

#include "content/DataReaders.h"
#include "game/util/TideUtils.h"

namespace content {

using engine::Json;
using engine::JsonReader;

namespace {

// Maps a key of "levels" to the number that selects its flag and its slot in the percentage and
// radius arrays. The spelling TWLEVE is the key a file has to carry; TWELVE is reported as an
// unknown level.
constexpr std::pair<std::string_view, int> kLevelNames[] = {
    {"ZERO", 0},     {"ONE", 1},      {"TWO", 2},        {"THREE", 3},     {"FOUR", 4},
    {"FIVE", 5},     {"SIX", 6},      {"SEVEN", 7},      {"EIGHT", 8},     {"NINE", 9},
    {"TEN", 10},     {"ELEVEN", 11},  {"TWLEVE", 12},    {"THIRTEEN", 13}, {"FOURTEEN", 14},
    {"FIFTEEN", 15}, {"SIXTEEN", 16}, {"SEVENTEEN", 17},
};

constexpr std::pair<std::string_view, game::ForceType> kForceNames[] = {
    {"AttractConstant", game::ForceType::AttractConstant},
    {"RepelConstant", game::ForceType::RepelConstant},
    {"AttractTapering", game::ForceType::AttractTapering},
    {"RepelTapering", game::ForceType::RepelTapering},
    {"DirectionalConstant", game::ForceType::DirectionalConstant},
    {"DirectionalTapering", game::ForceType::DirectionalTapering},
};

// Holds references only, so it must not outlive the JsonReader and the creature data it was made
// with. ParseKits makes one on its stack and uses it for the whole file.
struct Reader {
    JsonReader& r;
    const CreatureData& creatures;

    // Fills one slot per key that is present. For example "THREE": [40, 6.5] sets the flag of
    // level 3, percentArr[3] = 40 and spawnRadiusArr[3] = 6.5. Levels that are not listed keep the
    // defaults of SpawnPercentages.
    void Levels(const Json& k, std::string_view p, game::SpawnPercentages& out) {
        std::string lp = JsonReader::Member(p, "levels");
        Json levels = r.RequireObject(k, "levels", p);
        for (const std::string& name : levels.Keys()) {
            std::string ep = JsonReader::Member(lp, name);
            // ZERO is level 0, so an unknown name needs a value below zero to be told apart.
            int level = -1;
            for (const auto& [n, v] : kLevelNames)
                if (n == name) level = v;
            if (level < 0) {
                r.Error(ep, "expected a level name ZERO ... SEVENTEEN");
                continue;
            }
            Json pair = levels.Get(name);
            if (!pair.IsArray() || pair.Size() != 2) {
                r.Error(ep, "expected [percent, radius]");
                continue;
            }
            int percent = r.ExpectInt(pair.At(0), JsonReader::Index(ep, 0));
            float radius = r.ExpectFloat(pair.At(1), JsonReader::Index(ep, 1));
            // Out-of-range numbers are reported but still stored below; the recorded error refuses
            // the file. Both 0 and 100 are accepted, while a radius of 0 is not.
            if (percent < 0 || percent > 100)
                r.Error(JsonReader::Index(ep, 0), "expected a percentage from 0 to 100");
            if (radius <= 0) r.Error(JsonReader::Index(ep, 1), "expected a positive radius");
            // The flag records that the level was listed, whatever its percentage. A level with 0
            // percent therefore still satisfies the check for spawners in Kit.
            out.levels |= game::SpawnLevelFlag(level);
            out.percentArr[static_cast<size_t>(level)] = percent;
            out.spawnRadiusArr[static_cast<size_t>(level)] = radius;
        }
    }

    // Reads the type first, because it decides which other members are looked at. An unknown type
    // leaves d.type at Prop, so the prop members are then read as well and may add errors of their
    // own after the one about the type.
    KitItem Item(const Json& it, std::string_view p) {
        KitItem d;
        if (!r.ExpectObject(it, p)) return d;
        static const std::pair<std::string_view, KitItemType> types[] = {
            {"prop", KitItemType::Prop},         {"spawner", KitItemType::Spawner},
            {"goldFish", KitItemType::GoldFish}, {"coin", KitItemType::Coin},
            {"mine", KitItemType::Mine},         {"current", KitItemType::Current}};
        std::string type = r.RequireString(it, "type", p);
        bool found = false;
        for (const auto& [n, v] : types)
            if (n == type) d.type = v, found = true;
        if (!found && !type.empty())
            r.Error(JsonReader::Member(p, "type"),
                    "expected one of prop, spawner, goldFish, coin, mine, current, got \"" + type +
                        "\"");
        d.at = RequireVec2(r, it, "at", p);
        switch (d.type) {
        case KitItemType::Prop: {
            std::string name = RequireKnownName(
                r, it, "prop", p,
                [this](const std::string& n) { return creatures.Prop(n) != nullptr; },
                "a prop in creatures.json");
            d.prop = creatures.Prop(name);
            d.rotation = r.OptionalFloat(it, "rotation", p, 0);
            d.scale = OptionalPositive(r, it, "scale", p, 1);
            d.spin = r.OptionalFloat(it, "spin", p, 0);
            // A prop without "move" stays still. Once the object is there, direction and curve are
            // both asked for, and moves is set only in that case.
            Json move = it.Get("move");
            if (!move.IsNull()) {
                std::string mp = JsonReader::Member(p, "move");
                if (r.ExpectObject(move, mp)) {
                    d.moves = true;
                    d.moveDirection = RequireVec2(r, move, "direction", mp);
                    d.moveCurve = RequireCurve(r, move, "curve", mp);
                }
            }
            break;
        }
        // These three types share one rule: a chance in percent, with both ends allowed.
        case KitItemType::GoldFish:
        case KitItemType::Coin:
        case KitItemType::Mine:
            d.chance = r.RequireFloat(it, "chance", p, 100);
            if (d.chance < 0 || d.chance > 100)
                r.Error(JsonReader::Member(p, "chance"), "expected a percentage from 0 to 100");
            break;
        case KitItemType::Current: {
            d.size = RequireVec2(r, it, "size", p);
            if (d.size.x <= 0 || d.size.y <= 0)
                r.Error(JsonReader::Member(p, "size"), "expected a positive size");
            std::string kind = r.RequireString(it, "kind", p);
            auto v = game::TideUtils::ParseEnum(kind, kForceNames);
            if (v)
                d.force = *v;
            else if (!kind.empty())
                r.Error(JsonReader::Member(p, "kind"),
                        "expected a force kind (AttractConstant, RepelConstant, "
                        "AttractTapering, RepelTapering, DirectionalConstant, "
                        "DirectionalTapering), got \"" +
                            kind + "\"");
            d.amount = r.RequireFloat(it, "amount", p, 1);
            // The direction is optional for every kind of current, the directional ones included;
            // without it the item keeps {1, 0}.
            if (it.Has("direction")) d.direction = RequireVec2(r, it, "direction", p);
            break;
        }
        // A spawner marker has only its position; which levels may appear comes from the kit's own
        // table.
        case KitItemType::Spawner:
            break;
        }
        return d;
    }

    // Levels runs before the items so that the flags are complete when the spawner check at the
    // end compares them with None.
    KitDesc Kit(const Json& k, std::string_view p) {
        KitDesc d;
        if (!r.ExpectObject(k, p)) return d;
        d.name = r.RequireString(k, "name", p);
        Levels(k, p, d.percentages);
        Json items = r.RequireArray(k, "items", p);
        std::string ip = JsonReader::Member(p, "items");
        // An oversized list is dropped before the loop, so none of its items are read.
        if (!CheckSize(r, items, ip, kMaxKitItems)) return d;
        bool spawners = false;
        for (size_t i = 0; i < items.Size(); ++i) {
            d.items.push_back(Item(items.At(i), JsonReader::Index(ip, i)));
            spawners = spawners || d.items.back().type == KitItemType::Spawner;
        }
        // An empty "levels" object is fine for a kit without spawners, but one with a spawner
        // needs at least one valid level.
        if (spawners && d.percentages.levels == game::SpawnLevels::None)
            r.Error(JsonReader::Member(p, "levels"),
                    "expected at least one level for the kit's spawners");
        return d;
    }
};

} // namespace

std::optional<KitData> ParseKits(std::string_view text, const CreatureData& creatures,
                                 std::string& error, const std::string& fileName) {
    JsonReader r(fileName);
    Json root = ParseDesignerJson(r, text);
    KitData out;
    Reader rd{r, creatures};
    if (r.Ok() && r.ExpectObject(root, "")) {
        out.rect = ReadRect(r, root.Get("rect"), "rect");
        Json stages = r.RequireArray(root, "stages", "");
        // IsArray separates a list that is present but empty from a value that is not an array at
        // all.
        if (stages.IsArray() && stages.Size() == 0)
            r.Error("stages", "expected at least one stage");
        // An oversized list is replaced by an empty value, so the loop below has nothing to visit.
        if (!CheckSize(r, stages, "stages", kMaxStages)) stages = Json();
        for (size_t s = 0; s < stages.Size(); ++s) {
            std::string p = JsonReader::Index("stages", s);
            Json st = stages.At(s);
            if (!r.ExpectObject(st, p)) continue;
            StageKits sk;
            sk.scale = OptionalPositive(r, st, "scale", p, 1);
            sk.defaultKit =
                rd.Kit(r.RequireObject(st, "default", p), JsonReader::Member(p, "default"));
            Json kits = r.RequireArray(st, "kits", p);
            // The minimum counts the ordinary kits only: three kits plus a default one are still
            // refused.
            if (kits.IsArray() && kits.Size() < static_cast<size_t>(kMinKitsPerStage))
                r.Error(JsonReader::Member(p, "kits"),
                        "expected at least " + std::to_string(kMinKitsPerStage) + " kits");
            if (!CheckSize(r, kits, JsonReader::Member(p, "kits"), kMaxKitsPerStage)) continue;
            for (size_t i = 0; i < kits.Size(); ++i)
                sk.kits.push_back(
                    rd.Kit(kits.At(i), JsonReader::Index(JsonReader::Member(p, "kits"), i)));
            // A stage's place in this vector is its stage number. The continue statements above
            // would shift later stages down, which does no harm because a file with an error gives
            // no result.
            out.stages.push_back(std::move(sk));
        }
    }
    // One recorded error anywhere discards everything read so far. The caller's error string is
    // written only on this path.
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    return out;
}

} // namespace content
