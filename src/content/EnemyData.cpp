/*
 * Reads creatures.json into a CreatureData, checking picture names against the art library and
 * effect names against the world data, so both must be loaded first. ParseCreatures drives one
 * Reader through the sections, and its methods report errors to a shared JsonReader while carrying
 * on with fallback values. The faces come last, because they are drawn onto the pictures of fish
 * that have already been read. If anything was reported, the caller gets the first error and no
 * data.
 */
#include "content/EnemyData.h"

#include "content/DataReaders.h"

namespace content {

using engine::Json;
using engine::JsonReader;

// The map's transparent comparison lets a string_view be looked up without building a string.
// Returns null for an unknown name; otherwise the pointer leads into props and lasts as long as
// that entry does.
const PropDesc* CreatureData::Prop(std::string_view name) const {
    auto it = props.find(name);
    return it == props.end() ? nullptr : &it->second;
}

namespace {

// Bundles what the section readers need. It holds references only, so the JsonReader, art library
// and world must outlive it.
struct Reader {
    JsonReader& r;
    const ArtLibrary& art;
    const WorldData& world;

    // Returns the effect's name, not the effect itself; the world is asked only whether it knows
    // that name.
    std::string Effect(const Json& o, std::string_view key, std::string_view p, bool required) {
        return RequireKnownName(
            r, o, key, p, [this](const std::string& n) { return world.Effect(n) != nullptr; },
            "an effect in world.json", required);
    }

    // Reads one fish. The gold and shooting fish pass a fixedKind, and a "kind" key in their
    // sections is then not looked at. Entries of the "fish" list pass none and choose from the
    // four kinds below, so they cannot become Gold or Shooting.
    FishDesc Fish(const Json& f, std::string_view p, std::optional<FishKind> fixedKind) {
        FishDesc d;
        // Something that is not an object yields a default fish, with the error already reported.
        if (!r.ExpectObject(f, p)) return d;
        d.name = r.RequireString(f, "name", p);
        if (fixedKind) {
            d.kind = *fixedKind;
        } else {
            static const std::pair<const char*, FishKind> kinds[] = {
                {"fish", FishKind::Fish},
                {"jelly", FishKind::Jelly},
                {"charging", FishKind::Charging},
                {"chasing", FishKind::Chasing}};
            std::string k = r.OptionalString(f, "kind", p, "fish");
            // d.kind starts out as Fish, a valid kind, so it cannot show by itself that the name
            // matched nothing; this flag does.
            bool found = false;
            for (const auto& [n, v] : kinds)
                if (k == n) d.kind = v, found = true;
            if (!found)
                r.Error(JsonReader::Member(p, "kind"),
                        "expected one of fish, jelly, charging, chasing, got \"" + k + "\"");
        }
        d.level = r.RequireInt(f, "level", p);
        // Wider than the levels that must be covered: ParseCreatures demands fish for levels 0 to
        // kTopFishLevel, and higher ones are allowed as extras.
        if (d.level < 0 || d.level > 99)
            r.Error(JsonReader::Member(p, "level"), "expected a level from 0 to 99");
        d.picture = RequirePicture(r, art, f, "picture", p);
        if (f.Has("tint")) d.tint = ReadColor(r, f.Get("tint"), JsonReader::Member(p, "tint"));
        d.size = OptionalPositive(r, f, "size", p, d.size);
        d.collider = RequireVec2(r, f, "collider", p);
        // Both sides must be above zero, so a flat collider such as [0.8, 0] is refused.
        if (d.collider.x <= 0 || d.collider.y <= 0)
            r.Error(JsonReader::Member(p, "collider"), "expected a positive width and height");
        d.swimSpeed = r.RequireFloat(f, "swimSpeed", p, d.swimSpeed);
        d.swimRange = r.RequireFloat(f, "swimRange", p, d.swimRange);
        // Without a curve the fish gets a constant 0 instead of a Curve that has no keys set.
        d.swimCurve = f.Has("swimCurve")
                          ? ReadCurve(r, f.Get("swimCurve"), JsonReader::Member(p, "swimCurve"))
                          : engine::Curve::Constant(0);
        d.detectionRadius = r.OptionalFloat(f, "detectionRadius", p, d.detectionRadius);
        d.points = RequireCount(r, f, "points", p, 0, 0, kMaxCreatureReward, "points");
        d.experience =
            OptionalCount(r, f, "experience", p, d.experience, 0, kMaxCreatureReward, "experience");
        d.copies = r.OptionalInt(f, "copies", p, d.copies);
        if (d.copies < 1 || d.copies > 99)
            r.Error(JsonReader::Member(p, "copies"), "expected a count from 1 to 99");
        d.killsPlayer = r.OptionalBool(f, "killsPlayer", p, true);
        d.deathEffect = Effect(f, "deathEffect", p, true);
        d.warningAudio = r.OptionalString(f, "warningAudio", p, "");
        // The list may be left out, which leaves deathColours empty. The checks run in order, so
        // the size is tested only once the value is known to be an array.
        Json cols = f.Get("deathColours");
        if (!cols.IsNull() && r.ExpectArray(cols, JsonReader::Member(p, "deathColours")) &&
            CheckSize(r, cols, JsonReader::Member(p, "deathColours"), kMaxDeathColours)) {
            for (size_t i = 0; i < cols.Size(); ++i) {
                std::string cp = JsonReader::Index(JsonReader::Member(p, "deathColours"), i);
                Json pair = cols.At(i);
                // A malformed pair is reported under its own index and skipped, so pair.At(0) and
                // pair.At(1) are read only from a pair of exactly two.
                if (!pair.IsArray() || pair.Size() != 2) {
                    r.Error(cp, "expected [colour, colour]");
                    continue;
                }
                d.deathColours.emplace_back(ReadColor(r, pair.At(0), JsonReader::Index(cp, 0)),
                                            ReadColor(r, pair.At(1), JsonReader::Index(cp, 1)));
            }
        }
        // Runs after the kind is settled. Keys that belong to another kind are not read, so
        // "chaseSpeed" on a jelly has no effect and the field keeps its default.
        switch (d.kind) {
        case FishKind::Jelly:
            d.inRangeKillDelay = OptionalPositive(r, f, "inRangeKillDelay", p, d.inRangeKillDelay);
            break;
        case FishKind::Charging:
            d.followPlayerTime = OptionalPositive(r, f, "followPlayerTime", p, d.followPlayerTime);
            d.chargeDelay = OptionalPositive(r, f, "chargeDelay", p, d.chargeDelay);
            d.chargeSpeed = OptionalPositive(r, f, "chargeSpeed", p, d.chargeSpeed);
            d.accelerationSpeed =
                OptionalPositive(r, f, "accelerationSpeed", p, d.accelerationSpeed);
            d.decelerationSpeed =
                OptionalPositive(r, f, "decelerationSpeed", p, d.decelerationSpeed);
            break;
        case FishKind::Chasing:
            d.chaseSpeed = OptionalPositive(r, f, "chaseSpeed", p, d.chaseSpeed);
            break;
        case FishKind::Gold:
            d.fleeDistance = OptionalPositive(r, f, "fleeDistance", p, d.fleeDistance);
            // Unlike the other kind-specific values, the gold fish's coins and spawnRadius have to
            // be given.
            d.coins = RequireCount(r, f, "coins", p, 0, 0, kMaxCreatureReward, "coins");
            d.spawnRadius = RequirePositive(r, f, "spawnRadius", p, d.spawnRadius);
            break;
        case FishKind::Shooting:
            d.dashDelay = OptionalPositive(r, f, "dashDelay", p, d.dashDelay);
            break;
        // Plain fish have nothing extra. With all kinds listed and no default case, a compiler can
        // warn when a new FishKind is not handled here.
        case FishKind::Fish:
            break;
        }
        return d;
    }

    // Reads what the mine and the coin have in common. The key is both the section's name and the
    // path in messages, while effectKey differs: "explosion" for the mine, "effect" for the coin.
    PickupDesc Pickup(const Json& root, std::string_view key, const char* effectKey) {
        PickupDesc d;
        Json o = r.RequireObject(root, key, "");
        std::string p(key);
        d.picture = RequirePicture(r, art, o, "picture", p);
        d.size = OptionalPositive(r, o, "size", p, d.size);
        d.radius = OptionalPositive(r, o, "radius", p, d.radius);
        // Stays at 1 when left out.
        d.value = OptionalCount(r, o, "value", p, d.value, 0, kMaxCreatureReward, "a value");
        d.effect = Effect(o, effectKey, p, true);
        return d;
    }

    // Reads one of the two expressions. It holds just the parts; where they go depends on the
    // fish's picture and comes from "faces.on".
    FaceDesc Face(const Json& faces, std::string_view key) {
        FaceDesc d;
        std::string p = JsonReader::Member("faces", key);
        Json o = r.RequireObject(faces, key, "faces");
        d.eye = RequirePicture(r, art, o, "eye", p);
        d.mouth = RequirePicture(r, art, o, "mouth", p);
        return d;
    }

    // Where a face sits on one particular picture, in that picture's own coordinates. The scale
    // applies to the face's shapes and not to the body.
    struct FacePlace {
        engine::Vec2 eye, mouth;
        float scale = 1;
    };

    // The body with the face's eye and mouth drawn over it at their places.
    static PicturePtr Wear(const Picture& body, const FaceDesc& face, const FacePlace& at) {
        // Works on a copy, because the body belongs to the art library and is shared by the fish
        // that use it.
        auto look = std::make_shared<Picture>(body);
        auto put = [&](const PicturePtr& part, engine::Vec2 where) {
            if (!part) return;
            // Each shape is copied and then moved. With scale 0.5 and the eye's place at (1, 0.3),
            // a shape at offset (0.2, 0) lands at (1.1, 0.3) and is drawn at half its scale.
            // Scaling the offset as well keeps the parts of an eye together.
            for (engine::Shape s : *part) {
                s.offset = s.offset * at.scale + where;
                s.scale = s.scale * at.scale;
                look->push_back(std::move(s));
            }
        };
        // Shapes are added behind the body's in the list, eye first, so the mouth comes last of
        // all.
        put(face.eye, at.eye);
        put(face.mouth, at.mouth);
        return look;
    }

    // Reads "faces" and dresses every fish in its two looks. Fish that share a picture share
    // the looks too, so they share the meshes made from them.
    void Faces(const Json& root, CreatureData& out) {
        Json faces = r.RequireObject(root, "faces", "");
        out.friendlyFace = Face(faces, "friendly");
        out.angryFace = Face(faces, "angry");
        Json on = r.RequireObject(faces, "on", "faces");
        // Keyed by the picture's address. This works because fish pictures come from the same
        // library, so a fish and its entry in "faces.on" hold the same Picture object.
        std::map<const Picture*, FacePlace> places;
        for (const std::string& name : on.Keys()) {
            std::string p = JsonReader::Member("faces.on", name);
            Json o = on.Get(name);
            if (!r.ExpectObject(o, p)) continue;
            PicturePtr pic = art.Picture(name);
            if (!pic) {
                r.Error(p, "expected the name of a picture in art.json");
                continue;
            }
            FacePlace at;
            at.eye = RequireVec2(r, o, "eye", p);
            at.mouth = RequireVec2(r, o, "mouth", p);
            // Left out, the scale is 1; values above kMaxFaceScale are refused.
            at.scale = CheckBetween(r, OptionalPositive(r, o, "scale", p, 1),
                                    JsonReader::Member(p, "scale"), 0, kMaxFaceScale);
            places[pic.get()] = at;
        }
        // Stops before any fish is dressed. After an error a place or picture may be missing, and
        // dressing would add complaints that merely follow from it.
        if (!r.Ok()) return;
        // Finished looks by body picture, friendly first and angry second, so that each body is
        // worn only once per face.
        std::map<const Picture*, std::pair<PicturePtr, PicturePtr>> looks;
        auto dress = [&](FishDesc& f, const std::string& p) {
            if (!f.picture) return;
            auto at = places.find(f.picture.get());
            // A fish whose picture has no place would have to go without a face, so the file is
            // refused instead.
            if (at == places.end()) {
                r.Error(JsonReader::Member(p, "picture"),
                        "expected a place for the face of this picture in faces.on");
                return;
            }
            // The lookup adds an empty pair the first time a picture comes up; a null first look
            // therefore means it has not been made yet. With three fish on one picture, the first
            // makes both looks and the other two reuse them.
            auto& made = looks[f.picture.get()];
            if (!made.first) {
                made = {Wear(*f.picture, out.friendlyFace, at->second),
                        Wear(*f.picture, out.angryFace, at->second)};
                // A body within the limit can pass it once the eye and mouth are added, so the
                // dressed picture is counted again.
                if (made.first->size() > kMaxPictureShapes ||
                    made.second->size() > kMaxPictureShapes)
                    r.Error(JsonReader::Member(p, "picture"),
                            "expected at most " + std::to_string(kMaxPictureShapes) +
                                " shapes with the face on");
            }
            f.friendlyLook = made.first;
            f.angryLook = made.second;
        };
        for (size_t i = 0; i < out.fish.size(); ++i)
            dress(out.fish[i], JsonReader::Index("fish", i));
        // These two are stored outside the list but need their looks, and so a place in
        // "faces.on", just the same.
        dress(out.goldFish, "goldFish");
        dress(out.shootingFish, "shootingFish");
    }

    void Props(const Json& root, CreatureData& out) {
        Json props = r.RequireObject(root, "props", "");
        for (const std::string& name : props.Keys()) {
            std::string p = JsonReader::Member("props", name);
            Json o = props.Get(name);
            if (!r.ExpectObject(o, p)) continue;
            PropDesc d;
            d.name = name;
            d.picture = RequirePicture(r, art, o, "picture", p);
            d.size = OptionalPositive(r, o, "size", p, d.size);
            d.solid = r.RequireBool(o, "solid", p);
            // The value of "circle" is the radius itself. If a prop has both "circle" and "box",
            // the circle wins and the box is not read.
            if (o.Has("circle")) {
                d.circle = true;
                d.radius = OptionalPositive(r, o, "circle", p, d.radius);
            } else if (o.Has("box")) {
                d.box = RequireVec2(r, o, "box", p);
                if (d.box.x <= 0 || d.box.y <= 0)
                    r.Error(JsonReader::Member(p, "box"), "expected a positive width and height");
            } else if (d.solid) {
                // A prop that is not solid may leave out both shapes and keeps the default box
                // size.
                r.Error(p, "expected a collider (\"box\" or \"circle\") for a solid prop");
            }
            out.props.emplace(name, std::move(d));
        }
    }
};

} // namespace

std::optional<CreatureData> ParseCreatures(std::string_view text, const ArtLibrary& art,
                                           const WorldData& world, std::string& error,
                                           const std::string& fileName) {
    JsonReader r(fileName);
    Json root = ParseDesignerJson(r, text);
    CreatureData out;
    Reader rd{r, art, world};
    if (r.Ok() && r.ExpectObject(root, "")) {
        Json fish = r.RequireArray(root, "fish", "");
        // An oversized list is replaced by an empty one, so none of its entries are read.
        if (!CheckSize(r, fish, "fish", kMaxFish)) fish = Json();
        for (size_t i = 0; i < fish.Size(); ++i)
            out.fish.push_back(rd.Fish(fish.At(i), JsonReader::Index("fish", i), std::nullopt));
        // Counting makes sense only if every fish was read properly; otherwise a broken entry,
        // left at level 0, would distort the numbers.
        if (r.Ok() && fish.IsArray()) {
            for (int lvl = 0; lvl <= kTopFishLevel; ++lvl) {
                int n = 0;
                for (const FishDesc& f : out.fish)
                    n += f.level == lvl ? 1 : 0;
                // With kFishPerLevel at 2 and levels 0 to 17, a valid list has at least 36 fish. A
                // single fish at level 4 gives "expected at least 2 fish of level 4, found 1", and
                // the search ends at the first such gap.
                if (n < kFishPerLevel) {
                    r.Error("fish", "expected at least " + std::to_string(kFishPerLevel) +
                                        " fish of level " + std::to_string(lvl) + ", found " +
                                        std::to_string(n));
                    break;
                }
            }
        }
        // Kept apart from out.fish, so the gold and shooting fish do not help to fill a level in
        // the count above.
        out.goldFish = rd.Fish(r.RequireObject(root, "goldFish", ""), "goldFish", FishKind::Gold);
        out.shootingFish =
            rd.Fish(r.RequireObject(root, "shootingFish", ""), "shootingFish", FishKind::Shooting);
        out.mine = rd.Pickup(root, "mine", "explosion");
        // Pickup does not read a level because the coin has none, so the mine's section is opened
        // a second time for it.
        out.mine.level = r.RequireInt(r.RequireObject(root, "mine", ""), "level", "mine", 0);
        out.coin = rd.Pickup(root, "coin", "effect");
        rd.Props(root, out);
        const char* wp = "warningRing";
        Json ring = r.RequireObject(root, wp, "");
        out.warningRing.picture = RequirePicture(r, art, ring, "picture", wp);
        out.warningRing.minWidth = RequirePositive(r, ring, "minWidth", wp, 0.6f);
        out.warningRing.scale = RequirePositive(r, ring, "scale", wp, 1.4f);
        // Has to follow the reading of all fish, since it gives out.fish, goldFish and
        // shootingFish their looks.
        rd.Faces(root, out);
    }
    if (!r.Ok()) {
        // Whatever was read is dropped, so callers do not see a half-filled CreatureData.
        error = r.FirstError();
        return std::nullopt;
    }
    return out;
}

} // namespace content
