/*
 * Checks the components that scroll textures, either by moving a material's offset or by moving
 * the UV rectangle of a RawImage. Renderers start out on one shared material, which lets the tests
 * tell a scroller's private copy from the original. Two of the scrollers advance with rendered
 * frames and are driven by Frames; the other two advance per physics step and are driven by
 * FixedFrames. They also differ in wrapping: some keep only the fraction of the offset, while the
 * sprite scroller lets it grow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "game/effects/EffectsTestSupport.h"
#include "game/effects/ScrollingUVGroup.h"
#include "game/effects/ScrollingUVs.h"
#include "game/effects/SpriteScrollingUV.h"
#include "game/effects/UIScrollingUV.h"

using effects_test::EffectsSceneTest;
using engine::Vec2;

namespace {

class ScrollingTest : public EffectsSceneTest {
protected:
    // The start offset goes into the shared material, so each call overwrites it for all renderers
    // still using that material. Calling it without an offset sets it back to zero.
    engine::MeshRenderer* MakeRenderer(const std::string& name, Vec2 startOffset = {}) {
        auto* r = Make(name)->AddComponent<engine::MeshRenderer>();
        r->sharedMaterial = shared;
        shared->mainTextureOffset = startOffset;
        return r;
    }
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Water");
};

// A start offset, a speed in texture units per second and the offset expected after the given
// frames; 150 frames are 2.5 s.
struct ScrollCase {
    const char* what;
    Vec2 start, speed;
    int frames; // of 1/60 s
    Vec2 expected;
};

class ScrollingUVsCases : public ScrollingTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollingUVsCases, OffsetAdvancesAndMovingAxesKeepTheirFraction) {
    const ScrollCase& c = GetParam();
    engine::MeshRenderer* r = MakeRenderer("Caustics", c.start);
    auto* s = r->gameObject().AddComponent<game::ScrollingUVs>();
    // The speed may be set after the component is added, since no frame has run yet.
    s->speed = c.speed;
    Frames(c.frames);
    EXPECT_NEAR(s->offset.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(s->offset.y, c.expected.y, 1e-4f) << c.what;
    EXPECT_EQ(r->sharedMaterial->mainTextureOffset, s->offset) << c.what;
}

// In the last row one second moves x to 1.5, kept as 0.5, and y to -2.25, kept as -0.25: each axis
// drops its whole part and keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, ScrollingUVsCases,
    ::testing::Values(
        // 2.5 s at 0.5/s is 1.25: wraps to 0.25; y does not move and is not wrapped.
        ScrollCase{"half speed on x", {0, 1.5f}, {0.5f, 0}, 150, {0.25f, 1.5f}},
        // Truncation toward zero: -1.25 becomes -0.25, not 0.75.
        ScrollCase{"negative speed", {0, 0}, {-0.5f, 0}, 150, {-0.25f, 0}},
        ScrollCase{"starts from the material", {0.1f, 0}, {0, 0.2f}, 60, {0.1f, 0.2f}},
        ScrollCase{"both axes", {0, 0}, {1.5f, -2.25f}, 60, {0.5f, -0.25f}}));

TEST_F(ScrollingTest, ScrollingUVsWritesANamedTextureAndLeavesOtherRenderersAlone) {
    engine::MeshRenderer* scrolled = MakeRenderer("Caustics");
    engine::MeshRenderer* still = MakeRenderer("Rock");
    auto* s = scrolled->gameObject().AddComponent<game::ScrollingUVs>();
    // With a name set, the offset goes to that texture alone and the main texture stays at zero.
    s->uvName = "_DetailTex";
    s->speed = {0.25f, 0};
    Frames(60);
    EXPECT_NEAR(scrolled->sharedMaterial->GetTextureOffset("_DetailTex").x, 0.25f, 1e-4f);
    EXPECT_EQ(scrolled->sharedMaterial->mainTextureOffset, (Vec2{0, 0}));
    EXPECT_NE(scrolled->sharedMaterial, shared) << "the scrolled renderer needs its own copy";
    EXPECT_EQ(still->sharedMaterial, shared);
    // The property was created on the copy, so the shared material has never heard of it.
    EXPECT_FALSE(shared->HasProperty("_DetailTex"));
}

TEST_F(ScrollingTest, ScrollersWithoutARendererReportWhereTheyAreAndSwitchOff) {
    engine::GameObject* parent = Make("Reef");
    engine::GameObject* lone = Make("Caustics", parent);
    // Capturing has to begin before the components are added, because they report and disable
    // themselves while being created.
    engine::LogCapture log;
    auto* s = lone->AddComponent<game::ScrollingUVs>();
    auto* g = lone->AddComponent<game::ScrollingUVGroup>();
    EXPECT_FALSE(s->enabled());
    EXPECT_FALSE(g->enabled());
    // One error from each of the two components. Both must name the object and its parent, so that
    // it can be found in a large scene.
    ASSERT_EQ(log.Lines().size(), 2u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_NE(line.text.find("Caustics"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("Reef"), std::string::npos) << line.text;
    }
    Frames(3); // and nothing breaks afterwards
}

TEST_F(ScrollingTest, GroupGivesEveryRendererTheOneScrolledCopy) {
    engine::MeshRenderer* a = MakeRenderer("WaterA");
    engine::MeshRenderer* b = MakeRenderer("WaterB");
    engine::MeshRenderer* other = MakeRenderer("Sand");
    // Set after the three MakeRenderer calls, since each of them puts the shared offset back to
    // zero.
    shared->mainTextureOffset = {0.5f, 0};
    // Configured before its creation step, the way content builds it.
    engine::GameObject* obj = Make("Group");
    obj->SetActive(false);
    auto* group = obj->AddComponent<game::ScrollingUVGroup>();
    group->targetRenderers = {a, b};
    group->speed = {0.25f, 0};
    obj->SetActive(true);
    Frames(60);
    ASSERT_TRUE(group->thisMaterial);
    EXPECT_EQ(a->sharedMaterial, group->thisMaterial);
    EXPECT_EQ(b->sharedMaterial, group->thisMaterial);
    EXPECT_EQ(other->sharedMaterial, shared);
    // 60 frames at 0.25 per second add 0.25 to the 0.5 taken over from the first renderer's
    // material.
    EXPECT_NEAR(group->thisMaterial->mainTextureOffset.x, 0.75f, 1e-4f) << "starts at the first's";
    EXPECT_EQ(shared->mainTextureOffset, (Vec2{0.5f, 0})) << "the original stays put";
}

TEST_F(ScrollingTest, SpriteScrollAdvancesPerPhysicsStepWithoutWrapping) {
    engine::MeshRenderer* r = MakeRenderer("Kelp");
    auto* s = r->gameObject().AddComponent<game::SpriteScrollingUV>();
    s->autoScroll = true;
    s->scrollRate = {1.5f, -0.5f};
    // A physics step is 0.02 s, so x gains 1.5 * 0.02 = 0.03 per step and reaches 1.5 after 50. A
    // wrapping scroller would show 0.5.
    FixedFrames(50); // 1 s
    EXPECT_NEAR(s->scrollValue.x, 1.5f, 1e-4f);
    EXPECT_NEAR(s->scrollValue.y, -0.5f, 1e-4f);
    EXPECT_EQ(r->sharedMaterial->mainTextureOffset, s->scrollValue);

    s->autoScroll = false;
    // Without auto scroll the value is the offset itself: five steps write it out unchanged
    // instead of adding it up.
    s->scrollValue = {0.3f, 0.3f};
    FixedFrames(5);
    EXPECT_EQ(r->sharedMaterial->mainTextureOffset, (Vec2{0.3f, 0.3f}));
}

// Leaves the object inactive, so that each test can set up the scroller before SetActive(true)
// runs its creation step. The rectangle starts off the origin and with a size other than 1, which
// shows that scrolling keeps both.
class UIScrollingTest : public ScrollingTest {
protected:
    void SetUp() override {
        obj = Make("MenuBackground");
        obj->SetActive(false);
        raw = obj->AddComponent<engine::RawImage>();
        raw->uvRect = {0.9f, -0.2f, 2, 3};
        scroll = obj->AddComponent<game::UIScrollingUV>();
    }
    engine::GameObject* obj = nullptr;
    engine::RawImage* raw = nullptr;
    game::UIScrollingUV* scroll = nullptr;
};

TEST_F(UIScrollingTest, AutoScrollMovesTheRectangleAndKeepsOnlyTheFraction) {
    scroll->autoScroll = true;
    scroll->scrollRate = {2.5f, -1};
    obj->SetActive(true);
    EXPECT_EQ(scroll->originalSize, (Vec2{2, 3}));
    FixedFrames(2); // 0.04 s: x 0.9 + 0.1 = 1.0 -> 0, y -0.2 - 0.04 = -0.24
    EXPECT_NEAR(raw->uvRect.x, 0.0f, 1e-4f);
    EXPECT_NEAR(raw->uvRect.y, -0.24f, 1e-4f);
    // Ten more steps of 0.05 and -0.02 take x from 0 to 0.5 and y from -0.24 to -0.44.
    FixedFrames(10);
    EXPECT_NEAR(raw->uvRect.x, 0.5f, 1e-4f);
    EXPECT_NEAR(raw->uvRect.y, -0.44f, 1e-4f);
    EXPECT_EQ(raw->uvRect.size(), (Vec2{2, 3}));
    EXPECT_EQ(scroll->newUVRect, raw->uvRect);
    // scrollValue holds a single step here, 2.5 * 0.02 = 0.05, and the running position lives in
    // the rectangle.
    EXPECT_NEAR(scroll->scrollValue.x, 0.05f, 1e-6f) << "the advance of one step";
}

TEST_F(UIScrollingTest, WithoutAutoScrollTheGivenValueIsTheAdvancePerStep) {
    // Unlike in the sprite scroller, a value given by hand is added on every step rather than used
    // as the offset.
    scroll->scrollValue = {0.25f, 0};
    obj->SetActive(true);
    FixedFrames(3);
    EXPECT_NEAR(raw->uvRect.x, 0.65f, 1e-4f); // 0.9 + 0.75 = 1.65
}

TEST_F(UIScrollingTest, NoRawImageStopsWithAnError) {
    engine::LogCapture log;
    auto* lone = Make("Lonely")->AddComponent<game::UIScrollingUV>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not find RawImage to process"));
    EXPECT_FALSE(lone->enabled());
    // The disabled component must get through physics steps without a RawImage to write to.
    FixedFrames(2);
}

} // namespace
