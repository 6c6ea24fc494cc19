#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::DrawText;

// Labels redrawn every frame reuse the text buffers of the frame before, so a steady HUD
// allocates nothing; the style of each run is kept and its own text ignored.
TEST(DrawListTest, TextRunsReuseLastFramesBuffers) {
    DrawList list;
    DrawText style;
    style.x = 10;
    style.fontSize = 30;
    style.bold = true;
    style.text = "ignored";
    const std::string a = "分数 00130 金币 00042 (long enough to live on the heap)";
    const std::string b = "生命值 还有很多 (longer than a short string buffer)!";
    ASSERT_EQ(a.size(), b.size()); // either buffer fits either run

    list.AddText(style, a);
    list.AddText(style, b);
    ASSERT_EQ(list.texts.size(), 2u);
    EXPECT_EQ(list.texts[0].text, a);
    EXPECT_EQ(list.texts[1].text, b);
    EXPECT_EQ(list.texts[1].x, 10);
    EXPECT_TRUE(list.texts[1].bold);
    EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list.commands[1].textIndex, 1u);
    const char* buffers[2] = {list.texts[0].text.data(), list.texts[1].text.data()};

    for (int frame = 0; frame < 3; ++frame) {
        list.Clear();
        EXPECT_TRUE(list.texts.empty());
        list.AddText(style, a);
        list.AddText(style, b);
        ASSERT_EQ(list.texts.size(), 2u);
        EXPECT_EQ(list.texts[0].text, a);
        EXPECT_EQ(list.texts[1].text, b);
        for (const DrawText& t : list.texts)
            EXPECT_TRUE(t.text.data() == buffers[0] || t.text.data() == buffers[1])
                << "a new buffer was made";
    }
}

} // namespace
