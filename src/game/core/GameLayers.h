#pragma once
// The game's collision and render layers. Their numbers are fixed (layer 1 is "Water", and so
// on after the engine's "Default"): culling masks and the collision matrix are written in them.
#include <array>
#include <string_view>

namespace game {

class GameLayers {
public:
    // Layers 1 to 11, in order.
    static constexpr std::array<std::string_view, 11> names = {
        "Water",           "Food", "Pickup", "BG",    "BG2", "UI", "Obstacle",
        "IgnoreCollision", "Sand", "Lava",   "Death",
    };

    // Names the current scene's layers; content calls it when it builds the scene, before
    // any object wakes.
    static void Register();

    // The layer a name stands for, -1 when it is not one of the game's. Needs no scene:
    // designer data is checked before the scene exists.
    static constexpr int NameToLayer(std::string_view name) {
        if (name == "Default") return 0;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i) + 1;
        return -1;
    }
};

} // namespace game
