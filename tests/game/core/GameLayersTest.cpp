// The game's layer numbers are written into culling masks and the collision matrix: each name
// keeps its number, with or without a scene.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "game/core/GameLayers.h"

namespace {

TEST(GameLayersTest, EachNameKeepsItsNumberInTheSceneAndWithout) {
    struct Case {
        const char* name;
        int layer;
    } cases[] = {{"Default", 0}, {"Water", 1},    {"Food", 2},
                 {"Pickup", 3},  {"BG", 4},       {"BG2", 5},
                 {"UI", 6},      {"Obstacle", 7}, {"IgnoreCollision", 8},
                 {"Sand", 9},    {"Lava", 10},    {"Death", 11},
                 {"food", -1},   {"", -1}};
    engine::Scene scene;
    game::GameLayers::Register();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::GameLayers::NameToLayer(c.name), c.layer);
        EXPECT_EQ(engine::Layers::NameToLayer(c.name), c.layer);
        if (c.layer >= 0) {
            EXPECT_EQ(engine::Layers::LayerToName(c.layer), c.name);
        }
    }
    EXPECT_EQ(engine::Layers::LayerToName(12), "") << "the game names eleven layers";
}

} // namespace
