#pragma once
// Builds the fish tank into the scene from the tank file: the backdrop, one stage per tank
// level and per skin with podiums and a chest, the egg models, the crab, the swimming area,
// the tank camera with its nine viewpoint markers. The tank sits on its own render layer,
// which only its camera draws.
#include <string>

namespace engine {
class Scene;
}

namespace content {

struct TankData;
struct WorldData;

// The render layer of everything in the tank.
int TankLayer();

// Within a scene load. The chest's effects are the tank file's own.
void BuildTank(engine::Scene& scene, const TankData& data, const WorldData* world);

} // namespace content
