/*
 * Turns the world's JSON text into a WorldData: particle effects, background tile sets, water, and
 * a number of smaller timings and looks. ParseWorld hands one JsonReader to a helper per section;
 * the helpers report problems and mostly read on, and one check at the end returns either
 * everything or nothing and the first error. Effects are read first because the level effects are
 * later checked by name against them. Pictures and sprites are resolved through the ArtLibrary
 * passed in, which must therefore be filled beforehand. Limits on counts and sizes are applied
 * while reading.
 */
#include "content/WorldData.h"

#include "content/DataReaders.h"

namespace content {

using engine::Json;
using engine::JsonReader;

// A linear search for the exact name, null if there is none. The pointer leads into the effects
// vector, so adding an effect afterwards may leave it dangling.
const EffectDesc* WorldData::Effect(std::string_view name) const {
    for (const EffectDesc& e : effects)
        if (e.name == name) return &e;
    return nullptr;
}

namespace {

// Reads a span given either as one number or as a pair: 2 becomes {2, 2}, [1, 3] becomes {1, 3},
// and [3, 1] is reported. Without a value the default is returned as it is.
engine::Vec2 Range(JsonReader& r, const Json& obj, std::string_view key, std::string_view path,
                   engine::Vec2 def) {
    Json v = obj.Get(key);
    if (v.IsNull()) return def;
    std::string p = JsonReader::Member(path, key);
    if (v.IsNumber()) return {static_cast<float>(v.AsNumber()), static_cast<float>(v.AsNumber())};
    engine::Vec2 out = ReadVec2(r, v, p);
    if (out.x > out.y) r.Error(p, "expected [min, max] with min <= max");
    return out;
}

} // namespace

// Leaves d.name unset, since the name is not a member of the object; ReadEffects fills it in.
// Members left out keep the defaults of EffectDesc. The result is returned even after an error, so
// a caller has to look at r.Ok() before using it.
EffectDesc ReadEffect(JsonReader& r, const Json& e, const std::string& p) {
    EffectDesc d;
    Json cols = r.RequireArray(e, "colours", p);
    if (cols.IsArray() && cols.Size() != 2)
        r.Error(JsonReader::Member(p, "colours"), "expected two colours");
    // Only a list of exactly two is indexed, so a shorter one is reported above without being read
    // past its end.
    if (cols.IsArray() && cols.Size() == 2) {
        d.colourA =
            ReadColor(r, cols.At(0), JsonReader::Index(JsonReader::Member(p, "colours"), 0));
        d.colourB =
            ReadColor(r, cols.At(1), JsonReader::Index(JsonReader::Member(p, "colours"), 1));
    }
    d.count = OptionalCount(r, e, "count", p, d.count, 0, kMaxEffectParticles);
    d.lifetime = Range(r, e, "lifetime", p, d.lifetime);
    d.speed = Range(r, e, "speed", p, d.speed);
    d.size = Range(r, e, "size", p, d.size);
    d.gravity = r.OptionalFloat(e, "gravity", p, d.gravity);
    d.radius = r.OptionalFloat(e, "radius", p, d.radius);
    d.duration = r.OptionalFloat(e, "duration", p, d.duration);
    d.loop = r.OptionalBool(e, "loop", p, d.loop);
    d.rate = CheckBetween(r, r.OptionalFloat(e, "rate", p, d.rate), JsonReader::Member(p, "rate"),
                          0, kMaxEffectRate);
    d.copies = OptionalCount(r, e, "copies", p, d.copies, 0, kMaxEffectCopies);
    // Testing the lower end is enough: Range reports a pair whose min exceeds its max, so a
    // positive min means a positive max.
    if (d.lifetime.x <= 0)
        r.Error(JsonReader::Member(p, "lifetime"), "expected a positive lifetime");
    // The upper end is the longest a particle can live, so it is the one that is capped, and it
    // goes into the sum below. With count 20, rate 10 and lifetime [1, 3], that sum is 20 + 10 x 3
    // = 50 particles.
    d.lifetime.y =
        CheckBetween(r, d.lifetime.y, JsonReader::Member(p, "lifetime"), 0, kMaxEffectLifetime);
    // The effect's buffer holds its burst and what its rate keeps alive at once.
    if (r.Ok() && d.count + d.rate * d.lifetime.y > kMaxEffectParticles)
        r.Error(p, "expected count + rate x lifetime of at most " +
                       std::to_string(kMaxEffectParticles) + " particles alive at once");
    return d;
}

namespace {

void ReadEffects(JsonReader& r, const Json& root, WorldData& out) {
    Json effects = r.RequireObject(root, "effects", "");
    // Too many effects stop the section before any of them is read.
    if (!CheckSize(r, effects, "effects", kMaxEffects)) return;
    for (const std::string& name : effects.Keys()) {
        std::string p = JsonReader::Member("effects", name);
        Json e = effects.Get(name);
        if (!r.ExpectObject(e, p)) continue;
        EffectDesc d = ReadEffect(r, e, p);
        // The member name in the JSON is the effect's name, and it is what WorldData::Effect
        // compares with.
        d.name = name;
        out.effects.push_back(std::move(d));
    }
}

// A tile set with a bad member is reported but still stored; that does no harm, as ParseWorld
// returns nothing once an error has been reported.
void ReadBackgrounds(JsonReader& r, const Json& root, const ArtLibrary& art, WorldData& out) {
    Json sets = r.RequireArray(root, "backgrounds", "");
    if (!CheckSize(r, sets, "backgrounds", kMaxBackgrounds)) return;
    if (sets.IsArray() && sets.Size() == 0)
        r.Error("backgrounds", "expected at least one tile set");
    for (size_t i = 0; i < sets.Size(); ++i) {
        std::string p = JsonReader::Index("backgrounds", i);
        Json s = sets.At(i);
        if (!r.ExpectObject(s, p)) continue;
        BackgroundDesc b;
        b.tile = RequireVec2(r, s, "tile", p);
        // Both sides must be above zero, so a size of [4, 0] is refused.
        if (b.tile.x <= 0 || b.tile.y <= 0)
            r.Error(JsonReader::Member(p, "tile"), "expected a positive tile size");
        b.colour = RequireColor(r, s, "colour", p);
        b.base = RequireColor(r, s, "base", p);
        b.depth = r.OptionalFloat(s, "depth", p, b.depth);
        Json decor = s.Get("decor");
        std::string dp = JsonReader::Member(p, "decor");
        // Decor is optional, and a null value passes without an error. The order of the tests
        // matters: the size is looked at only once the value is known to be an array.
        if (!decor.IsNull() && r.ExpectArray(decor, dp) && CheckSize(r, decor, dp, kMaxDecor)) {
            for (size_t k = 0; k < decor.Size(); ++k) {
                std::string ep = JsonReader::Index(dp, k);
                Json d = decor.At(k);
                if (!r.ExpectObject(d, ep)) continue;
                BackgroundDecor bd;
                bd.picture = RequirePicture(r, art, d, "picture", ep);
                bd.at = RequireVec2(r, d, "at", ep);
                // A decor piece without a scale is kept at 1.
                bd.scale = r.OptionalFloat(d, "scale", ep, 1);
                b.decor.push_back(std::move(bd));
            }
        }
        out.backgrounds.push_back(std::move(b));
    }
}

// Fills w in place, so optional members that are absent keep the values w came with.
void ReadWater(JsonReader& r, const Json& root, WaterDesc& w) {
    Json o = r.RequireObject(root, "water", "");
    const char* p = "water";
    w.y = r.RequireFloat(o, "y", p, w.y);
    w.width = r.RequireFloat(o, "width", p, w.width);
    w.depth = r.RequireFloat(o, "depth", p, w.depth);
    w.thickness = r.OptionalFloat(o, "thickness", p, w.thickness);
    w.segmentsPerUnit = r.OptionalFloat(o, "segmentsPerUnit", p, w.segmentsPerUnit);
    w.surfaceColour = RequireColor(r, o, "surfaceColour", p);
    w.bodyColour = RequireColor(r, o, "bodyColour", p);
    // The sky as a whole may be left out, but once it is there its height and both colours are
    // required.
    if (o.Has("sky")) {
        Json sky = r.RequireObject(o, "sky", p);
        w.skyHeight = r.RequireFloat(sky, "height", "water.sky", w.skyHeight);
        w.skyHorizon = RequireColor(r, sky, "horizon", "water.sky");
        w.skyZenith = RequireColor(r, sky, "zenith", "water.sky");
        if (w.skyHeight <= 0) r.Error("water.sky.height", "expected a positive number");
    }
    // Width and segmentsPerUnit are checked before they are multiplied, because a negative factor
    // would make the product small enough to slip under the limit. For example, width 40 at 8
    // segments per unit makes 320 segments.
    if (w.width <= 0) r.Error("water.width", "expected a positive number");
    if (w.segmentsPerUnit <= 0) r.Error("water.segmentsPerUnit", "expected a positive number");
    // The surface is one strip of width x segmentsPerUnit segments, built at every start.
    if (r.Ok() && static_cast<double>(w.width) * w.segmentsPerUnit > kMaxWaterSegments)
        r.Error("water", "expected width x segmentsPerUnit of at most " +
                             std::to_string(kMaxWaterSegments) + " segments");
    Json waves = r.RequireArray(o, "waves", p);
    if (waves.IsArray() && waves.Size() < 2) r.Error("water.waves", "expected at least two waves");
    // The section ends here when there are too many waves, so a new water member should be read
    // above this point.
    if (!CheckSize(r, waves, "water.waves", kMaxWaves)) return;
    for (size_t i = 0; i < waves.Size(); ++i) {
        std::string wp = JsonReader::Index("water.waves", i);
        Json v = waves.At(i);
        WaveDesc d;
        d.length = r.RequireFloat(v, "length", wp, d.length);
        d.amplitude = r.RequireFloat(v, "amplitude", wp, d.amplitude);
        d.speed = r.RequireFloat(v, "speed", wp, d.speed);
        d.chop = r.OptionalFloat(v, "chop", wp, d.chop);
        // Only the length has to be positive; amplitude, speed and chop are taken with either
        // sign.
        if (d.length <= 0)
            r.Error(JsonReader::Member(wp, "length"), "expected a positive wave length");
        w.waves.push_back(d);
    }
}

// Each section read here is required, unlike the water's sky or a background's decor.
void ReadLooks(JsonReader& r, const Json& root, const ArtLibrary& art, WorldData& out) {
    Json pool = r.RequireObject(root, "effectPool", "");
    // Shares its upper limit with the copies of a single effect, and 0 is allowed.
    out.effectPrewarmCopies =
        RequireCount(r, pool, "prewarmCopies", "effectPool", 6, 0, kMaxEffectCopies);
    // This value sits directly in the root object, hence the empty path.
    out.backgroundShade = RequirePositive(r, root, "backgroundShade", "", 1.25f);

    const char* ap = "currentArrows";
    Json arrows = r.RequireObject(root, ap, "");
    CurrentArrowsDesc& a = out.currentArrows;
    a.picture = RequirePicture(r, art, arrows, "picture", ap);
    a.count = RequireCount(r, arrows, "count", ap, a.count, 0, kMaxCurrentArrows);
    a.size = RequirePositive(r, arrows, "size", ap, a.size);
    a.spacing = RequireVec2(r, arrows, "spacing", ap);
    a.depth = r.RequireFloat(arrows, "depth", ap, a.depth);

    const char* ip = "warningIcon";
    Json icon = r.RequireObject(root, ip, "");
    // The lambda makes the art library the judge of the name, so an unknown sprite is reported at
    // this place in the JSON.
    std::string sprite = RequireKnownName(
        r, icon, "sprite", ip, [&art](const std::string& n) { return art.Sprite(n) != nullptr; },
        "a sprite in art.json");
    // Stores the sprite found in the library, not its name.
    out.warningIcon.sprite = art.Sprite(sprite);
    out.warningIcon.size = RequirePositive(r, icon, "size", ip, out.warningIcon.size);
    out.warningIcon.colour = RequireColor(r, icon, "colour", ip);

    const char* pp = "pointsPopup";
    Json popup = r.RequireObject(root, pp, "");
    out.pointsPopup.size = RequireVec2(r, popup, "size", pp);
    // Zero or less on either axis is refused.
    if (out.pointsPopup.size.x <= 0 || out.pointsPopup.size.y <= 0)
        r.Error("pointsPopup.size", "expected a positive size");
    out.pointsPopup.fontSize =
        RequireCount(r, popup, "fontSize", pp, out.pointsPopup.fontSize, 1, kMaxFontSize, "a size");
    out.pointsPopup.colour = RequireColor(r, popup, "colour", pp);
}

} // namespace

// error is written only on failure. A syntax error or a root that is not an object skips all the
// sections and goes straight to the final check.
std::optional<WorldData> ParseWorld(std::string_view text, const ArtLibrary& art,
                                    std::string& error, const std::string& fileName) {
    JsonReader r(fileName);
    Json root = ParseDesignerJson(r, text);
    WorldData out;
    if (r.Ok() && r.ExpectObject(root, "")) {
        // Has to stay ahead of the effectsByLevel block, which searches out.effects.
        ReadEffects(r, root, out);
        ReadBackgrounds(r, root, art, out);
        ReadWater(r, root, out.water);
        Json fade = r.RequireObject(root, "kitFade", "");
        out.kitFadeTime = r.RequireFloat(fade, "time", "kitFade", out.kitFadeTime);
        out.kitFadeSpeed = r.RequireFloat(fade, "speed", "kitFade", out.kitFadeSpeed);
        out.kitFadeColour = RequireColor(r, fade, "colour", "kitFade");
        if (out.kitFadeTime <= 0) r.Error("kitFade.time", "expected a positive number");
        Json shoot = r.RequireObject(root, "shootingFish", "");
        out.shootingCheckInterval = r.RequireFloat(shoot, "checkInterval", "shootingFish", 5);
        out.shootingChance = RequireCurve(r, shoot, "chance", "shootingFish");
        // The interval must be above zero, while the chance is read as a curve, not as a single
        // number.
        if (out.shootingCheckInterval <= 0)
            r.Error("shootingFish.checkInterval", "expected a positive number");
        Json lv = r.RequireObject(root, "effectsByLevel", "");
        // Captures out by reference, so it sees exactly the effects stored by ReadEffects. An
        // effect skipped there counts as unknown here.
        auto known = [&out](const std::string& n) { return out.Effect(n) != nullptr; };
        out.levelEvolutionEffect = RequireKnownName(r, lv, "evolution", "effectsByLevel", known,
                                                    "an effect in \"effects\"");
        out.levelDeathEffect =
            RequireKnownName(r, lv, "death", "effectsByLevel", known, "an effect in \"effects\"");
        ReadLooks(r, root, art, out);
    }
    // The one place where errors from all sections take effect, so a section added to this
    // function must be read before it.
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    return out;
}

} // namespace content
