/*
 * Checks what UIDrawPass writes into a DrawList: quad order and colours, pixel positions, clip
 * rectangles and texture coordinates. The last test instead sets component values through
 * AnimationProperties. The drawing tests place boxes on the fixture's canvas, call Build and read
 * back vertices and commands. They rely on the canvas scale of 0.5 and on the change from canvas
 * y, which grows upwards, to output y, which grows downwards from the top of the 960-pixel screen.
 * A change to a component shows in the list only after another Build.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/anim/AnimationProperties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIDrawPass.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

class DrawPassFixture : public UiFixture {
protected:
    DrawList list;
    UIDrawPass pass;

    Image* Solid(const char* name, GameObject* parent, Vec2 centre, Color c) {
        auto* img = Box(name, parent, centre, {100, 100})->AddComponent<Image>();
        img->color = c;
        return img;
    }
    // The colour of each drawn quad (plain images are eight vertices each: four corners, then
    // the four outer corners of their anti-aliasing fringe), in order.
    std::vector<Color32> QuadColours() const {
        std::vector<Color32> out;
        // One step per image. The first vertex is an inner corner, so it carries the full colour
        // and not the faded fringe; the i + 7 bound skips an incomplete last group.
        for (size_t i = 0; i + 7 < list.vertices.size(); i += 8) {
            const DrawVertex& v = list.vertices[i];
            out.emplace_back(v.r, v.g, v.b, v.a);
        }
        return out;
    }
    void Build() {
        // Without this, vertices of an earlier build could be counted with the new ones.
        list.Clear();
        pass.Build(list);
    }
};

TEST_F(DrawPassFixture, DrawsInHierarchyOrderWithGroupAlpha) {
    // All the boxes share one centre, so the expected order comes from hierarchy and sortingOrder,
    // not from position.
    Image* panel = Solid("panel", nullptr, {300, 300}, Color::red);
    Solid("child", &panel->gameObject(), {300, 300}, Color::green);
    Solid("after", nullptr, {300, 300}, Color::blue);
    GameObject* topCanvas = scene.CreateGameObject("top");
    topCanvas->AddComponent<Canvas>()->sortingOrder = 1;
    Solid("popup", topCanvas, {300, 300}, Color::white);
    // Created last but sorted first.
    GameObject* lowCanvas = scene.CreateGameObject("low");
    lowCanvas->AddComponent<Canvas>()->sortingOrder = -1;
    Solid("backdrop", lowCanvas, {300, 300}, Color::black);

    Build();
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(QuadColours(), (std::vector<Color32>{black, red, green, blue, white}));

    // Groups multiply down the tree and apply to everything below them.
    auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    auto* inner =
        panel->gameObject().transform().GetChild(0)->gameObject().AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    Build();
    std::vector<Color32> c = QuadColours();
    ASSERT_EQ(c.size(), 5u);
    // 0.5 * 255 = 127.5 rounds to 128, and the child's 0.5 * 0.5 * 255 = 63.75 rounds to 64. Index
    // 0 is the black backdrop.
    EXPECT_EQ(c[1].a, 128);
    EXPECT_EQ(c[2].a, 64);
    // "after" is a sibling of the panel, not below it, so neither group touches it.
    EXPECT_EQ(c[3].a, 255);
    // Fully transparent subtrees are skipped outright.
    outer->alpha = 0;
    Build();
    // The child goes too, although its own group is still at 0.5.
    EXPECT_EQ(QuadColours(), (std::vector<Color32>{black, blue, white}));
}

TEST_F(DrawPassFixture, PlacesGeometryInTopLeftPixelsAndClipsMaskedSubtrees) {
    Image* img = Solid("img", nullptr, {100, 1820}, Color::white); // near the top-left corner
    Build();
    ASSERT_EQ(list.vertices.size(), 8u);
    // The edge at 25 pixels blends over one pixel: opaque half a pixel inside, clear half a
    // pixel outside.
    for (const uint8_t alpha : {uint8_t{255}, uint8_t{0}}) {
        // Start values beyond any screen coordinate, so a missing alpha level fails the checks
        // below.
        float minX = 1e9f, minY = 1e9f;
        for (const DrawVertex& v : list.vertices)
            if (v.a == alpha) minX = std::min(minX, v.x), minY = std::min(minY, v.y);
        const float edge = alpha == 255 ? 25.5f : 24.5f;
        EXPECT_FLOAT_EQ(minX, edge);
        EXPECT_FLOAT_EQ(minY, edge); // canvas y 1870 is 25 pixels below the top
    }

    GameObject* mask = Box("mask", nullptr, {540, 960}, {200, 200});
    mask->AddComponent<RectMask2D>();
    // The centre counts from the mask's bottom-left corner, so (100, 100) is the middle of the
    // 200-unit mask.
    Solid("masked", mask, {100, 100}, Color::red);
    Solid("outside", nullptr, {540, 960}, Color::green);
    GUI::Label(Rect(10, 10, 100, 20), "debug");
    Build();
    // One command each for img, the masked image, the outside image and the label. A negative clip
    // width means no clipping.
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_LT(list.commands[0].clipW, 0);
    // The mask's left edge is 540 - 100 = 440 units, or 220 pixels. Its top is at 1060, which is
    // 860 units below the canvas top, or 430 pixels.
    EXPECT_FLOAT_EQ(list.commands[1].clipX, 220);
    EXPECT_FLOAT_EQ(list.commands[1].clipY, 430);
    EXPECT_FLOAT_EQ(list.commands[1].clipW, 100);
    EXPECT_FLOAT_EQ(list.commands[1].clipH, 100);
    EXPECT_LT(list.commands[2].clipW, 0); // the clip ends with the masked subtree
    EXPECT_EQ(list.commands[3].kind, DrawCommand::Kind::Text); // debug labels on top
    img->SetEnabled(false);
    Build();
    // The masked image, the outside image and the label remain.
    EXPECT_EQ(list.commands.size(), 3u);
}

TEST_F(DrawPassFixture, RawImageShowsItsUvRect) {
    auto* raw = Box("raw", nullptr, {540, 960}, {200, 100})->AddComponent<RawImage>();
    raw->texture = 7;
    raw->uvRect = Rect(0.25f, 0.5f, 2, 1);
    Build();
    // A raw image has no fringe, so QuadColours, which steps by eight, does not suit it.
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.commands[0].texture, 7);
    // Bottom-left and top-right corners.
    EXPECT_FLOAT_EQ(list.vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(list.vertices[0].v, 0.5f);
    // Offset plus size: 0.25 + 2 = 2.25 and 0.5 + 1 = 1.5. Values above 1 are passed on unclamped.
    EXPECT_FLOAT_EQ(list.vertices[2].u, 2.25f);
    EXPECT_FLOAT_EQ(list.vertices[2].v, 1.5f);
    // The bottom edge is 50 units, or 25 pixels, below the screen's middle at 480.
    EXPECT_FLOAT_EQ(list.vertices[0].y, 480 + 25);
}

TEST_F(DrawPassFixture, InterfaceValuesAreAnimatableByName) {
    GameObject* panel = Box("panel", nullptr, {540, 960}, {200, 200});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* img = panel->AddComponent<Image>();
    auto* rt = panel->GetComponent<RectTransform>();
    auto set = [&](const char* name, float v) {
        const AnimationProperties::Setter* s = AnimationProperties::Find(name);
        // A failed assertion returns from this lambda only; the test goes on to its next check.
        ASSERT_NE(s, nullptr) << name;
        (*s)(*panel, v);
    };
    set("CanvasGroup.alpha", 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    set("RectTransform.anchoredPosition.x", 600);
    set("RectTransform.anchoredPosition.y", 1000);
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{600, 1000}));
    set("RectTransform.sizeDelta.y", 50);
    // The width stays at 200, since the setter changes one component of the vector.
    EXPECT_EQ(rt->sizeDelta(), (Vec2{200, 50}));
    set("localScale.x", 2); // the Transform's own scale drives the layout
    // 200 units * scale 2 * canvas scale 0.5 = 200 pixels.
    EXPECT_NEAR(rt->ScreenBounds().width, 200, 1e-3f);
    set("Graphic.color.a", 0.5f);
    EXPECT_FLOAT_EQ(img->color.a, 0.5f);
    set("Image.fillAmount", 0.3f);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.3f);
}

} // namespace
