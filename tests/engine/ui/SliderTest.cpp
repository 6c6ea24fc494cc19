#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// A slider built the usual way: a track with a fill area holding the fill, and a handle
// area holding the handle, both stretched over the track.
class SliderFixture : public UiFixture {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;

    // The track: 400 x 40 units centred on canvas point (540, 960), so x 340..740.
    static constexpr float kLeft = 340, kWidth = 400;
    static Vec2 TrackPx(float t) { return Px({kLeft + kWidth * t, 960}); }

    void SetUp() override {
        UiFixture::SetUp();
        GameObject* track = Box("slider", nullptr, {540, 960}, {kWidth, 40});
        track->AddComponent<Image>();
        GameObject* fillArea = Place("fillArea", track, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        fill =
            Place("fill", fillArea, {0, 0}, {1, 1}, {0, 0}, {0, 0})->GetComponent<RectTransform>();
        fill->gameObject().AddComponent<Image>();
        GameObject* handleArea = Place("handleArea", track, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        GameObject* h = Place("handle", handleArea, {0, 0}, {0, 1}, {0, 0}, {20, 0});
        h->AddComponent<Image>();
        handle = h->GetComponent<RectTransform>();
        slider = track->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->UpdateVisuals();
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderFixture, ValueClampsRoundsNotifiesAndPlacesFillAndHandle) {
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
    EXPECT_NEAR(fill->ScreenBounds().xMax(), TrackPx(0.25f).x, 1e-3f);

    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->SetValue(10); // no change, no event
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->SetValueWithoutNotify(7);
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 10, 3}));

    // Reversed: the fill grows from the right edge.
    slider->direction = Slider::Direction::RightToLeft;
    slider->UpdateVisuals();
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 1 - 0.7f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
}

TEST_F(SliderFixture, PressJumpsToThePointerAndDragFollowsIt) {
    input.At(input.nextFrame()).Down(0, TrackPx(0.3f)).Wait(1).MoveTo(0, TrackPx(0.6f));
    input.Wait(1).MoveTo(0, TrackPx(1.5f)).Wait(1).Up(0, TrackPx(1.5f)); // off the end: clamps
    Frame();
    EXPECT_NEAR(slider->value(), 0.3f, 1e-4f);
    Frame();
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f); // no drag threshold for sliders
    RunScript();
    EXPECT_FLOAT_EQ(slider->value(), 1);

    // Grabbing the handle off-centre keeps the offset: no jump on the press.
    slider->SetValue(0.5f);
    const Vec2 grab = TrackPx(0.5f) + Vec2{4, 0}; // 8 units right of the handle's centre
    input.At(input.nextFrame()).Down(0, grab).Wait(1).MoveTo(0, grab + Px({40, 0}));
    input.Wait(1).Up(0, grab + Px({40, 0}));
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    RunScript();
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);

    // Not interactable: the pointer does nothing.
    slider->interactable = false;
    input.At(input.nextFrame()).Tap(0, TrackPx(0.1f));
    RunScript();
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
}

} // namespace
