#pragma once
// Assembles the one scene from designer data: the managers, the camera rig, input and the
// interface canvas.
#include <string>

#include "content/SettingsData.h"

namespace content {
struct RoundData;
}

namespace engine {
class Scene;
}

namespace content {

// Builds everything inside one load, so every creation step can find the objects it needs.
// Returns false with a one-line `error` when the data cannot make a scene. With round data
// the world of a round is built too (the player fish, creatures, kits, backgrounds, water);
// while no main menu is built, the first round starts on the first frame.
bool BuildScene(engine::Scene& scene, const SettingsData& data, std::string& error,
                const RoundData* round = nullptr);

} // namespace content
