#pragma once
// The presentation effects of the scene, from assets/effects.json: the full-screen flash
// (with its named flash animations), rows of light shafts hanging from the water surface,
// drifting bubbles around the view and the testers' frame-rate readout.
//
// effects.json:
//   "flash": {"sortingOrder": -32768..32767, "colour": colour,
//             "animations": [{"name": text, "alpha": curve of 0..1}, ...] (at most 32),
//             "roundStart": name of an animation, or "" for none}
//   "lightRays": [{"layer": layer name, "position": [x, y, z] (the row's left end at the
//                  surface, relative to the camera's start), "numRays": 1..64, "spacing": > 0,
//                  "scrollSpeed": >= 0, "scrollDir": [x, y, z] without a +x part,
//                  "rayWidth": > 0, "rayHeight": > 0, "rayDirection": [x, y, z],
//                  "startColour": colour, "endColour": colour}, ...] (at most 16 rows)
//   "bubbles": {"enabled": bool (default true), "layer": layer name, "position": [x, y, z]
//               (relative to the camera's start; the emitter follows the view),
//               "rate": per second, "lifetime": [min, max], "speed": [min, max],
//               "size": [min, max], "spread": emitter half width, "angle": degrees,
//               "buoyancy": upward pull, "colours": [colour, colour], "maxParticles": 1..2000,
//               "fade": [in, out] (fractions of a bubble's life: fully shown from `in`, fading
//               out from `out`), "growth": [start, end] (size factor over its life)}
//   "framerate": {"updateInterval": seconds > 0}
// Colours and curves as in DataReaders.h. Every file also keeps the bounds of DataReaders.h
// (4 MiB, nesting 64 deep, 4096 entries in any one array or object); a value past a bound
// refuses the file, naming the place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr int kMaxFlashAnimations = 32;
inline constexpr int kMaxLightRows = 16;

struct FlashAnimationDesc {
    std::string name;
    engine::Curve alpha;
};

struct FlashDesc {
    int sortingOrder = 100;
    engine::Color colour = engine::Color::white;
    std::vector<FlashAnimationDesc> animations;
    std::string roundStart; // "" for none
};

struct LightRowDesc {
    int layer = 0;
    engine::Vec3 position{};
    int numRays = 6;
    float spacing = 3;
    float scrollSpeed = 0.3f;
    engine::Vec3 scrollDir{-1, 0, 0};
    float rayWidth = 1;
    float rayHeight = 20;
    engine::Vec3 rayDirection{0, -1, 0};
    engine::Color startColour{1, 1, 1, 0.2f};
    engine::Color endColour{1, 1, 1, 0};
};

struct BubblesDesc {
    bool enabled = true;
    int layer = 0;
    engine::Vec3 position{};
    float rate = 5;
    engine::Vec2 lifetime{6, 10}, speed{0.5f, 1}, size{0.05f, 0.2f};
    float spread = 6;
    float angle = 8;
    float buoyancy = 0.02f;
    engine::Color colourA = engine::Color::white, colourB = engine::Color::white;
    int maxParticles = 150;
    engine::Vec2 fade{0.15f, 0.8f}, growth{0.7f, 1.2f};
};

struct EffectsData {
    FlashDesc flash;
    std::vector<LightRowDesc> lightRows;
    BubblesDesc bubbles;
    float framerateInterval = 0.5f;
};

std::optional<EffectsData> ParseEffects(std::string_view text, std::string& error,
                                        const std::string& fileName = "effects.json");
std::optional<EffectsData> LoadEffects(std::string& error);

// Builds the effects' objects; call inside the scene's load.
void BuildEffects(engine::Scene& scene, const EffectsData& data);

} // namespace content
