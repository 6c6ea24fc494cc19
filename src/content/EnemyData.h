#pragma once
// The creature file assets/creatures.json: the enemy fish of every level (plain, jelly,
// charging and chasing kinds), the gold fish, the shooting fish, the sea mine, the coin and
// the props (rocks and plants) that kits place.
//
// {
//   "fish": [fish, ...],         every level requirement 0..17 at least twice (at most 256 fish)
//   "goldFish": fish + {"fleeDistance": d, "coins": 0..1000000, "spawnRadius": r (how near the
//   player
//               a gold fish spot must come to spawn one)},
//   "shootingFish": fish + {"dashDelay": s},
//   "mine": {"picture": name, "size": s, "radius": r, "explosion": effect,
//            "level": n (the level the player needs to eat one: above the cap, so never)},
//   "coin": {"picture": name, "size": s, "radius": r, "value": 0..1000000, "effect": effect},
//   "props": {name: {"picture": name, "size": s, "solid": bool,
//                    "box": [w, h] | "circle": r (the collider of a solid prop)}},
//   "warningRing": {"picture": name, "minWidth": w, "scale": f} (the ring shown around a fish
//                  that can bite the player: size x max(collider width, minWidth) x scale),
//   "faces": {"friendly": face, "angry": face,
//             "on": {picture name: {"eye": [x, y], "mouth": [x, y], "scale": s (0..10, 1 if
//                    left out)}, ...}}
//            (the face a fish wears while the player can eat it, or while it cannot bite, and
//            the one it wears while it can eat the player; every fish's picture needs a place
//            in "on": where the eye's and the mouth's origins go in the picture, both scaled)
// }
// face = {"eye": picture, "mouth": picture} (a mouth's origin is its snout end)
// fish = {"name": text, "kind": "fish"|"jelly"|"charging"|"chasing", "level": n,
//         "picture": name, "tint": colour, "size": s, "collider": [w, h],
//         "swimSpeed": v, "swimRange": d, "swimCurve": curve, "detectionRadius": r,
//         "points": 0..1000000, "experience": 0..1000000, "killsPlayer": bool,
//         "deathEffect": effect, "deathColours": [[colour, colour], ...] (at most 16),
//         "warningAudio": item, "level": 0..99,
//         "copies": 1..99 (idle copies the enemy pool makes before the first round, 3 if left out;
//         for the entries of "fish"),
//         jelly: "inRangeKillDelay"; charging: "followPlayerTime", "chargeDelay", "chargeSpeed",
//         "accelerationSpeed", "decelerationSpeed"; chasing: "chaseSpeed"}
// Every file also keeps the bounds of DataReaders.h (4 MiB, nesting 64 deep, 4096 entries in
// any one array or object); a value past a bound refuses the file, naming the place.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ArtData.h"
#include "content/WorldData.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace content {

inline constexpr int kMaxFish = 256;
inline constexpr int kMaxDeathColours = 16;
// Points, experience and coins a creature or coin gives: far above any designer's, low enough
// that a round's sums stay far from the counters' ceiling.
inline constexpr int kMaxCreatureReward = 1000000;

enum class FishKind { Fish, Jelly, Charging, Chasing, Gold, Shooting };

struct FishDesc {
    std::string name;
    FishKind kind = FishKind::Fish;
    int level = 0;
    PicturePtr picture;
    engine::Color tint = engine::Color::white;
    float size = 1;
    engine::Vec2 collider{0.8f, 0.4f};
    float swimSpeed = 1, swimRange = 3, detectionRadius = 5;
    engine::Curve swimCurve;
    int points = 10, experience = 1;
    int copies = 3;
    bool killsPlayer = true;
    std::string deathEffect, warningAudio;
    std::vector<std::pair<engine::Color, engine::Color>> deathColours;
    // Kind-specific values.
    float inRangeKillDelay = 2;
    float followPlayerTime = 1, chargeDelay = 0.5f, chargeSpeed = 8, accelerationSpeed = 10,
          decelerationSpeed = 4;
    float chaseSpeed = 3;
    float fleeDistance = 6;
    int coins = 5;
    float spawnRadius = 14; // the gold fish's spot
    float dashDelay = 1.5f;
    // The picture with the friendly face and with the angry one on it (drawn over the body).
    PicturePtr friendlyLook, angryLook;
};

struct PickupDesc {
    PicturePtr picture;
    float size = 1, radius = 0.3f;
    int value = 1;
    std::string effect;
    int level = 0; // the mine's level requirement
};

struct PropDesc {
    std::string name;
    PicturePtr picture;
    float size = 1;
    bool solid = true;
    bool circle = false;
    engine::Vec2 box{1, 1};
    float radius = 0.5f;
};

struct WarningRingDesc {
    PicturePtr picture;
    float minWidth = 0.6f, scale = 1.4f;
};

inline constexpr float kMaxFaceScale = 10;

// A face, placed on a fish's picture by that picture's entry in "faces.on".
struct FaceDesc {
    PicturePtr eye, mouth;
};

struct CreatureData {
    std::vector<FishDesc> fish;
    FishDesc goldFish, shootingFish;
    PickupDesc mine, coin;
    WarningRingDesc warningRing;
    FaceDesc friendlyFace, angryFace;
    std::map<std::string, PropDesc, std::less<>> props;

    const PropDesc* Prop(std::string_view name) const;
};

// Every level requirement from 0 to this one needs at least kFishPerLevel fish.
constexpr int kTopFishLevel = 17;
constexpr int kFishPerLevel = 2;

std::optional<CreatureData> ParseCreatures(std::string_view text, const ArtLibrary& art,
                                           const WorldData& world, std::string& error,
                                           const std::string& fileName = "creatures.json");

} // namespace content
