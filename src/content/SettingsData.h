#pragma once
// The tuning file assets/settings.json: the game's tuning record, the sky presets, and the
// settings of the controller, input and camera objects of the scene.
//
// {
//   "skies": {name: {"top": colour, "bottom": colour, "topExponent": n, "bottomExponent": n,
//                    "intensity": n}},
//   "menuSky": name, "skyboxTransitionTime": s,
//   "progression": [{"scale": s, "cameraOrthoSize": n, "sky": name (optional)}, ...] (by level,
//                  at most 128),
//   ... the rest of the tuning record's members by their names (egg costs and timers, coin
//   rates, tank and shop limits): every amount (costs, limits, coins per minute, minutes
//   removed by an ad) is a whole number from 0 to 100000000, "tankUpgradeCosts" holds at most
//   16 of them, "eggMinutes" are four numbers from 0 to 525600 (a year),
//   "input": {"doubleTapTime": s, "maxRangeFromCentre": n, "maxScreenPos": n,
//             "joystickBaseSize": canvas units, "joystickKnobSize": canvas units,
//             "joystick": {"anchor": [x, y] (of the canvas), "outlineColour": colour,
//                          "base": disc, "knob": disc}},
//   "camera": {"moveCam": bool, "camZoomSpeed": n, "camMoveSpeed": curve, "orthographicSize": n,
//              "fieldOfView": degrees, "depth": z, "nearClipPlane": n, "farClipPlane": n,
//              "fogStart": n, "fogEnd": n, "fogColor": colour, "background": colour}
// }
// disc = {"top": colour, "bottom": colour (its gradient), "outline": width}
// Every file also keeps the bounds of DataReaders.h (4 MiB, nesting 64 deep, 4096 entries in
// any one array or object); a value past a bound refuses the file, naming the place.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "game/core/GlobalSettings.h"
#include "game/core/SkyboxScriptable.h"

namespace content {

inline constexpr int kMaxAmount = 100000000;
inline constexpr int kMaxTankUpgrades = 16;
inline constexpr int kMaxProgressionLevels = 128;
inline constexpr float kMaxEggMinutes = 525600;

struct InputTuning {
    float doubleTapTime = 0.3f;
    float maxRangeFromCentre = 1.0f;
    float maxScreenPos = 0.15f;
    float joystickBaseSize = 260; // canvas units
    float joystickKnobSize = 120;
    // The floating stick's look: two gradient discs with a shared outline colour.
    struct Disc {
        engine::Color top, bottom;
        float outline = 0;
    };
    engine::Vec2 joystickAnchor{0.5f, 0.2f};
    engine::Color joystickOutlineColour{1, 1, 1, 0.55f};
    Disc joystickBase{{0.85f, 0.95f, 1, 0.22f}, {0.55f, 0.8f, 1, 0.18f}, 6};
    Disc joystickKnob{{1, 1, 1, 0.75f}, {0.7f, 0.88f, 1, 0.65f}, 4};
};

struct CameraTuning {
    bool moveCam = false;
    float camZoomSpeed = 2.0f;
    engine::Curve camMoveSpeed = engine::Curve::Constant(50);
    float orthographicSize = 8.0f;
    float fieldOfView = 40.0f;
    float depth = -10.0f; // camera local z
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float fogStart = 20.0f;
    float fogEnd = 120.0f;
    engine::Color fogColor{0.05f, 0.25f, 0.4f, 1};
    engine::Color background{0.02f, 0.15f, 0.3f, 1};
};

struct SettingsData {
    // Read-only once parsed: a scene gets its own copy with what building adds to it.
    std::shared_ptr<const game::GlobalSettings> global;
    std::map<std::string, game::SkyboxPtr> skies;
    std::string menuSky; // the sky behind the menus before any round
    InputTuning input;
    CameraTuning camera;
};

// Parses and validates the tuning file's text. On bad data, returns nothing and sets
// `error` to one line naming the file, the place in it and what was expected.
std::optional<SettingsData> ParseSettings(std::string_view text, std::string& error,
                                          const std::string& fileName = "settings.json");

// Loads assets/settings.json through the resource folder.
std::optional<SettingsData> LoadSettings(std::string& error);

} // namespace content
