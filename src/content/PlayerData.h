#pragma once
// The player file assets/player.json: the fish's tuning and the default character's art.
//
// {
//   "maxHealth": 100, "healthDepletionRate": curve, "healthDepletionLevelUpDelay": s,
//   "fishValue": curve, "experienceCurve": curve (its last key is the level cap, 17 to 99),
//   "moveSpeed": curve, "acceleration": n, "stoppingSpeed": n, "gravity": n,
//   "snapRotationThreshold": degrees, "moveSpeedTransitionRate": n, "scaleSpeed": n,
//   "boost": curve, "lowHealthFlash": curve, "flashThreshold": 0..1,
//   "invincibleTransitionTimer": s, "majorTransformationIntervals": 1..99, "doublePointsChance":
//   0..1, "startPosition": [x, y], "effects": {"death": e, "evolve": e, "splash": e, "boost": e,
//   "bubbles": e} (names of effects in world.json),
//   "character": {"name": text, "deathColours": [[colour, colour], ...] (at most 32),
//                 "trail": {"time": s up to 10 (how long a trail point lasts),
//                           "minVertexDistance": d},
//                 "levels": [{"picture": name, "size": n, "collider": [x, y, w, h],
//                             "trailWidth": n, "trailColour": colour}, ...] (1 to 32)}
// }
// Curves are read as DataReaders.h describes. Every file also keeps the bounds of DataReaders.h
// (4 MiB, nesting 64 deep, 4096 entries in any one array or object); a value past a bound
// refuses the file, naming the place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ArtData.h"
#include "content/WorldData.h"
#include "engine/storage/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace content {

struct PlayerArtLevel {
    PicturePtr picture;
    std::string pictureName;
    float size = 1;                       // picture units to world units
    engine::Rect collider{0, 0, 1, 0.5f}; // offset and size at scale 1
    float trailWidth = 0.3f;
    engine::Color trailColour{1, 1, 1, 0.35f};
};

struct PlayerData {
    float maxHealth = 100;
    engine::Curve healthDepletionRate, fishValue, experienceCurve, moveSpeed, boost, lowHealthFlash;
    float healthDepletionLevelUpDelay = 0;
    float acceleration = 1, stoppingSpeed = 1, gravity = 10, snapRotationThreshold = 45;
    float moveSpeedTransitionRate = 1, scaleSpeed = 1, flashThreshold = 0.25f;
    float invincibleTransitionTimer = 2, doublePointsChance = 0;
    int majorTransformationIntervals = 5;
    engine::Vec2 startPosition{0, 0};
    std::string deathEffect, evolveEffect, splashEffect, boostEffect, bubblesEffect;

    std::string characterName;
    std::vector<std::pair<engine::Color, engine::Color>> deathColours;
    float trailTime = 0.35f, trailMinVertexDistance = 0.15f;
    std::vector<PlayerArtLevel> levels;
};

// The smallest level cap the round's data must allow (18 levels, four stages).
constexpr int kMinLevelCap = 17;
constexpr int kMaxLevelCap = 99;
constexpr int kMaxPlayerArtLevels = 32;
constexpr float kMaxTrailSeconds = 10;

// One art level {"picture", "size", "collider", "trailWidth", "trailColour"} at `path`; the
// roster's characters use the same form.
PlayerArtLevel ReadArtLevel(engine::JsonReader& r, const ArtLibrary& art, const engine::Json& level,
                            std::string_view path);
// The optional "deathColours" member of a character object at `path`.
std::vector<std::pair<engine::Color, engine::Color>>
ReadDeathColours(engine::JsonReader& r, const engine::Json& character, std::string_view path);

std::optional<PlayerData> ParsePlayer(std::string_view text, const ArtLibrary& art,
                                      const WorldData& world, std::string& error,
                                      const std::string& fileName = "player.json");

} // namespace content
