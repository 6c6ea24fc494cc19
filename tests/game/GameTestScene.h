#pragma once
// A scene named the way content names it: the game's layers exist before anything wakes.
// Fixtures whose code looks layers up by name hold one instead of a bare engine::Scene.
#include "engine/core/Scene.h"
#include "game/core/GameLayers.h"

namespace game_test {

class GameScene : public engine::Scene {
public:
    GameScene() { game::GameLayers::Register(); }
};

} // namespace game_test
