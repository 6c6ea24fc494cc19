// The water surface: the wave height field against its formula, the meshes and the edge
// collider that follow it, and the height lookup the player uses at the surface.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTestScene.h"
#include "game/world/EnvironmentWaveSurface.h"

using namespace engine;
using game::EnvironmentWaveSurface;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Divided by a wave length, this gives the angle a wave advances per unit of x.
constexpr float kTwoPi = 2 * Mathf::PI;

// The fixture holds a scene with one orthographic main camera, made before any surface because a
// surface takes hold of its camera when it is switched on. Tests then either call
// GenerateHeightField with a time of their own, or step the scene so that the surface updates
// field, meshes and collider itself.
class WaveSurfaceTest : public ::testing::Test {
protected:
    game_test::GameScene scene;
    Camera* mainCam = nullptr;

    void SetUp() override {
        GameObject* camObj = scene.CreateGameObject("Main Camera");
        camObj->tag = "MainCamera";
        mainCam = camObj->AddComponent<Camera>();
        mainCam->orthographic = true;
    }

    // A surface `width` wide over water `depth` deep, its left end at `pos`.
    EnvironmentWaveSurface*
    MakeSurface(float width, float depth, float perUnit,
                std::vector<EnvironmentWaveSurface::WaveData> waves, Vec3 pos = {},
                EnvironmentWaveSurface::Layers kind = EnvironmentWaveSurface::Layers::Water) {
        GameObject* go = scene.CreateGameObject("WaterSurface");
        // The object stays off while its fields are filled in. Switching it on builds the point
        // arrays from them, so tests can read sizes and layer without a single frame having run.
        go->SetActive(false);
        go->transform().SetPosition(pos);
        // The object's scale carries the size of the water: x is the width and y the depth. This
        // is why collider points are divided by both, while the mesh children have to cancel the
        // scale.
        go->transform().SetLocalScale({width, depth, 1});
        auto* s = go->AddComponent<EnvironmentWaveSurface>();
        s->segmentsPerUnit = perUnit;
        s->waves = std::move(waves);
        s->surfaceThickness = 0.25f;
        s->surfaceColour = Color{0.2f, 0.6f, 0.9f, 1};
        s->waterMaterial = std::make_shared<Material>("Water", Color{0, 0, 1, 0.5f});
        s->surfaceMaterial = std::make_shared<Material>("Surface");
        s->layer = kind;
        go->SetActive(true);
        return s;
    }

    // Only the four inputs are set; frequency and phaseOffset are worked out by the surface from
    // length and speed.
    static EnvironmentWaveSurface::WaveData Wave(float length, float amp, float speed, float chop) {
        EnvironmentWaveSurface::WaveData w;
        w.waveLength = length;
        w.amplitude = amp;
        w.speed = speed;
        w.chop = chop;
        return w;
    }
};

TEST_F(WaveSurfaceTest, PointCountFollowsWidthAndDensityWithAtLeastTwo) {
    struct Case {
        float width, perUnit;
        int points;
    } cases[] = {
        {20, 0.1f, 2},   // ceil(2) = 2
        {20, 0.5f, 10},  // ten points, nine segments
        {25, 0.1f, 3},   // ceil(2.5)
        {5, 0.1f, 2},    // ceil(0.5) = 1, raised to 2
        {100, 0.01f, 2}, // exactly 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide at " << c.perUnit);
        EnvironmentWaveSurface* s = MakeSurface(c.width, 8, c.perUnit, {});
        EXPECT_EQ(s->segments, c.points);
        EXPECT_EQ(s->heightFieldSize, c.points);
        EXPECT_EQ(s->waveX.size(), static_cast<size_t>(c.points));
        EXPECT_EQ(s->wavePoints.size(), static_cast<size_t>(c.points));
        // Neighbouring segments share no vertices: n points make n - 1 segments with four vertices
        // each, so ten points need 36.
        const size_t verts = static_cast<size_t>(4 * (c.points - 1));
        EXPECT_EQ(s->waterVertices.size(), verts);
        EXPECT_EQ(s->waterSurfaceVertices.size(), verts);
        EXPECT_FLOAT_EQ(s->scale, c.width);
        // Heights are measured from the resting surface at 0, so the bottom lies at minus the
        // depth.
        EXPECT_FLOAT_EQ(s->bottomLeft.y, -8);
    }
}

TEST_F(WaveSurfaceTest, NoWavesGiveAFlatFieldAcrossTheWholeWidth) {
    EnvironmentWaveSurface* s = MakeSurface(20, 8, 0.5f, {});
    s->GenerateHeightField(3.7f);
    for (int i = 0; i < 10; ++i) {
        // Dividing by n - 1 instead of n puts the last of the ten points exactly on the right end,
        // 9 / 9 * 20 = 20, with a spacing of about 2.22.
        EXPECT_FLOAT_EQ(s->waveX[static_cast<size_t>(i)], 20.0f * static_cast<float>(i) / 9.0f);
        EXPECT_FLOAT_EQ(s->waveY[static_cast<size_t>(i)], 0);
    }
    EXPECT_FLOAT_EQ(s->waveX.front(), 0);
    EXPECT_FLOAT_EQ(s->waveX.back(), 20);
}

TEST_F(WaveSurfaceTest, OneWaveWithoutChopIsASineOfPositionAndTime) {
    const float speed = 3;
    EnvironmentWaveSurface* s = MakeSurface(20, 8, 0.5f, {Wave(10, 1, speed, 0)});
    for (float t : {0.0f, 0.25f, 1.0f, 7.5f}) {
        s->GenerateHeightField(t);
        for (size_t i = 0; i < s->waveX.size(); ++i) {
            const float x = 20.0f * static_cast<float>(i) / 9.0f;
            SCOPED_TRACE(testing::Message() << "t " << t << " point " << i);
            EXPECT_FLOAT_EQ(s->waveX[i], x); // no chop: the points stay put
            EXPECT_NEAR(s->waveY[i], std::sin(kTwoPi * x / 10 + kTwoPi * speed / 10 * t), 1e-5f);
        }
    }
    // Both values are in radians: frequency per unit of x, about 0.628 for a length of 10, and
    // phaseOffset per second, 3 * 0.628 or about 1.885. The time is multiplied in only when the
    // field is generated.
    EXPECT_NEAR(s->waves[0].frequency, kTwoPi / 10, 1e-6f);
    EXPECT_NEAR(s->waves[0].phaseOffset, speed * kTwoPi / 10, 1e-6f);
}

// Two choppy waves: the second wave sees the x already displaced by the first.
TEST_F(WaveSurfaceTest, ChoppyWavesDisplacePointsAndSumInListOrder) {
    const auto w1 = Wave(8, 0.5f, 1, 0.6f), w2 = Wave(5, 0.3f, -2, 0.4f);
    EnvironmentWaveSurface* s = MakeSurface(30, 8, 0.2f, {w1, w2});
    const int n = s->heightFieldSize;
    ASSERT_EQ(n, 6);
    const float t = 1.3f;
    s->GenerateHeightField(t);
    for (int i = 0; i < n; ++i) {
        // The undisturbed position, spread evenly over the width of 30 before any wave has pushed
        // it.
        float x = static_cast<float>(i) / static_cast<float>(n - 1) * 30.0f, y = 0;
        for (const auto& w : {w1, w2}) {
            const float f = kTwoPi / w.waveLength;
            // The amplitude cancels out in the push amplitude * q, leaving chop / (2 * f). The
            // first wave has f of about 0.785, so it moves a point sideways by at most 0.6 /
            // 1.571, about 0.38.
            const float q = w.chop / (w.amplitude * f * 2);
            const float angle = x * f + w.speed * f * t;
            // x changes before the next wave computes its angle, so swapping the two waves would
            // give a different field.
            x += w.amplitude * q * std::cos(angle);
            y += w.amplitude * std::sin(angle);
        }
        SCOPED_TRACE(i);
        EXPECT_NEAR(s->waveX[static_cast<size_t>(i)], x, 1e-4f);
        EXPECT_NEAR(s->waveY[static_cast<size_t>(i)], y, 1e-4f);
    }
}

// A flat-calm wave (amplitude 0) or one without length must not poison the field.
TEST_F(WaveSurfaceTest, DegenerateWavesLeaveTheFieldFinite) {
    // The first wave would put a zero amplitude into the divisor of q, and the second would divide
    // by a zero length. The third has neither speed nor chop, so the expected sine needs no time
    // term and the points stay where they are.
    EnvironmentWaveSurface* s =
        MakeSurface(20, 8, 0.5f, {Wave(10, 0, 1, 0.5f), Wave(0, 2, 1, 1), Wave(10, 1, 0, 0)});
    s->GenerateHeightField(2);
    for (size_t i = 0; i < s->waveX.size(); ++i) {
        EXPECT_TRUE(std::isfinite(s->waveX[i]));
        const float x = 20.0f * static_cast<float>(i) / 9.0f;
        EXPECT_NEAR(s->waveY[i], std::sin(kTwoPi * x / 10), 1e-5f); // only the third counts
    }
    // A wave without length gets frequency 0 instead of the infinity that dividing by its length
    // would give.
    EXPECT_EQ(s->waves[1].frequency, 0);
}

TEST_F(WaveSurfaceTest, MeshesAndColliderFollowTheSurfaceEveryFrame) {
    mainCam->orthographicSize = 20; // the whole surface in view
    // The surface stands away from the origin, yet no mesh or collider value below contains (-5,
    // 3): all of them are relative to the object.
    EnvironmentWaveSurface* s = MakeSurface(20, 8, 0.5f, {Wave(10, 1, 2, 0.3f)}, {-5, 3, 0});
    scene.Step(kDt);
    scene.Step(kDt);
    EXPECT_NEAR(s->elapsed, 2 * kDt, 1e-6f);

    // Two child objects on "Water", drawn at unit world scale with their own meshes.
    std::vector<MeshRenderer*> renderers;
    s->gameObject().GetComponentsInChildren<MeshRenderer>(renderers);
    ASSERT_EQ(renderers.size(), 2u);
    for (MeshRenderer* r : renderers) {
        EXPECT_EQ(r->gameObject().layer, Layers::NameToLayer("Water"));
        // The parent is scaled by 20 and 8, so the children must undo that. Otherwise vertices
        // already given in world units would be stretched a second time.
        EXPECT_NEAR(r->transform().lossyScale().x, 1, 1e-6f);
        EXPECT_NEAR(r->transform().lossyScale().y, 1, 1e-6f);
    }
    EXPECT_NE(s->waterMat, s->waterMaterial); // a private copy
    EXPECT_EQ(s->waterMat->color, s->waterMaterial->color);

    const Mesh& water = *s->waterMesh;
    const Mesh& surf = *s->surfaceMesh;
    const int segs = s->heightFieldSize - 1;
    ASSERT_EQ(water.vertexCount(), 4 * segs);
    ASSERT_EQ(surf.vertexCount(), 4 * segs);
    ASSERT_EQ(water.triangles.size(), static_cast<size_t>(6 * segs));
    EXPECT_TRUE(water.HasValidTriangles());
    EXPECT_TRUE(surf.HasValidTriangles());
    for (int i = 0; i < segs; ++i) {
        SCOPED_TRACE(i);
        // Segment i owns vertices 4i to 4i + 3 in the order top left, top right, bottom left,
        // bottom right, and v / 4 is i again. Segment 2 starts at vertex 8 and spans field points
        // 2 and 3.
        const size_t v = static_cast<size_t>(4 * i);
        const float x0 = s->waveX[v / 4], x1 = s->waveX[v / 4 + 1];
        const float y = s->waveY[v / 4], y1 = s->waveY[v / 4 + 1];
        // From its point to the next one (a smooth line, no steps), down to the bottom of the
        // body, which fades out there.
        EXPECT_EQ(water.vertices[v], (Vec3{x0, y, 0}));
        EXPECT_EQ(water.vertices[v + 1], (Vec3{x1, y1, 0}));
        EXPECT_EQ(water.vertices[v + 2], (Vec3{x0, -8, 0}));
        EXPECT_EQ(water.vertices[v + 3], (Vec3{x1, -8, 0}));
        EXPECT_EQ(water.uv[v + 1], (Vec2{1, 1}));
        EXPECT_EQ(water.uv[v + 2], (Vec2{0, 0}));
        EXPECT_EQ(water.colors[v + 1].a, 1);
        EXPECT_EQ(water.colors[v + 2].a, 0);
        // The band reaches surfaceThickness above and below the wave line, so it is 0.5 high in
        // total, and it lies at z -30 while the water body lies at 0.
        EXPECT_EQ(surf.vertices[v], (Vec3{x0, y + 0.25f, -30}));
        EXPECT_EQ(surf.vertices[v + 3], (Vec3{x1, y1 - 0.25f, -30}));
        EXPECT_EQ(surf.colors[v + 2], s->surfaceColour);
        const uint32_t b = static_cast<uint32_t>(v);
        // Six indices make two triangles that share the diagonal from b + 1 to b + 2. The indices
        // of segment i must start at its own vertex 4i, or the quads would be joined to the wrong
        // points.
        const std::vector<uint32_t> quad(water.triangles.begin() + 6 * i,
                                         water.triangles.begin() + 6 * i + 6);
        EXPECT_EQ(quad, (std::vector<uint32_t>{b, b + 1, b + 2, b + 2, b + 1, b + 3}));
    }
    // The bounds have to be brought up to date with the vertices, since chop and waves move them
    // after the mesh is made.
    EXPECT_GE(water.bounds.max().x, s->waveX.back() - 1e-4f);

    // The collider points are the field in the object's scaled space.
    const EdgeCollider2D& col = *s->m_collider;
    // The collider takes one point per field point, unlike the meshes with their four vertices per
    // segment.
    ASSERT_EQ(col.points().size(), s->waveX.size());
    for (size_t i = 0; i < col.points().size(); ++i) {
        // The object's scale enlarges collider points again, so the field is divided by width and
        // depth first: a point at x 10 is stored as 0.5.
        EXPECT_NEAR(col.points()[i].x, s->waveX[i] / 20, 1e-6f);
        EXPECT_NEAR(col.points()[i].y, s->waveY[i] / 8, 1e-6f);
    }
    // The next frame moves the surface, and the collider with it.
    const float before = col.points()[3].y;
    scene.Step(kDt);
    EXPECT_NE(col.points()[3].y, before);
    EXPECT_NEAR(col.points()[3].y, s->waveY[3] / 8, 1e-6f);
}

// With a sky, a third band rises from the surface: its foot follows the waves point by point,
// its top is the sky's height above them, blending from the horizon's colour to the zenith's;
// without one there is no third mesh.
TEST_F(WaveSurfaceTest, TheSkyRisesFromTheSurfaceWithItsBlend) {
    mainCam->orthographicSize = 20;
    GameObject* go = scene.CreateGameObject("WaterSurface");
    // MakeSurface switches its object on before returning, so this surface is put together by hand
    // to have the sky fields filled in while it is still off.
    go->SetActive(false);
    go->transform().SetLocalScale({20, 8, 1});
    auto* s = go->AddComponent<EnvironmentWaveSurface>();
    s->segmentsPerUnit = 0.5f;
    s->waves = {Wave(10, 1, 2, 0.3f)};
    s->waterMaterial = std::make_shared<Material>("Water");
    s->surfaceMaterial = std::make_shared<Material>("Surface");
    s->skyHeight = 30;
    s->skyHorizonColour = Color{0.7f, 0.9f, 1, 1};
    s->skyZenithColour = Color{0.2f, 0.5f, 0.8f, 1};
    go->SetActive(true);
    scene.Step(kDt);
    ASSERT_TRUE(s->skyMesh);
    const Mesh& sky = *s->skyMesh;
    const int segs = s->heightFieldSize - 1;
    ASSERT_EQ(sky.vertexCount(), 4 * segs);
    EXPECT_TRUE(sky.HasValidTriangles());
    for (int i = 0; i < segs; ++i) {
        SCOPED_TRACE(i);
        // Same vertex order as the water: v and v + 1 are the top edge in the zenith colour, v + 2
        // and v + 3 the foot on the wave line in the horizon colour.
        const size_t v = static_cast<size_t>(4 * i);
        const float y0 = s->waveY[v / 4], y1 = s->waveY[v / 4 + 1];
        EXPECT_FLOAT_EQ(sky.vertices[v + 2].y, y0);
        EXPECT_FLOAT_EQ(sky.vertices[v + 3].y, y1);
        EXPECT_FLOAT_EQ(sky.vertices[v].y, y0 + 30);
        EXPECT_FLOAT_EQ(sky.vertices[v + 1].y, y1 + 30);
        // Each piece reaches into the next: no seam between them.
        EXPECT_GT(sky.vertices[v + 1].x, s->waveX[v / 4 + 1]);
        EXPECT_EQ(sky.colors[v], s->skyZenithColour);
        EXPECT_EQ(sky.colors[v + 3], s->skyHorizonColour);
    }
    // The same size and wave as above with skyHeight left at its default, so the sky height is
    // what decides about the third mesh.
    EnvironmentWaveSurface* plain = MakeSurface(20, 8, 0.5f, {Wave(10, 1, 2, 0.3f)});
    scene.Step(kDt);
    EXPECT_FALSE(plain->skyMesh);
}

TEST_F(WaveSurfaceTest, OnlyTheViewAndItsMarginAreComputedWithTheSameValues) {
    // 200 wide, a point every 2 units; the camera shows about 10 units around x = 50.
    mainCam->orthographicSize = 5;
    mainCam->transform().SetPosition({50, 0, -10});
    EnvironmentWaveSurface* s = MakeSurface(200, 8, 0.5f, {Wave(10, 1, 2, 0.3f)});
    scene.Step(kDt);
    // Both are indices into the full point arrays, and both ends are included. With a spacing of
    // 200 / 99, about 2.02, the span has to start at point 22 or earlier to cover x = 45 and end
    // at point 28 or later to cover x = 55.
    const int first = s->spanFirst, last = s->spanLast;
    const int n = s->heightFieldSize;
    ASSERT_EQ(n, 100);
    // The span holds the view, but not the whole surface.
    EXPECT_GT(first, 0);
    EXPECT_LT(last, n - 1);
    const float spacing = 200.0f / static_cast<float>(n - 1);
    EXPECT_LE(static_cast<float>(first) * spacing, 45.0f);
    EXPECT_GE(static_cast<float>(last) * spacing, 55.0f);
    // Points beyond it were never computed.
    EXPECT_EQ(s->waveY[0], 0);
    EXPECT_EQ(s->waveY[static_cast<size_t>(n - 1)], 0);

    // The meshes and the collider cover the span only, from its first point.
    const int segs = last - first;
    ASSERT_EQ(s->waterMesh->vertexCount(), 4 * segs);
    ASSERT_EQ(s->surfaceMesh->vertexCount(), 4 * segs);
    ASSERT_EQ(s->waterMesh->triangles.size(), static_cast<size_t>(6 * segs));
    EXPECT_TRUE(s->waterMesh->HasValidTriangles());
    // Mesh vertices are numbered from 0 wherever the span starts, so vertex 0 belongs to field
    // point first and not to field point 0.
    EXPECT_EQ(s->waterMesh->vertices[0], (Vec3{s->waveX[static_cast<size_t>(first)],
                                               s->waveY[static_cast<size_t>(first)], 0}));
    const EdgeCollider2D& col = *s->m_collider;
    ASSERT_EQ(col.points().size(), static_cast<size_t>(segs + 1));
    EXPECT_EQ(col.points()[0], s->wavePoints[static_cast<size_t>(first)]);

    // Where evaluated, the values are exactly those of the whole field.
    const std::vector<float> spanX = s->waveX, spanY = s->waveY;
    // Using the surface's own elapsed time makes an exact comparison possible: a point's value may
    // not depend on where the span begins.
    s->GenerateHeightField(s->elapsed);
    for (int i = first; i <= last; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spanX[static_cast<size_t>(i)], s->waveX[static_cast<size_t>(i)]);
        EXPECT_EQ(spanY[static_cast<size_t>(i)], s->waveY[static_cast<size_t>(i)]);
    }

    // The span follows the camera.
    mainCam->transform().SetPosition({150, 0, -10});
    scene.Step(kDt);
    EXPECT_LE(static_cast<float>(s->spanFirst) * spacing, 145.0f);
    EXPECT_GE(static_cast<float>(s->spanLast) * spacing, 155.0f);
    // The left end has to move along too. A span that only grew to the right would still start at
    // 22 or below, while last - 5 is at least 23.
    EXPECT_GT(s->spanFirst, last - 5);
    // The meshes are resized with the span, which need not hold the same number of segments at the
    // new place.
    EXPECT_EQ(s->waterMesh->vertexCount(), 4 * (s->spanLast - s->spanFirst));
}

TEST_F(WaveSurfaceTest, ColliderSitsOnTheSurfaceForPhysicsQueries) {
    // A wave of speed 0 keeps its shape, so the field read below is the same one the collider got
    // in the last step.
    EnvironmentWaveSurface* s = MakeSurface(20, 8, 0.5f, {Wave(10, 1, 0, 0)}, {-10, 2, 0});
    scene.Step(kDt);
    scene.Step(kDt);
    const uint32_t water = Layers::GetMask({"Water"});
    // OverlapCircle fills this array with what it finds and returns the count, so the first entry
    // is checked once the count is known to be 1.
    Collider2D* hits[4];
    // Each collider segment runs straight between two field points; probe at a point.
    const Vec2 onSurface{-10 + s->waveX[2], 2 + s->waveY[2]};
    EXPECT_EQ(Physics2D::OverlapCircle(onSurface, 0.05f, hits, 4, water), 1);
    EXPECT_EQ(hits[0], s->m_collider.get());
    // The raised circle is centred near y 3.84, while the crests of this wave reach only 2 + 1 =
    // 3, so it touches nothing.
    EXPECT_EQ(Physics2D::OverlapCircle(onSurface + Vec2{0, 1.5f}, 0.05f, hits, 4, water), 0);
}

TEST_F(WaveSurfaceTest, SurfaceKindChoosesTheObjectLayer) {
    using L = EnvironmentWaveSurface::Layers;
    // The surface's own Layers value names a kind of liquid or ground, not an engine layer. Acid
    // shares the "Death" layer, and NONE leaves the object on the default one.
    struct Case {
        L kind;
        int layer;
    } cases[] = {
        {L::Water, Layers::NameToLayer("Water")},
        {L::Sand, Layers::NameToLayer("Sand")},
        {L::Lava, Layers::NameToLayer("Lava")},
        {L::Acid, Layers::NameToLayer("Death")},
        {L::NONE, Layers::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The layer is read with no frame in between, so it must already be set when the surface
        // is switched on.
        EXPECT_EQ(MakeSurface(20, 8, 0.5f, {}, {}, c.kind)->gameObject().layer, c.layer);
    }
}

TEST_F(WaveSurfaceTest, SurfaceHeightSnapsOrBlendsWithinASegment) {
    // No frame may run after the values below are written, since an update would generate the
    // field again over them.
    EnvironmentWaveSurface* s = MakeSurface(20, 8, 0.5f, {});
    // A hand-made field: ten points 2 units apart.
    for (size_t i = 0; i < 10; ++i) {
        s->waveX[i] = 2.0f * static_cast<float>(i);
        // The heights grow as squares, 0, 0.1, 0.4, 0.9 and so on, so that each segment has its
        // own slope and a lookup in the wrong one shows.
        s->waveY[i] = static_cast<float>(i * i) * 0.1f;
    }
    // x = 5 lies halfway between point 2 at x 4 and point 3 at x 6. Snapping takes the left
    // point's 0.4, and blending gives 0.4 + 0.5 * (0.9 - 0.4) = 0.65. Left of the first point the
    // answer is 0, and so it is from the last point on: x = 18 gives 0, not that point's 8.1,
    // while 17.9 still snaps to 6.4.
    struct Case {
        float x;
        bool snapped;
        float height;
    } cases[] = {
        {0, true, 0},    {0, false, 0},     {1, true, 0},     {1, false, 0.05f},
        {5, true, 0.4f}, {5, false, 0.65f}, {4, false, 0.4f}, {17.9f, true, 6.4f},
        {18, false, 0},  {25, true, 0},     {-1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << (c.snapped ? " snapped" : ""));
        EXPECT_NEAR(s->SurfaceHeight(c.x, c.snapped), c.height, 1e-5f);
    }
}

TEST_F(WaveSurfaceTest, SurfaceStandsStillWhileItsCameraIsOff) {
    EnvironmentWaveSurface* s = MakeSurface(20, 8, 0.5f, {Wave(10, 1, 1, 0)});
    // The camera is already known once the surface is switched on, before the first frame.
    EXPECT_EQ(s->cam.get(), mainCam);
    scene.Step(kDt);
    const float t = s->elapsed;
    // Only the camera component is disabled; the surface itself stays enabled and has to notice
    // this on its own.
    mainCam->SetEnabled(false);
    scene.Step(kDt);
    scene.Step(kDt);
    EXPECT_EQ(s->elapsed, t);
    mainCam->SetEnabled(true);
    scene.Step(kDt);
    // The clock goes on from where it stopped: one frame adds one kDt, and the two frames missed
    // are not made up, so the waves do not jump.
    EXPECT_NEAR(s->elapsed, t + kDt, 1e-6f);
}

} // namespace
