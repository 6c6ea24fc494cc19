/*
 * Tests a light shaft drawn as a four-corner mesh, and a scroller that turns one such shaft into
 * an endlessly drifting row. A ray builds its mesh and a child renderer once a frame has run. The
 * scroller copies a template ray when its rig is shown, shifts the copies each frame, and moves a
 * ray that leaves at the back to the front. The fixtures build both from fixed numbers, so
 * positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/EffectsTestSupport.h"
#include "game/effects/LightRay.h"
#include "game/effects/ScrollLightRays.h"

using effects_test::EffectsSceneTest;
using engine::Vec3;
using game::LightRay;
using game::ScrollLightRays;

namespace {

// Given to the rays and the rig so the tests can see that the objects created for them take over
// the layer.
constexpr int kWaterLayer = 1;

class LightRaysTest : public EffectsSceneTest {
protected:
    LightRay* MakeRay(engine::GameObject* parent = nullptr) {
        engine::GameObject* obj = Make("Shaft", parent);
        obj->layer = kWaterLayer;
        auto* ray = obj->AddComponent<LightRay>();
        ray->rayHeight = 4;
        // The direction is multiplied by the height without being normalized: (0.5, -1, 0) * 4
        // puts the lower edge at (2, -4, 0).
        ray->rayDirection = {0.5f, -1, 0};
        ray->rayWidth = 1.5f;
        ray->startCol = {1, 1, 0.9f, 0.3f};
        ray->endCol = {1, 1, 0.9f, 0};
        ray->lightShaftMat = material;
        return ray;
    }
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Shaft");
};

TEST_F(LightRaysTest, RayBuildsItsQuadOnAChildOfItsLayer) {
    LightRay* ray = MakeRay();
    Frame();
    ASSERT_TRUE(ray->mesh());
    const engine::Mesh& m = *ray->mesh();
    // Upper left, upper right, lower left, lower right. The right corners are the left ones plus
    // the width of 1.5, so the last is 2 + 1.5 = 3.5.
    const std::vector<Vec3> verts = {{0, 0, 0}, {1.5f, 0, 0}, {2, -4, 0}, {3.5f, -4, 0}};
    EXPECT_EQ(m.vertices, verts);
    // The two triangles share the diagonal from corner 0 to corner 3 and run in the same
    // direction, so both face the same way.
    EXPECT_EQ(m.triangles, (std::vector<uint32_t>{0, 1, 3, 3, 2, 0}));
    ASSERT_EQ(m.colors.size(), 4u);
    EXPECT_EQ(m.colors[0], ray->startCol);
    EXPECT_EQ(m.colors[1], ray->startCol);
    // Corners 2 and 3 are the lower edge, where the end color's zero alpha lets the shaft fade
    // out.
    EXPECT_EQ(m.colors[2], ray->endCol);
    EXPECT_EQ(m.colors[3], ray->endCol);

    engine::MeshRenderer* r = ray->meshRenderer();
    ASSERT_NE(r, nullptr);
    // The renderer sits on a child object, not on the ray's own object.
    EXPECT_NE(&r->gameObject(), &ray->gameObject());
    EXPECT_EQ(r->gameObject().parent(), &ray->gameObject());
    EXPECT_EQ(r->gameObject().layer, kWaterLayer);
    EXPECT_EQ(r->sharedMaterial, material) << "shared unless instanced";
}

TEST_F(LightRaysTest, InstancedRayDrawsWithItsOwnCopy) {
    LightRay* ray = MakeRay();
    ray->instancedMat = true;
    Frame();
    ASSERT_NE(ray->meshRenderer(), nullptr);
    // A different material object with the same name: a copy, so changing it would leave the
    // shared one alone.
    EXPECT_NE(ray->meshRenderer()->sharedMaterial, material);
    EXPECT_EQ(ray->meshRenderer()->sharedMaterial->name, "Shaft");
}

class ScrollLightRaysTest : public LightRaysTest {
protected:
    // 5 rays 2 apart, drifting along -x at 1 unit per second.
    void SetUp() override {
        rig = Make("LightRays");
        rig->layer = kWaterLayer;
        // The rig stays hidden until the scroller has its template and numbers, because showing it
        // is what creates the row.
        rig->SetActive(false);
        tpl = MakeRay(rig);
        scroller = rig->AddComponent<ScrollLightRays>();
        scroller->rayTemplate = tpl;
        scroller->numRays = 5;
        scroller->spacing = 2;
        scroller->scrollSpeed = 1;
        scroller->scrollDir = {-1, 0, 0};
        rig->SetActive(true);
    }
    // The local x of each ray, in ray order.
    std::vector<float> RayXs() const {
        // Kept in ray order, not sorted by position, so a test can tell which ray has wrapped.
        std::vector<float> xs;
        for (const auto& r : scroller->lightRays)
            xs.push_back(r->transform().localPosition().x);
        return xs;
    }
    engine::GameObject* rig = nullptr;
    LightRay* tpl = nullptr;
    ScrollLightRays* scroller = nullptr;
};

TEST_F(ScrollLightRaysTest, CreationLaysOutCopiesAndHidesTheTemplate) {
    ASSERT_EQ(scroller->lightRays.size(), 5u);
    // The template is only a pattern. Left visible it would be a sixth shaft that does not belong
    // to the row.
    EXPECT_FALSE(tpl->gameObject().activeSelf());
    for (int i = 0; i < 5; ++i) {
        LightRay* r = scroller->lightRays[static_cast<size_t>(i)].get();
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r, tpl);
        EXPECT_EQ(r->gameObject().parent(), rig);
        EXPECT_EQ(r->gameObject().layer, kWaterLayer);
        // Slot i lies at 1.5 + 2 * i, so the row starts out at 1.5, 3.5, 5.5, 7.5 and 9.5.
        EXPECT_FLOAT_EQ(r->transform().localPosition().x, 1.5f + 2.0f * i);
        EXPECT_FLOAT_EQ(r->rayHeight, 4);
        EXPECT_EQ(r->lightShaftMat, material);
    }
    // The copies need a frame before their renderers exist.
    Frame();
    for (const auto& r : scroller->lightRays)
        EXPECT_NE(r->meshRenderer(), nullptr);
}

TEST_F(ScrollLightRaysTest, RowMarchesAndTheRayLeavingAtTheBackMovesToTheFront) {
    // A wrap happens for each full spacing of 2 units travelled, and 0.75 is still short of the
    // first.
    Frames(45); // 0.75 s: no wrap yet, everything shifted by -0.75
    EXPECT_EQ(scroller->wraps, 0);
    std::vector<float> xs = RayXs();
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(xs[static_cast<size_t>(i)], 1.5f + 2 * i - 0.75f, 1e-4f);

    Frames(225); // 4.5 s in all: offset length 4.5 > 4, so two wraps
    EXPECT_NEAR(scroller->currentScrollOffset.x, -4.5f, 1e-3f);
    EXPECT_EQ(scroller->wraps, 2);
    // Slots 2..6: rays 2, 3, 4 keep theirs, rays 0 and 1 went to slots 5 and 6.
    xs = RayXs();
    // Ray 0 now sits in slot 5 at 1.5 + 10 - 4.5 = 7, and ray 1 in slot 6 at 9. Ray 2 has become
    // the rearmost at 1.5 + 4 - 4.5 = 1.
    const int slotOfRay[5] = {5, 6, 2, 3, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(xs[static_cast<size_t>(i)], 1.5f + 2 * slotOfRay[i] - 4.5f, 1e-3f)
            << "ray " << i;
}

TEST_F(ScrollLightRaysTest, RowCoversTheSameSpanForEver) {
    // After many wraps the rays still sit spacing apart over one row's width.
    Frames(60 * 60);
    std::vector<float> xs = RayXs();
    // Wrapping has mixed up the ray order, so neighbors in space are only found after sorting.
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i] - xs[i - 1], 2.0f, 1e-3f);
    // After 60 s the row has moved 60 units, a whole multiple of the spacing. Rounding may decide
    // whether the last wrap has happened yet, so the rearmost ray may stand near -0.5 or near 1.5;
    // the small margin accepts both.
    EXPECT_GT(xs.front(), 1.5f - 2.0f - 1e-3f);
    EXPECT_LT(xs.front(), 1.5f + 1e-3f);
}

TEST_F(LightRaysTest, ScrollerWithoutTemplateSwitchesOff) {
    engine::LogCapture log;
    // This object is active from the start, so the scroller wakes inside AddComponent with no
    // template. It must log an error and disable itself, and the frame at the end must still run.
    auto* s = Make("Empty")->AddComponent<ScrollLightRays>();
    EXPECT_FALSE(s->enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no ray template"));
    Frame();
}

} // namespace
