/*
 * Checks the immediate-mode labels: a component records them during a scene step, GUI holds them
 * for that frame, and AppendTo turns them into text draw commands. The label list and the style
 * are static state in GUI, so the order is style first, then the step, then reading the labels or
 * appending them.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/GUI.h"

using namespace engine;

namespace {

// Records labels from inside the frame, the way a debug overlay does.
class Overlay : public Component {
public:
    bool show = true;
    std::string text = "FPS: 60";
    void Update() override {
        if (!show) return;
        GUI::Label(Rect(50, 200, 200, 50), text);
        GUI::Label(Rect(50, 250, 200, 50), "Active enemies: 3");
    }
};

class GUIFixture : public ::testing::Test {
protected:
    Scene scene;
    Overlay* overlay = nullptr;
    void SetUp() override { overlay = scene.CreateGameObject("overlay")->AddComponent<Overlay>(); }
    void Frame() { scene.Step(1.0f / 60.0f); }
};

TEST_F(GUIFixture, LabelsLastExactlyOneFrame) {
    Frame();
    ASSERT_EQ(GUI::labels().size(), 2u);
    EXPECT_EQ(GUI::labels()[0].text, "FPS: 60");
    // Labels keep call order, so index 1 is the overlay's second call.
    EXPECT_EQ(GUI::labels()[1].rect, Rect(50, 250, 200, 50));

    // Recording again next frame replaces, never accumulates.
    overlay->text = "FPS: 59";
    Frame();
    ASSERT_EQ(GUI::labels().size(), 2u);
    EXPECT_EQ(GUI::labels()[0].text, "FPS: 59");

    // A frame that records nothing shows nothing, even though nobody cleared explicitly.
    overlay->show = false;
    // The overlay returns early here, so the step itself has to drop the two labels of the
    // previous frame.
    Frame();
    EXPECT_TRUE(GUI::labels().empty());
    DrawList list;
    GUI::AppendTo(list);
    EXPECT_TRUE(list.Empty());
}

TEST_F(GUIFixture, AppendsTopLeftTextRunsWithTheStyleAtCallTime) {
    // Set before the step, because the overlay's Label calls run inside it and take the style
    // current at that moment.
    GUI::color = Color::yellow;
    GUI::fontSize = 20;
    Frame();
    DrawList list;
    GUI::AppendTo(list);
    ASSERT_EQ(list.texts.size(), 2u);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Text);
    const DrawText& t = list.texts[0];
    EXPECT_EQ(t.text, "FPS: 60");
    EXPECT_FLOAT_EQ(t.x, 50);
    EXPECT_FLOAT_EQ(t.y, 200); // already top-left: no flip
    EXPECT_FLOAT_EQ(t.width, 200);
    EXPECT_FLOAT_EQ(t.height, 50);
    EXPECT_EQ(t.align, TextAlign::UpperLeft);
    EXPECT_EQ(t.color, Color::yellow);
    EXPECT_FLOAT_EQ(t.fontSize, 20);
}

} // namespace
