/*
 * Turns the text of settings.json into a SettingsData, covering the skies, the level progression,
 * the economy's figures, and the input and camera tuning. One JsonReader is passed through all the
 * section readers; they report problems to it and carry on, so a section may hold half-read values
 * until ParseSettings asks the reader at the end whether all went well. Skies have to be read
 * first, because the menu and the levels refer to them by name and are checked against the
 * finished map. LoadSettings fetches the text and hands it to ParseSettings, which does everything
 * else and can also be given text directly.
 */
#include "content/SettingsData.h"

#include "content/DataReaders.h"
#include "engine/storage/JsonReader.h"
#include "game/util/TideUtils.h"

namespace content {

using engine::Json;
using engine::JsonReader;

namespace {

// Gives an empty result for a name outside the table, which leaves the error message, with its
// place in the file, to the caller.
std::optional<game::EggRarity> ParseRarity(std::string_view name) {
    static const std::pair<std::string_view, game::EggRarity> table[] = {
        {"Common", game::EggRarity::Common},
        {"Rare", game::EggRarity::Rare},
        {"Epic", game::EggRarity::Epic},
        {"Spooky", game::EggRarity::Spooky},
    };
    return game::TideUtils::ParseEnum(name, table);
}

// Fills out.skies, the map FindSky searches, so it must run before anything that looks up a sky.
void ReadSkies(JsonReader& r, const Json& root, SettingsData& out) {
    Json skies = r.RequireObject(root, "skies", "");
    for (const std::string& name : skies.Keys()) {
        std::string p = JsonReader::Member("skies", name);
        Json s = skies.Get(name);
        auto sky = std::make_shared<game::SkyboxScriptable>();
        sky->name = name;
        sky->topCol = RequireColor(r, s, "top", p);
        sky->bottomCol = RequireColor(r, s, "bottom", p);
        sky->topExponent = r.RequireFloat(s, "topExponent", p, 1);
        sky->bottomExponent = r.RequireFloat(s, "bottomExponent", p, 1);
        sky->intensityAmplifier = r.RequireFloat(s, "intensity", p, 1);
        // Stored even when one of its members was refused, so a later reference to this name
        // doesn't add a second, misleading "no such sky" error.
        out.skies[name] = sky;
    }
}

// Hands out the pointer held in the map, so levels that name the same sky share one object and a
// change to it shows in all of them. Null comes back only together with an error, which makes
// ParseSettings refuse the file.
game::SkyboxPtr FindSky(JsonReader& r, const SettingsData& d, const std::string& name,
                        std::string_view path) {
    auto it = d.skies.find(name);
    if (it == d.skies.end()) {
        r.Error(path, "expected the name of a sky in \"skies\", got \"" + name + "\"");
        return nullptr;
    }
    return it->second;
}

// Takes the settings read so far only to look up skies; the levels themselves go to g, in file
// order.
void ReadProgression(JsonReader& r, const Json& root, const SettingsData& out,
                     game::GlobalSettings& g) {
    Json levels = r.RequireArray(root, "progression", "");
    // A list that fails the size check is swapped for an empty value, so the loop below doesn't go
    // through its entries. The IsArray test after it keeps the "at least one level" message for a
    // real array with nothing in it.
    if (!CheckSize(r, levels, "progression", kMaxProgressionLevels)) levels = Json();
    if (levels.IsArray() && levels.Size() == 0)
        r.Error("progression", "expected at least one level");
    for (size_t i = 0; i < levels.Size(); ++i) {
        std::string p = JsonReader::Index("progression", i);
        Json l = levels.At(i);
        game::GameProgressionSettings s;
        s.scale = r.RequireFloat(l, "scale", p, 1);
        s.cameraOrthoSize = r.RequireFloat(l, "cameraOrthoSize", p, 8);
        // Zero is refused as well as negatives. The level is still added below, which does no harm
        // because the error discards the whole result.
        if (s.scale <= 0) r.Error(JsonReader::Member(p, "scale"), "expected a positive number");
        if (s.cameraOrthoSize <= 0)
            r.Error(JsonReader::Member(p, "cameraOrthoSize"), "expected a positive number");
        // A level may leave its sky out, and skyboxOverride then keeps its initial value; a name
        // that is given must exist in "skies".
        std::string sky = r.OptionalString(l, "sky", p, "");
        if (!sky.empty()) s.skyboxOverride = FindSky(r, out, sky, JsonReader::Member(p, "sky"));
        g.progressionSettings.push_back(std::move(s));
    }
}

void ReadGlobal(JsonReader& r, const Json& root, game::GlobalSettings& g) {
    // Most of the economy's figures are plain amounts: a whole number from 0 to kMaxAmount.
    auto amount = [&](std::string_view key) {
        return RequireCount(r, root, key, "", 0, 0, kMaxAmount, "an amount");
    };
    Json rarities = r.RequireArray(root, "presetUnlockRarities", "");
    if (!CheckSize(r, rarities, "presetUnlockRarities", kMaxProgressionLevels)) rarities = Json();
    // File order is kept and a rarity may appear more than once, since entries are appended
    // without a check for repeats.
    for (size_t i = 0; i < rarities.Size(); ++i) {
        std::string p = JsonReader::Index("presetUnlockRarities", i);
        std::string name = r.ExpectString(rarities.At(i), p);
        if (auto v = ParseRarity(name))
            g.presetUnlockRarities.push_back(*v);
        else if (!name.empty())
            r.Error(p, "expected one of Common, Rare, Epic, Spooky");
    }
    g.eggExpCostCurve = RequireCurve(r, root, "eggExpCostCurve", "");
    g.eggExpCostIncrement = amount("eggExpCostIncrement");
    // The position decides the rarity: [5, 30, 60, 90] gives Common 5 minutes, Rare 30, Epic 60
    // and Spooky 90.
    Json timers = r.RequireArray(root, "eggMinutes", "");
    if (timers.IsArray() && timers.Size() != 4)
        r.Error("eggMinutes", "expected four numbers (Common, Rare, Epic, Spooky)");
    // The bound of 4 matters because a wrong count is only reported, not stopped: with six entries
    // the error is noted and the loop still ends at index 3, inside the four slots.
    for (size_t i = 0; i < timers.Size() && i < 4; ++i)
        g.unlockTimers.eggMinutes[i] =
            r.ExpectFloat(timers.At(i), JsonReader::Index("eggMinutes", i));
    for (size_t i = 0; i < timers.Size() && i < 4; ++i)
        CheckBetween(r, g.unlockTimers.eggMinutes[i], JsonReader::Index("eggMinutes", i), 0,
                     kMaxEggMinutes);
    g.minutesRemovedForWatchingAd = amount("minutesRemovedForWatchingAd");
    g.foodPerLevelBeforeUpgrade = RequireCurve(r, root, "foodPerLevelBeforeUpgrade", "");
    g.upgradedFishCostPercentage = r.RequireFloat(root, "upgradedFishCostPercentage", "");
    g.maxFishFoodFromTankOne = amount("maxFishFoodFromTankOne");
    g.maxFishFoodFromTankTwo = amount("maxFishFoodFromTankTwo");
    g.swimSpeedMultiplier = r.RequireFloat(root, "swimSpeedMultiplier", "");
    g.hungerDepletionMultiplier = r.RequireFloat(root, "hungerDepletionMultiplier", "");
    g.eggXPBonus = r.RequireFloat(root, "eggXPBonus", "");
    Json costs = r.RequireArray(root, "tankUpgradeCosts", "");
    // The costs are appended one by one, so without this the file's list would follow any costs
    // the struct starts with instead of replacing them.
    g.tankUpgradeCosts.clear();
    if (!CheckSize(r, costs, "tankUpgradeCosts", kMaxTankUpgrades)) costs = Json();
    for (size_t i = 0; i < costs.Size(); ++i) {
        const std::string cp = JsonReader::Index("tankUpgradeCosts", i);
        // Both checks get the same path, so a value of the wrong type and one out of range are
        // each reported at their own entry.
        g.tankUpgradeCosts.push_back(
            CheckRange(r, r.ExpectInt(costs.At(i), cp), cp, 0, kMaxAmount, "an amount"));
    }
    g.maxFishFoodFromIAP = amount("maxFishFoodFromIAP");
    g.maxCoinsBeforeUpgrade = amount("maxCoinsBeforeUpgrade");
    g.maxCoinsAfterUpgrade = amount("maxCoinsAfterUpgrade");
    g.maxCoinsBonusFromIAP = amount("maxCoinsBonusFromIAP");
    g.fishCoinsPerMinuteLevel1 = amount("fishCoinsPerMinuteLevel1");
    g.fishCoinsPerMinuteLevel2 = amount("fishCoinsPerMinuteLevel2");
    g.fishCoinsPerMinuteLevel3 = amount("fishCoinsPerMinuteLevel3");
    g.fishCoinsPerMinuteLevel4 = amount("fishCoinsPerMinuteLevel4");
    g.skyboxTransitionTime = r.RequireFloat(root, "skyboxTransitionTime", "", 1);
}

// Reads one disc of the joystick, "base" or "knob". The caller passes the joystick object itself,
// so the path is built from "input.joystick" to make messages give the full place in the file.
InputTuning::Disc ReadDisc(JsonReader& r, const Json& stick, std::string_view key) {
    const std::string p = JsonReader::Member("input.joystick", key);
    Json o = r.RequireObject(stick, key, "input.joystick");
    InputTuning::Disc d;
    d.top = RequireColor(r, o, "top", p);
    d.bottom = RequireColor(r, o, "bottom", p);
    d.outline = r.RequireFloat(o, "outline", p, 0);
    // An outline of 0 is accepted; only a negative width is an error.
    if (d.outline < 0) r.Error(JsonReader::Member(p, "outline"), "expected a width of 0 or more");
    return d;
}

void ReadInput(JsonReader& r, const Json& root, InputTuning& in) {
    Json o = r.RequireObject(root, "input", "");
    in.doubleTapTime = r.RequireFloat(o, "doubleTapTime", "input", in.doubleTapTime);
    in.maxRangeFromCentre = r.RequireFloat(o, "maxRangeFromCentre", "input", in.maxRangeFromCentre);
    in.maxScreenPos = r.RequireFloat(o, "maxScreenPos", "input", in.maxScreenPos);
    // The current value is passed as the fallback, so a file that leaves out a size keeps the one
    // InputTuning starts with.
    in.joystickBaseSize = r.OptionalFloat(o, "joystickBaseSize", "input", in.joystickBaseSize);
    in.joystickKnobSize = r.OptionalFloat(o, "joystickKnobSize", "input", in.joystickKnobSize);
    if (in.maxRangeFromCentre <= 0)
        r.Error("input.maxRangeFromCentre", "expected a positive number");
    Json stick = r.RequireObject(o, "joystick", "input");
    in.joystickAnchor = RequireVec2(r, stick, "anchor", "input.joystick");
    in.joystickOutlineColour = RequireColor(r, stick, "outlineColour", "input.joystick");
    in.joystickBase = ReadDisc(r, stick, "base");
    in.joystickKnob = ReadDisc(r, stick, "knob");
}

void ReadCamera(JsonReader& r, const Json& root, CameraTuning& c) {
    Json o = r.RequireObject(root, "camera", "");
    c.moveCam = r.RequireBool(o, "moveCam", "camera");
    c.camZoomSpeed = r.RequireFloat(o, "camZoomSpeed", "camera", c.camZoomSpeed);
    // A curve rather than a single number, unlike the zoom speed above.
    c.camMoveSpeed = RequireCurve(r, o, "camMoveSpeed", "camera");
    c.orthographicSize = r.RequireFloat(o, "orthographicSize", "camera", c.orthographicSize);
    c.fieldOfView = r.RequireFloat(o, "fieldOfView", "camera", c.fieldOfView);
    c.depth = r.RequireFloat(o, "depth", "camera", c.depth);
    // The clip planes are the only camera members a file may omit; they then keep CameraTuning's
    // own values.
    c.nearClipPlane = r.OptionalFloat(o, "nearClipPlane", "camera", c.nearClipPlane);
    c.farClipPlane = r.OptionalFloat(o, "farClipPlane", "camera", c.farClipPlane);
    c.fogStart = r.RequireFloat(o, "fogStart", "camera", c.fogStart);
    c.fogEnd = r.RequireFloat(o, "fogEnd", "camera", c.fogEnd);
    c.fogColor = RequireColor(r, o, "fogColor", "camera");
    c.background = RequireColor(r, o, "background", "camera");
}

} // namespace

std::optional<SettingsData> ParseSettings(std::string_view text, std::string& error,
                                          const std::string& fileName) {
    JsonReader r(fileName);
    Json root = ParseDesignerJson(r, text);
    SettingsData out;
    auto global = std::make_shared<game::GlobalSettings>();
    // The order of the tests matters: the root is examined only if the text parsed, and the
    // section readers run only on an object, so broken JSON doesn't also produce a string of
    // missing-member errors.
    if (r.Ok() && r.ExpectObject(root, "")) {
        ReadSkies(r, root, out);
        out.menuSky = r.RequireString(root, "menuSky", "");
        // Called only for its check, so the returned pointer is dropped; menuSky stays a name, to
        // be looked up in skies.
        if (!out.menuSky.empty()) FindSky(r, out, out.menuSky, "menuSky");
        ReadProgression(r, root, out, *global);
        ReadGlobal(r, root, *global);
        ReadInput(r, root, out.input);
        ReadCamera(r, root, out.camera);
    }
    // The single point where problems turn into failure. Just one message reaches the caller, and
    // the partly filled result is thrown away.
    if (!r.Ok()) {
        error = r.FirstError();
        return std::nullopt;
    }
    out.global = std::move(global);
    return out;
}

// On failure, error holds the message either from loading the text or from parsing it, and the
// result is empty in both cases.
std::optional<SettingsData> LoadSettings(std::string& error) {
    auto text = LoadDesignerText("settings.json", error);
    if (!text) return std::nullopt;
    return ParseSettings(*text, error);
}

} // namespace content
