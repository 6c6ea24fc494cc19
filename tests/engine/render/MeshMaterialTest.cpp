/*
 * Checks how meshes are combined and how materials store their properties. The mesh tests join
 * small triangles through CombineMeshes and look at the order, indices, positions and colours that
 * come out. The material tests set values by name and read them back, both through the getters and
 * through the main fields that some names stand for.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// The colours are optional so that a test can combine a part that has them with one that has none.
std::shared_ptr<Mesh> Tri(bool colours) {
    auto m = std::make_shared<Mesh>("tri");
    m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    if (colours) m->colors = {Color::red, Color::green, Color::blue};
    m->triangles = {0, 1, 2};
    m->RecalculateBounds();
    return m;
}

TEST(MeshTest, CombineMeshesPlacesEachPartAndFillsMissingColours) {
    Mesh out("combined");
    out.CombineMeshes({{Tri(true), Mat4::Translate({10, 0, 0})},
                       {Tri(false), Mat4::TRS({0, 5, 2}, Vec3{0, 0, 90}, Vec3{2, 2, 2})}});
    ASSERT_EQ(out.vertexCount(), 6);
    EXPECT_EQ(out.triangles, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(out.vertices[1].x, 11);
    // The vertex is scaled first, then turned, then moved: (1, 0) becomes (2, 0), then (0, 2),
    // then (0, 7).
    EXPECT_NEAR(out.vertices[4].x, 0, 1e-5f); // (1, 0) turned a quarter and doubled
    EXPECT_NEAR(out.vertices[4].y, 7, 1e-5f);
    EXPECT_FLOAT_EQ(out.vertices[4].z, 2);
    ASSERT_EQ(out.colors.size(), 6u);
    EXPECT_EQ(out.colors[2], Color::blue);
    // The second part has no colours; white keeps the colour array as long as the vertex array.
    EXPECT_EQ(out.colors[3], Color::white);
    EXPECT_TRUE(out.uv.empty());
    EXPECT_FLOAT_EQ(out.bounds.max().x, 11);
    EXPECT_TRUE(out.HasValidTriangles());
}

TEST(MeshTest, CombineDropsBadTrianglesWithAWarningAndMayIncludeItself) {
    auto self = Tri(true);
    auto bad = Tri(false);
    // Index 7 is past the three vertices, and the last 1 starts a triangle that is never
    // completed, so both are dropped. Only {2, 1, 0} survives, moved up by the three vertices
    // before it to {5, 4, 3}.
    bad->triangles = {0, 1, 7, 2, 1, 0, 1};
    LogCapture log;
    // The target is also its own first part, so its old contents must still be readable while the
    // result is built.
    self->CombineMeshes({{self, Mat4::Identity()}, {bad, Mat4::Translate({0, 0, 1})}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CombineMeshes"));
    EXPECT_EQ(self->vertexCount(), 6);
    EXPECT_EQ(self->triangles, (std::vector<uint32_t>{0, 1, 2, 5, 4, 3}));
}

TEST(MaterialTest, NamedPropertiesKeepTheirKindsApart) {
    Material m("sky");
    EXPECT_FALSE(m.HasProperty("_Exponent1"));
    // Reading a name that was never set gives zero or clear.
    EXPECT_EQ(m.GetFloat("_Exponent1"), 0);
    EXPECT_EQ(m.GetColor("_Color1"), Color::clear);
    m.SetFloat("_Exponent1", 2);
    m.SetColor("_Color1", Color::red);
    m.SetFloat("_Exponent1", 3); // overwritten in place
    m.SetFloat("_Color1", 9);    // a float of the same name is another property
    // Two floats and one colour; the second write to _Exponent1 adds nothing.
    EXPECT_EQ(m.PropertyCount(), 2u + 1);
    EXPECT_FLOAT_EQ(m.GetFloat("_Exponent1"), 3);
    EXPECT_EQ(m.GetColor("_Color1"), Color::red);
    EXPECT_FLOAT_EQ(m.GetFloat("_Color1"), 9);
    EXPECT_TRUE(m.HasProperty("_Color1"));
}

TEST(MaterialTest, MainColourAndTextureNamesReachTheMainFields) {
    Material m("water", Color::blue);
    EXPECT_EQ(m.GetColor("_Color"), Color::blue);
    m.SetColor("_Color", Color::green);
    EXPECT_EQ(m.color, Color::green);
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m.SetTextureOffset("_Detail", {1, 2});
    EXPECT_EQ(m.mainTextureOffset, (Vec2{0.25f, 0.5f}));
    EXPECT_EQ(m.GetTextureOffset("_Detail"), (Vec2{1, 2}));
    EXPECT_EQ(m.GetTextureOffset("_Other"), (Vec2{0, 0}));
    // Only _Detail is counted: _Color and _MainTex go to the main fields, and asking for _Other
    // creates no entry.
    EXPECT_EQ(m.PropertyCount(), 1u);
    // A copy is independent, as a renderer's private material must be.
    Material copy = m;
    copy.SetColor("_Color", Color::red);
    EXPECT_EQ(m.color, Color::green);
}

} // namespace
