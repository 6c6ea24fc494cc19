/*
 * Reads the player file into PlayerData and checks its values, its picture names against the art
 * library and its effect names against the world data. ParsePlayer reads the tuning values, then
 * the effects, then calls ReadCharacter for the art. ReadDeathColours and ReadArtLevel take a
 * path, so other character files can use them and still get errors that name the right place.
 * Errors gather in the JsonReader, and a single one makes ParsePlayer return nothing.
 */
#include "content/PlayerData.h"

#include <cmath>

#include "content/DataReaders.h"

namespace content {

using engine::Json;
using engine::JsonReader;

namespace {

// Fills the character part of the result. The member defaults of PlayerData serve as the fallbacks
// for the trail values, so changing a default in the struct changes them here too.
void ReadCharacter(JsonReader& r, const Json& root, const ArtLibrary& art, PlayerData& out) {
    Json c = r.RequireObject(root, "character", "");
    out.characterName = r.RequireString(c, "name", "character");
    out.deathColours = ReadDeathColours(r, c, "character");
    Json trail = r.RequireObject(c, "trail", "character");
    // The trail keeps a point per frame for its time: a bounded buffer.
    out.trailTime =
        CheckBetween(r, RequirePositive(r, trail, "time", "character.trail", out.trailTime),
                     "character.trail.time", 0, kMaxTrailSeconds);
    out.trailMinVertexDistance = RequirePositive(r, trail, "minVertexDistance", "character.trail",
                                                 out.trailMinVertexDistance);
    Json levels = r.RequireArray(c, "levels", "character");
    if (levels.IsArray() && levels.Size() == 0)
        r.Error("character.levels", "expected at least one art level");
    // Too many levels leave the list empty instead of cutting it short.
    if (!CheckSize(r, levels, "character.levels", kMaxPlayerArtLevels)) return;
    for (size_t i = 0; i < levels.Size(); ++i)
        out.levels.push_back(
            ReadArtLevel(r, art, levels.At(i), JsonReader::Index("character.levels", i)));
}

} // namespace

// A missing or null member gives an empty list without an error. A malformed entry is reported and
// left out, so the list can be shorter than the array when errors were recorded; callers have to
// check the reader before relying on positions.
std::vector<std::pair<engine::Color, engine::Color>>
ReadDeathColours(JsonReader& r, const Json& character, std::string_view path) {
    std::vector<std::pair<engine::Color, engine::Color>> out;
    const std::string at = JsonReader::Member(path, "deathColours");
    Json cols = character.Get("deathColours");
    if (cols.IsNull() || !r.ExpectArray(cols, at) || !CheckSize(r, cols, at, kMaxPlayerArtLevels))
        return out;
    for (size_t i = 0; i < cols.Size(); ++i) {
        std::string p = JsonReader::Index(at, i);
        Json pair = cols.At(i);
        if (!pair.IsArray() || pair.Size() != 2) {
            r.Error(p, "expected [colour, colour]");
            continue;
        }
        out.emplace_back(ReadColor(r, pair.At(0), JsonReader::Index(p, 0)),
                         ReadColor(r, pair.At(1), JsonReader::Index(p, 1)));
    }
    return out;
}

// Returns the defaults if the value is not an object. The picture is kept both by name and as the
// resolved pointer, while trailWidth and trailColour may be left out and then keep the struct's
// values.
PlayerArtLevel ReadArtLevel(JsonReader& r, const ArtLibrary& art, const Json& l,
                            std::string_view p) {
    PlayerArtLevel a;
    if (!r.ExpectObject(l, p)) return a;
    a.pictureName = r.RequireString(l, "picture", p);
    a.picture = RequirePicture(r, art, l, "picture", p);
    a.size = RequirePositive(r, l, "size", p);
    a.collider = ReadRect(r, l.Get("collider"), JsonReader::Member(p, "collider"));
    a.trailWidth = r.OptionalFloat(l, "trailWidth", p, a.trailWidth);
    if (l.Has("trailColour"))
        a.trailColour = ReadColor(r, l.Get("trailColour"), JsonReader::Member(p, "trailColour"));
    return a;
}

std::optional<PlayerData> ParsePlayer(std::string_view text, const ArtLibrary& art,
                                      const WorldData& world, std::string& error,
                                      const std::string& fileName) {
    JsonReader r(fileName);
    Json root = ParseDesignerJson(r, text);
    PlayerData out;
    if (r.Ok() && r.ExpectObject(root, "")) {
        out.maxHealth = RequirePositive(r, root, "maxHealth", "", out.maxHealth);
        out.healthDepletionRate = RequireCurve(r, root, "healthDepletionRate", "");
        out.healthDepletionLevelUpDelay = r.RequireFloat(root, "healthDepletionLevelUpDelay", "");
        out.fishValue = RequireCurve(r, root, "fishValue", "");
        out.experienceCurve = RequireCurve(r, root, "experienceCurve", "");
        // The time of the curve's last key is the level cap, rounded down: 99.9 counts as 99 and
        // passes, 100 is refused, 17 passes and 16.9 counts as 16 and is refused. Ok() is tested
        // so that a curve that failed to read, or any earlier error, does not add a misleading
        // message about the cap. The negated comparison also catches a NaN, and testing the upper
        // bound first keeps huge values away from the cast to int below.
        if (root.Has("experienceCurve") && r.Ok() &&
            !(out.experienceCurve.LastTime() < kMaxLevelCap + 1))
            r.Error("experienceCurve", "expected the last key at level " +
                                           std::to_string(kMaxLevelCap) +
                                           " or earlier (the level cap)");
        else if (root.Has("experienceCurve") && r.Ok() &&
                 static_cast<int>(std::floor(out.experienceCurve.LastTime())) < kMinLevelCap)
            r.Error("experienceCurve", "expected the last key at level " +
                                           std::to_string(kMinLevelCap) +
                                           " or later (the level cap)");
        out.moveSpeed = RequireCurve(r, root, "moveSpeed", "");
        out.acceleration = RequirePositive(r, root, "acceleration", "", out.acceleration);
        out.stoppingSpeed = RequirePositive(r, root, "stoppingSpeed", "", out.stoppingSpeed);
        out.gravity = r.RequireFloat(root, "gravity", "", out.gravity);
        out.snapRotationThreshold =
            r.RequireFloat(root, "snapRotationThreshold", "", out.snapRotationThreshold);
        out.moveSpeedTransitionRate =
            RequirePositive(r, root, "moveSpeedTransitionRate", "", out.moveSpeedTransitionRate);
        out.scaleSpeed = RequirePositive(r, root, "scaleSpeed", "", out.scaleSpeed);
        out.boost = RequireCurve(r, root, "boost", "");
        out.lowHealthFlash = RequireCurve(r, root, "lowHealthFlash", "");
        out.flashThreshold = r.RequireFloat(root, "flashThreshold", "", out.flashThreshold);
        out.invincibleTransitionTimer = r.RequireFloat(root, "invincibleTransitionTimer", "", 2);
        out.majorTransformationIntervals =
            RequireCount(r, root, "majorTransformationIntervals", "", 5, 1, kMaxLevelCap);
        // This chance is a fraction from 0 to 1, unlike the percentages of the kit file: 0.25
        // means one in four.
        out.doublePointsChance = r.RequireFloat(root, "doublePointsChance", "", 0);
        if (out.doublePointsChance < 0 || out.doublePointsChance > 1)
            r.Error("doublePointsChance", "expected a chance from 0 to 1");
        out.startPosition = RequireVec2(r, root, "startPosition", "");

        Json fx = r.RequireObject(root, "effects", "");
        // The predicate refers to world and is used only during this call. The result keeps the
        // effects' names and no pointers, so it does not depend on the world data through them.
        auto known = [&world](const std::string& n) { return world.Effect(n) != nullptr; };
        const char* what = "an effect in world.json";
        out.deathEffect = RequireKnownName(r, fx, "death", "effects", known, what);
        out.evolveEffect = RequireKnownName(r, fx, "evolve", "effects", known, what);
        out.splashEffect = RequireKnownName(r, fx, "splash", "effects", known, what);
        out.boostEffect = RequireKnownName(r, fx, "boost", "effects", known, what);
        out.bubblesEffect = RequireKnownName(r, fx, "bubbles", "effects", known, what);
        ReadCharacter(r, root, art, out);
    }
    // Reading went on after bad values, so the result may be partly defaults here; it is handed
    // out only if no error was recorded.
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    return out;
}

} // namespace content
