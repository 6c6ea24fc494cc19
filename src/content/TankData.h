#pragma once
// The fish tank file assets/tank.json: where the tank sits, its camera viewpoints, its look
// (pictures in art.json's picture language), its stages per tank level and its skins, the egg
// and chest art, the ad crab and the fish-food packs.
//
// {
//   "position": [x, y],                  // the tank in the world, far from where rounds are played
//   "swimmingRect": [x, y, w, h],        // centre offset from the tank, and size
//   "fishScale": [min, max],             // the tank fish's size range (> 0, min <= max)
//   "preFTUECoins": n, "coinsFromAdCrab": n,   // whole numbers >= 0
//   "camera": {"background": colour, "markers": {"<CameraPositions name>": {"at": [x, y],
//              "size": half-height}, ...}}      // all nine viewpoints
//   "pictures": {name: [shape, ...]},    // the tank's own pictures (art.json's shape form)
//   "backdrop": [placed, ...],           // water, sand, plants: shown behind every stage
//   "eggs": [picture, picture, picture, picture],   // one per rarity, Common..Spooky
//   "chest": {"regular": picture, "mega": picture, "effects": {
//             "fullIdle": idle, "fullIdleMega": idle, "megaIdle": idle,   // while shown: regular
//                                      // chest full, large chest full, large chest not full
//             "collect": burst, "collectFull": burst, "megaCollectFull": burst}},   // on a
//                                      // collection below capacity, at capacity (regular,
//                                      // large chest)
//   "crab": {"picture": name, "at": [x, y], "size": s, "touch": [w, h]},
//   "stages": [stage, ...],              // one per tank level, at least 4
//   "skins": [{"name": phrase, "cost": n, ...stage}, ...],   // at least 3
//   "screenViews": {"<PanelID name>": "<CameraPositions name>", ...},   // per screen
//   "foodPacks": [{"amount": n, "cost": n}, ...]             // at least 1, both > 0
// }
// placed = {"picture": name, "at": [x, y], "scale": s | [sx, sy], "rotation": degrees,
//           "depth": z}; stage = {"decor": [placed, ...], "podiums": [[x, y], ...] (1..4),
// "podium": picture, "chestAt": [x, y]}. Picture names are looked up in "pictures" first, then
// in art.json. Effects have world.json's effect form; an idle effect loops with a "rate" above 0
// (and no "count"), a burst plays once with a "count" above 0 (and no "rate").
#include <optional>
#include <string>
#include <vector>

#include "content/ArtData.h"
#include "content/WorldData.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "game/ui/PanelID.h"

namespace content {

struct SettingsData;
struct WorldData;

struct PlacedPicture {
    PicturePtr picture;
    engine::Vec2 at{};
    engine::Vec2 scale{1, 1};
    float rotation = 0;
    float depth = 0;
};

struct TankStageDesc {
    std::string name; // skins only: the phrase shown (and translated)
    int cost = 0;     // skins only
    std::vector<PlacedPicture> decor;
    std::vector<engine::Vec2> podiums;
    PicturePtr podium;
    engine::Vec2 chestAt{};
};

struct CameraMarkerDesc {
    engine::Vec2 at{};
    float size = 5;
};

struct FoodPack {
    int amount = 0;
    int cost = 0;
};

struct TankData {
    engine::Vec2 position{};
    engine::Rect swimmingRect{0, 0, 8, 4};
    float minFishScale = 1, maxFishScale = 1;
    int preFTUECoins = 0, coinsFromAdCrab = 0;
    engine::Color cameraBackground{0.05f, 0.3f, 0.45f, 1};
    std::vector<CameraMarkerDesc> markers; // by CameraPositions value, all nine
    std::vector<PlacedPicture> backdrop;
    std::vector<PicturePtr> eggs; // by rarity
    PicturePtr regularChest, megaChest;
    // The chest's particle effects: idle by chest state, and the bursts of a collection.
    EffectDesc fullIdleEffect, fullIdleMegaEffect, megaIdleEffect;
    EffectDesc collectEffect, collectFullEffect, megaCollectFullEffect;
    PicturePtr crab;
    engine::Vec2 crabAt{};
    float crabSize = 1;
    engine::Vec2 crabTouch{1, 1};
    std::vector<TankStageDesc> stages, skins;
    std::vector<FoodPack> foodPacks;
    std::vector<std::pair<game::PanelID, int>> screenViews; // panel -> CameraPositions value
    ArtLibrary pictures; // the file's own pictures (kept alive with the data)
};

// Parses and checks the tank file against the art library and the tuning record (an upgrade
// cost at every tank level); the world is not consulted (the chest's effects are the tank
// file's own). Nothing, with a one-line `error` naming the file, the place and the expectation,
// on bad data.
std::optional<TankData> ParseTank(std::string_view text, const ArtLibrary& art,
                                  const SettingsData& settings, const WorldData* world,
                                  std::string& error, const std::string& fileName = "tank.json");
std::optional<TankData> LoadTank(const ArtLibrary& art, const SettingsData& settings,
                                 const WorldData* world, std::string& error);

} // namespace content
