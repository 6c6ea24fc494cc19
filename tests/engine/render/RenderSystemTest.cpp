/*
 * Builds small scenes and checks the draw lists that RenderSystem::Build makes from them: a pass
 * for each camera that is drawn, with vertices in screen pixels and triangle indices in draw
 * order. Quads have one colour each, so the sequence of triangle colours shows sorting, culling,
 * fog and tint. Pixel expectations rest on a screen 960 pixels high. RenderSettings and the
 * Graphics queue are static, so they live outside the fixture's scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"

using namespace engine;

namespace {

// Unit square around the origin, corners counter-clockwise from the lower left, so vertex 2 is the
// upper right. The triangles share the diagonal 0-2: a drawn quad adds 4 vertices and 6 indices.
// Each call makes a new mesh, so a test can edit one quad's mesh alone.
std::shared_ptr<Mesh> Quad(Color c = Color::white) {
    auto m = std::make_shared<Mesh>("quad");
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->colors = {c, c, c, c};
    m->triangles = {0, 1, 2, 0, 2, 3};
    m->RecalculateBounds();
    return m;
}

// gtest makes a fresh fixture for each test. Within a test the same frame goes to every Build,
// which shows whether a later Build replaces the earlier content.
class RenderSystemTest : public ::testing::Test {
protected:
    Scene scene;
    RenderSystem system;
    FrameDrawList frame;

    // Stands at z = -10 looking along +z, so a quad at z has view depth z + 10. The solid clear
    // keeps sky triangles out of the list; tests that want another clear set it afterwards.
    Camera* MakeCamera(bool ortho, float depth = 0, uint32_t mask = Layers::Everything) {
        GameObject* go = scene.CreateGameObject("cam");
        go->transform().SetLocalPosition({0, 0, -10});
        auto* c = go->AddComponent<Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 5;
        c->fieldOfView = 60;
        c->depth = depth;
        c->cullingMask = mask;
        c->clearFlags = CameraClearFlags::SolidColor;
        return c;
    }
    MeshRenderer* MakeQuad(Vec3 pos, Color c, int layer = 0, int order = 0) {
        GameObject* go = scene.CreateGameObject("quad");
        go->layer = layer;
        go->transform().SetLocalPosition(pos);
        go->AddComponent<MeshFilter>()->sharedMesh = Quad(c);
        auto* r = go->AddComponent<MeshRenderer>();
        r->sortingOrder = order;
        return r;
    }
    // The colour of each drawn triangle, in draw order.
    static std::vector<Color32> TriangleColours(const DrawList& list) {
        std::vector<Color32> out;
        // Reads only the first corner of each triangle, enough for one-coloured quads. A quad
        // gives two equal entries, so the n-th quad drawn, from 0, starts at entry 2n.
        for (size_t i = 0; i < list.indices.size(); i += 3) {
            const DrawVertex& v = list.vertices[list.indices[i]];
            out.push_back({v.r, v.g, v.b, v.a});
        }
        return out;
    }
};

TEST_F(RenderSystemTest, CullingMaskPicksLayers) {
    const int bg = 4; // any layer but Default
    MakeCamera(true, 0, Layers::Bit(bg));
    MakeQuad({0, 0, 0}, Color::red, Layers::Default);
    MakeQuad({0, 0, 0}, Color::green, bg);
    system.Build(frame);
    ASSERT_EQ(frame.passes.size(), 1u);
    const auto cols = TriangleColours(frame.passes[0].list);
    ASSERT_EQ(cols.size(), 2u);
    for (const Color32& c : cols)
        EXPECT_EQ(c, Color32(0, 255, 0, 255));
}

// View depths are 15, 30, 20, 20 and 20 in creation order. Green at 30 comes first and red at 15
// last. Among those at 20, blue has sortingOrder 1 and follows white and black although it was
// created before them.
TEST_F(RenderSystemTest, FarFirstThenSortingOrderThenCreation) {
    MakeCamera(false);
    MakeQuad({0, 0, 5}, Color::red);
    MakeQuad({0, 0, 20}, Color::green);
    MakeQuad({0, 0, 10}, Color::blue, 0, 1);
    MakeQuad({0, 0, 10}, Color::white, 0, 0);
    MakeQuad({0, 0, 10}, Color::black, 0, 0);
    system.Build(frame);
    const auto cols = TriangleColours(frame.passes[0].list);
    const std::vector<Color32> want = {
        {0, 255, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}};
    ASSERT_EQ(cols.size(), want.size() * 2);
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(cols[2 * i], want[i]) << "renderer " << i;
        EXPECT_EQ(cols[2 * i + 1], want[i]) << "renderer " << i;
    }
}

// The fog share is (depth - 10) / 20, held to 0..1. Depth 20 gives 0.5, and 127.5 rounds to 128;
// depth 50 gives 1 and turns white to black with alpha still 255. Drawing runs far to near, so the
// colours come out for depths 50, 20, 10, 10 and not in creation order.
TEST_F(RenderSystemTest, FogBlendsByViewDepthAndTintMultiplies) {
    MakeCamera(false);
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::black;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 30;
    MakeQuad({0, 0, 0}, Color::white);  // depth 10: no fog
    MakeQuad({0, 0, 10}, Color::white); // depth 20: half
    MakeQuad({0, 0, 40}, Color::white); // depth 50: all fog
    MeshRenderer* tinted = MakeQuad({0, 0, 0.0f}, Color::white);
    tinted->sharedMaterial = std::make_shared<Material>("tint", Color{1, 0, 0, 0.5f});
    system.Build(frame);
    const auto cols = TriangleColours(frame.passes[0].list);
    ASSERT_EQ(cols.size(), 8u);
    EXPECT_EQ(cols[0], Color32(0, 0, 0, 255));
    EXPECT_EQ(cols[2], Color32(128, 128, 128, 255));
    // Same depth: creation order, untinted first.
    EXPECT_EQ(cols[4], Color32(255, 255, 255, 255));
    EXPECT_EQ(cols[6], Color32(255, 0, 0, 128));
}

TEST_F(RenderSystemTest, PassesInCameraDepthOrderWithViewportAndClear) {
    Camera* front = MakeCamera(true, 5);
    front->backgroundColor = Color::red;
    front->clearFlags = CameraClearFlags::Depth;
    Camera* back = MakeCamera(true, -1);
    back->backgroundColor = Color::blue;
    // Camera rects measure y from the bottom, so this is the upper half. Measured from the top it
    // starts at 1 - (0.5 + 0.5) = 0 and is 0.5 * 960 = 480 pixels high.
    back->rect = {0, 0.5f, 1, 0.5f};
    back->blur = true;
    system.Build(frame);
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_TRUE(frame.passes[0].clear);
    EXPECT_EQ(frame.passes[0].clearColor, Color::blue);
    EXPECT_TRUE(frame.passes[0].blur);
    // The upper half of the screen: top-left origin for the backend.
    EXPECT_FLOAT_EQ(frame.passes[0].viewportY, 0);
    EXPECT_FLOAT_EQ(frame.passes[0].viewportH, 480);
    EXPECT_FALSE(frame.passes[1].clear);
    EXPECT_FALSE(frame.passes[1].blur);
}

// A camera clearing the whole screen to a colour or the sky hides the cameras before it; one
// that clears only part of it, or clears depth alone, hides nothing.
TEST_F(RenderSystemTest, AFullScreenClearLeavesOutTheCamerasBeforeIt) {
    Camera* world = MakeCamera(true, 0);
    world->backgroundColor = Color::blue;
    Camera* tank = MakeCamera(true, 5);
    tank->backgroundColor = Color::green;
    Camera* ui = MakeCamera(true, 10);
    ui->clearFlags = CameraClearFlags::Nothing;
    MakeQuad({0, 0, 0}, Color::white);
    // tank clears the full screen at depth 5, so world at depth 0 gets no pass; ui at depth 10
    // clears nothing and stays. That leaves two passes.
    system.Build(frame);
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(frame.passes[0].clearColor, Color::green);
    EXPECT_EQ(frame.passes[0].depth, 5);
    EXPECT_EQ(frame.passes[1].depth, 10);

    tank->rect = {0, 0, 1, 0.5f};
    system.Build(frame);
    EXPECT_EQ(frame.passes.size(), 3u) << "half a screen hides nothing";
    tank->rect = {0, 0, 1, 1};
    tank->clearFlags = CameraClearFlags::Depth;
    system.Build(frame);
    EXPECT_EQ(frame.passes.size(), 3u);
    tank->gameObject().SetActive(false);
    system.Build(frame);
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(frame.passes[0].clearColor, Color::blue);
}

// Compares two routes to the same pixel: the vertex Build writes and the camera's own
// WorldToScreenPoint. Camera and quad are both off centre, so a dropped translation would show.
TEST(RenderSystemProjection, VerticesLandWhereTheCameraProjectsThem) {
    for (bool ortho : {true, false}) {
        Scene local;
        RenderSystem sys;
        FrameDrawList f;
        GameObject* go = local.CreateGameObject("cam");
        go->transform().SetLocalPosition({1, -2, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        GameObject* q = local.CreateGameObject("q");
        q->transform().SetLocalPosition({2, 1, 5});
        q->transform().SetLocalScale({3, 3, 1});
        q->AddComponent<MeshFilter>()->sharedMesh = Quad();
        q->AddComponent<MeshRenderer>();
        sys.Build(f);
        const DrawList& list = f.passes[0].list;
        ASSERT_EQ(list.vertices.size(), 4u) << ortho;
        // The mesh corner (0.5, 0.5) times scale 3 is (1.5, 1.5); the position moves it to (3.5,
        // 2.5, 5).
        const Vec3 s = cam->WorldToScreenPoint({2 + 1.5f, 1 + 1.5f, 5}); // corner 2
        EXPECT_NEAR(list.vertices[2].x, s.x, 1e-2f);
        // Screen points count y up from the bottom and draw vertices down from the top.
        EXPECT_NEAR(list.vertices[2].y, 960 - s.y, 1e-2f);
    }
}

// The vertex at z = -8 has depth 2, in front of the near plane at 5, so its whole triangle goes.
// Cutting it at the plane instead would leave more than 3 indices. The mesh has no colours, which
// Build has to accept.
TEST_F(RenderSystemTest, TrianglesBeforeTheNearPlaneAreLeftOut) {
    Camera* cam = MakeCamera(false);
    cam->nearClipPlane = 5;
    auto m = std::make_shared<Mesh>("two");
    // One triangle at depth 10, one reaching to depth 2.
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, -8}, {0, 1, 0}};
    m->triangles = {0, 1, 2, 3, 4, 5};
    m->RecalculateBounds();
    GameObject* go = scene.CreateGameObject("m");
    go->AddComponent<MeshFilter>()->sharedMesh = m;
    auto* r = go->AddComponent<MeshRenderer>();
    system.Build(frame);
    EXPECT_EQ(frame.passes[0].list.indices.size(), 3u);
    EXPECT_TRUE(r->isVisible());
}

// The quad has vertices 0 to 3, so index 9 rules out the added triangle while the original 6
// indices stay. Two builds and one log line show that the warning is not repeated each frame.
TEST_F(RenderSystemTest, BadIndicesWarnOnceAndTheRestIsDrawn) {
    MakeCamera(true);
    MeshRenderer* r = MakeQuad({0, 0, 0}, Color::white);
    r->GetComponent<MeshFilter>()->sharedMesh->triangles.insert(
        r->GetComponent<MeshFilter>()->sharedMesh->triangles.end(), {0, 1, 9});
    LogCapture log;
    system.Build(frame);
    system.Build(frame);
    EXPECT_EQ(frame.passes[0].list.indices.size(), 6u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "indices outside"));
}

// A queued mesh lasts for one Build: the second one gives a pass without indices. The culling mask
// applies to queued meshes too, and the material's alpha 0.25 becomes 63.75, rounded to 64.
TEST_F(RenderSystemTest, OneFrameMeshesDrawOnceOnTheirLayer) {
    const int bg = 4; // any layer but Default
    MakeCamera(true, 0, Layers::Bit(bg));
    auto mat = std::make_shared<Material>("fade", Color{1, 1, 1, 0.25f});
    Graphics::DrawMesh(Quad(), Mat4::Translate({1, 0, 0}), mat, bg);
    Graphics::DrawMesh(Quad(), Mat4::Identity(), mat, Layers::Default); // culled by the mask
    system.Build(frame);
    const auto cols = TriangleColours(frame.passes[0].list);
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].a, 64);
    system.Build(frame);
    EXPECT_TRUE(frame.passes[0].list.indices.empty());
}

TEST_F(RenderSystemTest, OneFrameMeshesFromAnEarlierFrameAreDropped) {
    MakeCamera(true);
    Graphics::DrawMesh(Quad(), Mat4::Identity(), nullptr, 0);
    // Ends the frame without a Build, which makes the queued mesh stale. If the next DrawMesh kept
    // it, a headless run would pile up meshes.
    scene.Step(1.0f / 60);
    // Nobody built the last frame (headless); the next draw replaces the stale ones.
    Graphics::DrawMesh(Quad(), Mat4::Identity(), nullptr, 0);
    EXPECT_EQ(Graphics::Queued().size(), 1u);
    system.Build(frame);
    EXPECT_EQ(frame.passes[0].list.indices.size(), 6u);
}

// The sky is 6 indices per row, written from the bottom up, so index 0 is at the lower edge and
// the last sky index at the upper. A level 60 degree view ends 30 degrees off the horizon, short
// of the pure end colours, hence comparisons instead of exact values.
TEST_F(RenderSystemTest, SkyBandComesFirstWhenTheCameraClearsToTheSky) {
    Camera* cam = MakeCamera(false);
    cam->clearFlags = CameraClearFlags::Skybox;
    auto sky = std::make_shared<Material>("sky");
    sky->SetColor("_Color1", Color::blue);
    sky->SetColor("_Color3", Color::red);
    RenderSettings::skybox = sky;
    MakeQuad({0, 0, 0}, Color::green);
    system.Build(frame);
    const DrawList& list = frame.passes[0].list;
    const size_t skyIndices = RenderSystem::kSkyRows * 6;
    ASSERT_EQ(list.indices.size(), skyIndices + 6);
    const DrawVertex& top = list.vertices[list.indices[skyIndices - 1]];
    const DrawVertex& bottom = list.vertices[list.indices[0]];
    EXPECT_GT(top.b, top.r);       // towards the top colour
    EXPECT_GT(bottom.r, bottom.b); // towards the bottom colour
    EXPECT_EQ(list.vertices[list.indices[skyIndices]].g, 255);
}

// The first Build grows the buffers, so their addresses are taken after it. Unchanged addresses
// mean the memory was kept, and 20 * 6 indices mean the content was replaced and not appended.
TEST_F(RenderSystemTest, SteadyFramesReuseTheirBuffers) {
    MakeCamera(true);
    for (int i = 0; i < 20; ++i)
        MakeQuad({i * 0.1f, 0, 0}, Color::white);
    system.Build(frame);
    const DrawVertex* verts = frame.passes[0].list.vertices.data();
    const uint32_t* idx = frame.passes[0].list.indices.data();
    for (int i = 0; i < 5; ++i)
        system.Build(frame);
    EXPECT_EQ(frame.passes[0].list.vertices.data(), verts);
    EXPECT_EQ(frame.passes[0].list.indices.data(), idx);
    EXPECT_EQ(frame.passes[0].list.indices.size(), 20u * 6);
}

} // namespace
