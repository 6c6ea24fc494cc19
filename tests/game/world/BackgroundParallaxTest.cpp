// The endless background: the 3x3 tile block around the player, its re-centring, the set
// change at a new stage with the old set's fade, and the round reset.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "game/core/GameController.h"
#include "game/world/BackgroundKit.h"
#include "game/world/BackgroundParallax.h"

using namespace engine;
using game::BackgroundKit;
using game::BackgroundParallax;
using game::Vec2Int;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kW = 40, kH = 30;

class BackgroundParallaxTest : public ::testing::Test {
protected:
    Scene scene;
    GameObject* player = nullptr;
    std::vector<std::shared_ptr<Material>> materials;
    BackgroundParallax* bg = nullptr;

    static TemplatePtr Tile(const char* name) {
        return MakeTemplate(name, [](GameObject& root) {
            root.AddComponent<BackgroundKit>()->backgroundRect = Rect{0, 0, kW, kH};
        });
    }

    // Three stages of tiles, each with its own material; the block follows `player`.
    void Build(Vec3 playerPos = {}, int sets = 3) {
        player = scene.CreateGameObject("Player");
        player->transform().SetPosition(playerPos);
        GameObject* go = scene.CreateGameObject("Background");
        go->SetActive(false);
        bg = go->AddComponent<BackgroundParallax>();
        const Color cols[] = {{0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 1}, {0.7f, 0.8f, 0.9f, 1}};
        for (int i = 0; i < sets; ++i) {
            bg->backgroundKitTemplates.push_back(Tile("tile"));
            materials.push_back(std::make_shared<Material>("bg", cols[i]));
        }
        bg->backgroundMaterials = materials;
        bg->target = player;
        go->SetActive(true);
        scene.Step(kDt); // first frame: tiles made, set 0 shown
    }

    void MovePlayer(Vec3 p) { player->transform().SetPosition(p); }
    void Seconds(float s) {
        for (float t = 0; t < s; t += kDt)
            scene.Step(kDt);
    }
    bool SetActive(int set) const {
        for (const auto& k : bg->backgroundkits[static_cast<size_t>(set)])
            if (!k->gameObject().activeSelf()) return false;
        return true;
    }
    bool SetHidden(int set) const {
        for (const auto& k : bg->backgroundkits[static_cast<size_t>(set)])
            if (k->gameObject().activeSelf()) return false;
        return true;
    }
    // The block of `set` is centred on cell (cx, cy), in reading order from the bottom row.
    void ExpectBlockAround(int set, int cx, int cy) const {
        for (int k = 0; k < 9; ++k) {
            const BackgroundKit& kit = *bg->backgroundkits[static_cast<size_t>(set)][k];
            const int x = cx + k % 3 - 1, y = cy + k / 3 - 1;
            SCOPED_TRACE(testing::Message() << "tile " << k);
            EXPECT_EQ(kit.location, (Vec2Int{x, y}));
            EXPECT_EQ(kit.transform().position(),
                      (Vec3{kW * static_cast<float>(x), kH * static_cast<float>(y), 0}));
        }
    }
};

TEST_F(BackgroundParallaxTest, TileContainsPointsOfItsAreaCentredOnItsPosition) {
    GameObject* go = scene.CreateGameObject("tile");
    auto* kit = go->AddComponent<BackgroundKit>();
    kit->backgroundRect = Rect{0, 0, kW, kH};
    go->transform().SetPosition({40, 30, 5});
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{40, 30}, true},       {{20, 15}, true},  // centre, lower-left corner
        {{59.9f, 44.9f}, true}, {{60, 30}, false}, // the right and top edges belong to the next
        {{40, 45}, false},      {{19.9f, 30}, false}, {{40, 14.9f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_EQ(kit->CheckPointInRect(c.p), c.inside);
    }
}

TEST_F(BackgroundParallaxTest, FirstFrameShowsTheFirstSetAroundThePlayer) {
    Build();
    EXPECT_EQ(BackgroundParallax::instance(), bg);
    ASSERT_EQ(bg->backgroundkits.size(), 3u);
    EXPECT_EQ(bg->current, 0);
    EXPECT_TRUE(SetActive(0));
    EXPECT_TRUE(SetHidden(1));
    EXPECT_TRUE(SetHidden(2));
    ExpectBlockAround(0, 0, 0);
    ASSERT_EQ(bg->defaultCols.size(), 3u);
    EXPECT_EQ(bg->defaultCols[1], materials[1]->color);
}

// The first cell is rounded from the player's position (halves to even); where that disagrees
// with the tiles' edges (a tile owns its lower edges), the first frame's check settles it.
TEST_F(BackgroundParallaxTest, StartingBlockIsCentredOnTheTileUnderThePlayer) {
    struct Case {
        Vec3 pos;
        int cx, cy;
    } cases[] = {
        {{60, 45, 0}, 2, 2},    // 1.5 rounds to 2, the tile whose lower edges these are
        {{20, 15, 0}, 1, 1},    // 0.5 rounds to 0, but the edges belong to tile 1
        {{-20, -45, 0}, 0, -1}, // -0.5 rounds to 0; -1.5 to -2, whose top edge is not its own
        {{85, -31, 0}, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos.x << ", " << c.pos.y);
        Build(c.pos, 1);
        EXPECT_EQ(bg->playerX, c.cx);
        EXPECT_EQ(bg->playerY, c.cy);
        ExpectBlockAround(0, c.cx, c.cy);
        scene.Destroy(&bg->gameObject());
        scene.Step(kDt);
    }
}

TEST_F(BackgroundParallaxTest, BlockFollowsThePlayerTileByTile) {
    Build();
    struct Step {
        Vec3 pos;
        int cx, cy;
    } steps[] = {
        {{19.9f, 0, 0}, 0, 0}, // still on the centre tile
        {{20, 0, 0}, 1, 0},    // one tile width to the right: the block shifts a column
        {{55, 10, 0}, 1, 0},   {{61, 16, 0}, 2, 1}, // diagonal
        {{35, 0, 0}, 1, 0},    {{-10, -20, 0}, 0, -1}, {{-30, -50, 0}, -1, -2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.pos.x << ", " << s.pos.y);
        MovePlayer(s.pos);
        scene.Step(kDt);
        EXPECT_EQ(bg->playerX, s.cx);
        EXPECT_EQ(bg->playerY, s.cy);
        ExpectBlockAround(0, s.cx, s.cy);
    }
}

TEST_F(BackgroundParallaxTest, StageChangeShowsTheNextSetAndFadesTheOldOneOut) {
    Build();
    MovePlayer({41, 0, 0});
    scene.Step(kDt);
    const Color c0 = materials[0]->color;
    bg->UpgradeBackgroundkits();
    EXPECT_EQ(bg->current, 1);
    EXPECT_TRUE(SetActive(1)); // at once
    ExpectBlockAround(1, 1, 0);
    EXPECT_TRUE(SetActive(0)); // still fading

    Seconds(1.25f);
    EXPECT_NEAR(materials[0]->color.a, 1 - (1 - 120.0f / 255.0f) * 0.5f, 0.02f);
    EXPECT_EQ(materials[0]->color.r, c0.r);
    EXPECT_TRUE(SetActive(0));
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(materials[0]->color.a, 120.0f / 255.0f);
    EXPECT_TRUE(SetHidden(0));
    EXPECT_TRUE(SetActive(1));
    EXPECT_EQ(materials[1]->color, bg->defaultCols[1]);

    // Only the current set follows the player now.
    MovePlayer({81, 0, 0});
    scene.Step(kDt);
    ExpectBlockAround(1, 2, 0);
}

TEST_F(BackgroundParallaxTest, PastTheLastSetTheLastSetStays) {
    Build({}, 2);
    bg->UpgradeBackgroundkits();
    Seconds(3);
    bg->UpgradeBackgroundkits();
    EXPECT_EQ(bg->current, 1);
    Seconds(3);
    EXPECT_TRUE(SetActive(1));
    EXPECT_EQ(materials[1]->color, bg->defaultCols[1]);
}

// The round can end while the old set is still fading: the reset must not leave it behind.
TEST_F(BackgroundParallaxTest, RoundResetBringsBackTheFirstSetAtTheOriginMidFade) {
    Build();
    MovePlayer({100, 70, 0});
    scene.Step(kDt);
    bg->UpgradeBackgroundkits();
    Seconds(0.5f);
    bg->UpgradeBackgroundkits();
    Seconds(1);
    ASSERT_LT(materials[1]->color.a, 1);

    game::GameController::ResetGame().Raise();
    EXPECT_EQ(bg->current, 0);
    EXPECT_EQ(bg->playerX, 0);
    EXPECT_EQ(bg->playerY, 0);
    EXPECT_TRUE(SetActive(0));
    EXPECT_TRUE(SetHidden(1));
    EXPECT_TRUE(SetHidden(2));
    ExpectBlockAround(0, 0, 0);
    for (size_t i = 0; i < materials.size(); ++i)
        EXPECT_EQ(materials[i]->color, bg->defaultCols[i]);

    MovePlayer({0, 0, 0});
    Seconds(3); // the stopped fades never come back
    EXPECT_TRUE(SetActive(0));
    EXPECT_EQ(materials[0]->color, bg->defaultCols[0]);
    bg->UpgradeBackgroundkits(); // and the stages start over
    EXPECT_EQ(bg->current, 1);
}

TEST_F(BackgroundParallaxTest, QuittingPutsTheSharedMaterialsBack) {
    Build();
    bg->UpgradeBackgroundkits();
    Seconds(1);
    ASSERT_NE(materials[0]->color, bg->defaultCols[0]);
    scene.SendApplicationQuit();
    EXPECT_EQ(materials[0]->color, bg->defaultCols[0]);
}

} // namespace
