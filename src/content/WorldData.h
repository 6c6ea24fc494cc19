#pragma once
// The world file assets/world.json: particle effects by name, the background tile set of
// each stage, the water surface, the kit fade and the shooting-fish spawner.
//
// {
//   "effects": {name: {"colours": [colour, colour], "count": 0..1000, "lifetime": [min, max]
//                      (max at most 60 s), "speed": [min, max], "size": [min, max],
//                      "gravity": g, "radius": r, "duration": s, "loop": bool,
//                      "rate": 0..1000 per second (looping ones; count + rate x lifetime at
//                      most 1000 particles alive at once),
//                      "copies": 0..64 (copies the effect pool makes in advance;
//                      effectPool.prewarmCopies when left out)}}  (at most 64 effects),
//   "effectPool": {"prewarmCopies": 0..64 (copies of each one-shot effect made in advance)},
//   "backgrounds": [{"tile": [w, h], "colour": colour (the stage's material),
//                    "depth": z, "base": colour (the tile's fill),
//                    "decor": [{"picture": name, "at": [x, y], "scale": s}, ...] (at most 64)},
//                    ...]  (one per stage, at most 16),
//   "backgroundShade": f (a tile's fill fades from its base colour to base x f),
//   "water": {"y": top of the water, "width": w, "depth": d, "surfaceColour": colour,
//             "bodyColour": colour (fading out with depth), "thickness": t, "segmentsPerUnit": n
//             (width x segmentsPerUnit at most 4096 segments),
//             "sky"?: {"height": h, "horizon": colour, "zenith": colour} (the sky over it),
//             "waves": [{"length": l, "amplitude": a, "speed": s, "chop": c}, ...] (2 to 16)},
//   "kitFade": {"time": s, "speed": units per second, "colour": colour},
//   "shootingFish": {"checkInterval": s, "chance": curve of game time -> percent},
//   "effectsByLevel": {"evolution": name, "death": name},
//   "currentArrows": {"picture": name, "count": 0..32 (arrows along each current), "size": f (of
//   the
//                     current's shorter side), "spacing": [fx, fy] (of the current's size, from
//                     one arrow to the next, centred), "depth": z},
//   "warningIcon": {"sprite": name, "size": canvas units, "colour": colour} (the screen-edge
//                  icon announcing a shooting fish),
//   "pointsPopup": {"size": [w, h] canvas units, "fontSize": 1..512, "colour": colour} (the
//                  rising "+points" text)
// }
// Every file also keeps the bounds of DataReaders.h (4 MiB, nesting 64 deep, 4096 entries in
// any one array or object); a value past a bound refuses the file, naming the place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ArtData.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace engine {
class Json;
class JsonReader;
} // namespace engine

namespace content {

inline constexpr int kMaxEffects = 64;
inline constexpr int kMaxEffectParticles = 1000;
inline constexpr int kMaxEffectCopies = 64;
inline constexpr float kMaxEffectRate = 1000;
inline constexpr float kMaxEffectLifetime = 60;
inline constexpr int kMaxBackgrounds = 16;
inline constexpr int kMaxDecor = 64;
inline constexpr int kMaxWaves = 16;
inline constexpr int kMaxWaterSegments = 4096;
inline constexpr int kMaxCurrentArrows = 32;

struct EffectDesc {
    std::string name;
    engine::Color colourA = engine::Color::white, colourB = engine::Color::white;
    int count = 12;
    engine::Vec2 lifetime{0.4f, 0.8f}, speed{1, 3}, size{0.1f, 0.3f};
    float gravity = 0, radius = 0.3f, duration = 0.5f, rate = 0;
    bool loop = false;
    int copies = 0; // 0: as many as the pool makes of any effect
};

struct BackgroundDecor {
    PicturePtr picture;
    engine::Vec2 at{};
    float scale = 1;
};

struct BackgroundDesc {
    engine::Vec2 tile{80, 80};
    engine::Color colour = engine::Color::white; // material tint of the whole set
    engine::Color base{0.05f, 0.2f, 0.35f, 1};
    float depth = 30;
    std::vector<BackgroundDecor> decor;
};

struct WaveDesc {
    float length = 10, amplitude = 0.5f, speed = 1, chop = 0.3f;
};

struct WaterDesc {
    float y = 20, width = 120, depth = 6, thickness = 0.15f, segmentsPerUnit = 1;
    engine::Color surfaceColour{0.8f, 0.95f, 1, 0.9f}, bodyColour{0.2f, 0.5f, 0.7f, 0.35f};
    float skyHeight = 0; // no sky band unless the file gives one
    engine::Color skyHorizon{1, 1, 1, 1}, skyZenith{1, 1, 1, 1};
    std::vector<WaveDesc> waves;
};

struct CurrentArrowsDesc {
    PicturePtr picture;
    int count = 3;
    float size = 0.35f;
    engine::Vec2 spacing{0.3f, 0.25f};
    float depth = 0.5f;
};

struct WarningIconDesc {
    SpritePtr sprite;
    float size = 110;
    engine::Color colour{1, 0.3f, 0.25f, 0.9f};
};

struct PointsPopupDesc {
    engine::Vec2 size{260, 90};
    int fontSize = 54;
    engine::Color colour{1.0f, 0.92f, 0.45f, 1};
};

struct WorldData {
    std::vector<EffectDesc> effects;
    std::vector<BackgroundDesc> backgrounds;
    WaterDesc water;
    float kitFadeTime = 1.5f, kitFadeSpeed = 10;
    engine::Color kitFadeColour{0.5f, 0.6f, 0.7f, 1};
    float shootingCheckInterval = 5;
    engine::Curve shootingChance;
    std::string levelEvolutionEffect, levelDeathEffect;
    int effectPrewarmCopies = 6;
    float backgroundShade = 1.25f;
    CurrentArrowsDesc currentArrows;
    WarningIconDesc warningIcon;
    PointsPopupDesc pointsPopup;

    const EffectDesc* Effect(std::string_view name) const;
};

// One effect in the form of world.json's "effects" entries (its name left empty), read from
// the object `e` at `path`; errors go to `r`. The tank file's chest effects use it too.
EffectDesc ReadEffect(engine::JsonReader& r, const engine::Json& e, const std::string& path);

std::optional<WorldData> ParseWorld(std::string_view text, const ArtLibrary& art,
                                    std::string& error, const std::string& fileName = "world.json");

} // namespace content
