#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// A 400 x 400 viewport with a 400 x 1200 content pinned at its top (pivot at the top), so
// the content can move up by 800 units.
class ScrollFixture : public UiFixture {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    static constexpr float kRoom = 800;

    void SetUp() override {
        UiFixture::SetUp();
        GameObject* view = Box("view", nullptr, {540, 960}, {400, 400});
        view->AddComponent<Image>();
        GameObject* c = Place("content", view, {0, 1}, {1, 1}, {0, 0}, {0, 1200}, {0.5f, 1});
        content = c->GetComponent<RectTransform>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    float y() const { return content->anchoredPosition().y; }
};

TEST_F(ScrollFixture, InertiaDecaysByTheDecelerationRatePerSecond) {
    content->SetAnchoredPosition({0, 100});
    scroll->velocity = {0, 300};
    float prevV = 300, travelled = 0, prevY = y();
    for (int i = 0; i < 60; ++i) {
        Frame();
        EXPECT_LT(scroll->velocity.y, prevV);
        travelled += y() - prevY;
        prevV = scroll->velocity.y;
        prevY = y();
    }
    // After one second 13.5% of the speed is left; the distance is the integral of the decay.
    EXPECT_NEAR(scroll->velocity.y, 300 * 0.135f, 0.5f);
    const float expect = 300 * (1 - 0.135f) / -std::log(0.135f);
    EXPECT_NEAR(travelled, expect, expect * 0.02f);
    // It comes to rest and stays there.
    Frames(600);
    EXPECT_EQ(scroll->velocity.y, 0);
    const float rest = y();
    Frame();
    EXPECT_EQ(y(), rest);
}

TEST_F(ScrollFixture, ElasticSpringsBackToTheEdgeWithoutOvershoot) {
    struct Case {
        const char* what;
        float start;
        float edge;
    };
    const Case cases[] = {{"pulled below the top", -150, 0},
                          {"pushed past the end", kRoom + 200, kRoom}};
    for (const Case& c : cases) {
        content->SetAnchoredPosition({0, c.start});
        scroll->velocity = {};
        float prevDist = std::fabs(c.start - c.edge);
        for (int i = 0; i < 120; ++i) {
            Frame();
            const float dist = std::fabs(y() - c.edge);
            EXPECT_LE(dist, prevDist + 1e-3f) << c.what;
            EXPECT_TRUE(c.start < c.edge ? y() <= c.edge + 1e-3f : y() >= c.edge - 1e-3f) << c.what;
            prevDist = dist;
        }
        EXPECT_NEAR(y(), c.edge, 0.5f) << c.what;
    }

    // Clamped content never leaves its range, even with speed.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    content->SetAnchoredPosition({0, kRoom - 10});
    scroll->velocity = {0, 2000};
    Frames(30);
    EXPECT_FLOAT_EQ(y(), kRoom);
}

TEST_F(ScrollFixture, DragMovesTheContentThenItCoastsAndResistsAtEdges) {
    // 100 pixels up is 200 canvas units at this screen size.
    const Vec2 at = Px({540, 960});
    input.At(input.nextFrame()).Drag(0, at, at + Vec2{0, 120}, 6);
    for (int i = 0; i < 7; ++i)
        Frame();
    // The first 10 pixels only reach the drag threshold.
    EXPECT_NEAR(y(), (120 - 20) * 2, 1e-2f);
    EXPECT_TRUE(scroll->isDragging());
    Frame(); // the lift
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_GT(scroll->velocity.y, 0);
    const float released = y();
    Frames(10);
    EXPECT_GT(y(), released); // keeps going after the finger lifted

    // Pulling down past the top edge: the content follows less and less.
    scroll->StopMovement();
    content->SetAnchoredPosition({0, 0});
    input.At(input.nextFrame()).Down(0, at);
    input.Wait(1).MoveTo(0, at - Vec2{0, 20}); // reach the threshold
    input.Wait(1).MoveTo(0, at - Vec2{0, 120}).Wait(1).MoveTo(0, at - Vec2{0, 220});
    Frames(3);
    const float first = y();
    Frame();
    const float second = y();
    EXPECT_LT(first, 0);
    EXPECT_GT(first, -200); // 100 pixels of pull moves it less than 200 units
    EXPECT_LT(second - first, 0);
    EXPECT_GT(second - first, first); // the second 100 pixels gain less than the first
    input.Wait(1).Up(0, at - Vec2{0, 220});
    RunScript();
    Frames(120);
    EXPECT_NEAR(y(), 0, 0.5f); // and springs back when let go
}

TEST_F(ScrollFixture, NormalizedPositionMapsTheScrollRange) {
    // y = 0 shows the top of the content: normalized 1.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);
    content->SetAnchoredPosition({0, kRoom});
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
    scroll->SetNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(y(), kRoom * 0.75f, 1e-2f);
}

} // namespace
