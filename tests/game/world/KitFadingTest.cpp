// The faded world: one mesh merged from the faded objects' meshes where they stood, drawn in
// the background with an ease-in fade while it recedes, and removed once its time is up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "game/GameTestScene.h"
#include "game/world/KitFading.h"

using namespace engine;
using namespace game;

namespace {

// Each call builds a separate mesh, so the rock and the weed never share one. The vertex order
// matters: the tests pick single corners of the merged mesh by index.
std::shared_ptr<Mesh> Triangle() {
    auto m = std::make_shared<Mesh>("tri");
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m->triangles = {0, 1, 2};
    m->RecalculateBounds();
    return m;
}

class KitFadingTest : public ::testing::Test {
protected:
    game_test::GameScene scene;
    KitFading* fading = nullptr;
    // Kept apart from fading->enemyMat, which is replaced by a copy at creation, so a test can
    // still tell whether the original was touched.
    std::shared_ptr<Material> designerMat = std::make_shared<Material>("Enemy", Color::white);
    std::vector<Ref<MeshFilter>> filters;

    void SetUp() override {
        scene.BeginLoad();
        GameObject* obj = scene.CreateGameObject("KitFading");
        fading = obj->AddComponent<KitFading>();
        fading->fadeTime = 1;
        fading->fadeTranslationSpeed = 8;
        fading->enemyMat = designerMat;
        // A rock at (10, 0) and a weed under a scaled parent at (0, 5).
        GameObject* rock = scene.CreateGameObject("Rock");
        rock->transform().SetPosition({10, 0, 0});
        rock->AddComponent<MeshFilter>()->sharedMesh = Triangle();
        GameObject* parent = scene.CreateGameObject("Clump");
        parent->transform().SetPosition({0, 5, 2});
        // Scale and offset together make the weed's place depend on its whole parent chain; a
        // merge using only local positions would put it elsewhere.
        parent->transform().SetLocalScale({2, 2, 2});
        GameObject* weed = scene.CreateGameObject("Weed", parent);
        weed->transform().SetLocalPosition({1, 0, 0});
        weed->AddComponent<MeshFilter>()->sharedMesh = Triangle();
        scene.EndLoad();
        // The merge follows this order: vertices 0 to 2 come from the rock, 3 to 5 from the weed.
        filters = {rock->GetComponent<MeshFilter>(), weed->GetComponent<MeshFilter>()};
    }
    // Matches the frame as well as the mesh, so an entry queued in an earlier frame does not count
    // as drawn. The result points into the queue, so read it before the next step.
    const Graphics::QueuedMesh* DrawnNow(const Fader* f) const {
        for (const auto& q : Graphics::Queued())
            if (q.frame == Time::frameCount() && q.mesh == f->combinedMesh) return &q;
        return nullptr;
    }
};

TEST_F(KitFadingTest, FadingMeshIsMergedWhereTheObjectsStood) {
    EXPECT_EQ(KitFading::instance(), fading);
    EXPECT_NE(fading->enemyMat, designerMat) << "a private copy at creation";
    Fader* f = KitFading::AddFadingKit(filters);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(KitFading::count, 1);
    EXPECT_EQ(f->meshArr.size(), 2u);
    const Mesh& m = *f->combinedMesh;
    ASSERT_EQ(m.vertices.size(), 6u);
    EXPECT_EQ(m.vertices[1], (Vec3{11, 0, 0}));
    EXPECT_EQ(m.vertices[3], (Vec3{2, 5, 2})); // parent (0, 5, 2) + scale 2 * local (1, 0, 0)
    // The corner (0, 1, 0) moves by the weed's (1, 0, 0) to (1, 1, 0), doubles to (2, 2, 0), then
    // shifts by the parent's (0, 5, 2).
    EXPECT_EQ(m.vertices[5], (Vec3{2, 7, 2}));
    // The weed's own indices 0, 1, 2 are raised by the three vertices merged before them.
    EXPECT_EQ(m.triangles, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    // Frozen: moving the objects afterwards leaves the copy alone.
    filters[0]->transform().SetPosition({-50, 0, 0});
    EXPECT_EQ(f->combinedMesh->vertices[0], (Vec3{10, 0, 0}));
    // The vertices already hold world positions, so the fader starts with no offset of its own.
    EXPECT_EQ(f->pos, (Vec3{0, 0, 0}));
    EXPECT_EQ(f->fadeTimer, 0);
}

TEST_F(KitFadingTest, FadeEasesOutRecedesAndEndsOnceItsTimeHasPassed) {
    int completed = 0;
    Fader* f = KitFading::AddFadingKit(filters, [&] { ++completed; });
    const int bg = Layers::NameToLayer("BG");
    const float dt =
        0.25f; // exact steps: the timer reaches 1 in the 4th frame, passes it in the 5th
    for (int frame = 1; frame <= 4; ++frame) {
        scene.Step(dt);
        ASSERT_EQ(KitFading::count, 1) << frame;
        // Alpha lags the movement by one step: frame 1 has t = 0 and alpha 1 - 2^-10 but z is
        // already 2, while frame 4 has t = 0.75, alpha about 0.823 and z = 8.
        const float t = (frame - 1) * dt; // the timer before this frame's step
        EXPECT_FLOAT_EQ(f->sharedMat->color.a, 1 - std::exp2(10 * (t - 1))) << frame;
        EXPECT_FLOAT_EQ(f->pos.z, 8 * dt * frame);
        const Graphics::QueuedMesh* q = DrawnNow(f);
        ASSERT_NE(q, nullptr) << frame;
        EXPECT_EQ(q->layer, bg);
        EXPECT_EQ(q->material, f->sharedMat);
        EXPECT_FLOAT_EQ(q->matrix(2, 3), f->pos.z);
    }
    EXPECT_FLOAT_EQ(1 - std::exp2(-10.0f), 1 - 1.0f / 1024);
    EXPECT_EQ(completed, 0);
    // This step removes the fader, so f must not be read after it.
    scene.Step(dt);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(KitFading::count, 0);
    EXPECT_TRUE(KitFading::fadingKits().empty());
    EXPECT_EQ(designerMat->color, Color::white) << "the designer's material never fades";
    // The alpha changes on the fader's sharedMat; enemyMat has to stay opaque for later fades.
    EXPECT_EQ(fading->enemyMat->color, Color::white);
}

TEST_F(KitFadingTest, FadesEndInTheirOwnTimeAndMayStartNewOnes) {
    fading->fadeTime = 0.5f;
    std::vector<int> done;
    // The callback adds a fader during the very step that ends this one, so the list has to cope
    // with growing then.
    KitFading::AddFadingKit(filters, [&] {
        done.push_back(1);
        KitFading::AddFadingKit(filters, [&] { done.push_back(3); });
    });
    // This head start makes the first fade end one frame before the second.
    scene.Step(0.25f);
    Fader* second = KitFading::AddFadingKit(filters, [&] { done.push_back(2); });
    Fader* dropped = KitFading::AddFadingKit(filters, [&] { done.push_back(99); });
    // Removing a fade early drops its callback too: 99 must not show up in done.
    KitFading::RemoveFadingKit(dropped);
    EXPECT_EQ(KitFading::count, 2);
    EXPECT_EQ(KitFading::fadingKits()[1].get(), second);
    // With 0.5 s a fade ends in its third step: the first here at i = 1, the second at i = 2, and
    // the nested one by i = 4 even if it starts counting a frame late.
    for (int i = 0; i < 6; ++i)
        scene.Step(0.25f);
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(KitFading::count, 0);
}

} // namespace
