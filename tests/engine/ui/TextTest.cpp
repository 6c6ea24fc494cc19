#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UIDrawPass.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

std::vector<std::string> Lines(std::string_view text, float maxWidth, bool wrap = true) {
    TextLayout::Settings s;
    s.fontSize = 10; // headless: 5 per ordinary character, 10 per wide one
    s.maxWidth = maxWidth;
    s.wrap = wrap;
    std::vector<TextLayout::Line> lines;
    TextLayout::Layout(text, s, TextMetrics::Current(), lines);
    std::vector<std::string> out;
    for (auto& l : lines)
        out.emplace_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

using V = std::vector<std::string>;

TEST(TextLayoutTest, WrapsAtSpacesAroundWideCharactersAndInsideLongWords) {
    struct Case {
        const char* text;
        float width;
        V want;
    };
    const Case cases[] = {
        {"hello world", 50, {"hello", "world"}},
        {"hello world", 55, {"hello world"}}, // exactly full
        {"hi there you", 50, {"hi there", "you"}},
        {"hello   world", 50, {"hello", "world"}}, // the run of spaces goes with the break
        {"abcdefghijkl", 50, {"abcdefghij", "kl"}},
        {"a\nb", 50, {"a", "b"}},
        {"a\n\nb", 50, {"a", "", "b"}},
        {"", 50, {""}},
        {"日本語のテキスト", 50, {"日本語のテ", "キスト"}},
        {"ab日本", 25, {"ab日", "本"}},
        {"ok 日本", 25, {"ok 日", "本"}},
        {"x", 1, {"x"}}, // a box narrower than one character still shows it
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text, c.width), c.want) << c.text << " @" << c.width;
    EXPECT_EQ(Lines("hello world", 10, false), V{"hello world"});
}

// A word joiner (U+2060) keeps the two characters around it on one line and takes no room;
// closing punctuation stays with the character before it.
TEST(TextLayoutTest, KeepsJoinedWordsAndClosingPunctuationWithTheirNeighbours) {
    const std::string j = "\u2060";
    struct Case {
        std::string text;
        float width;
        V want;
    };
    const Case cases[] = {
        {"开始游戏", 30, {"开始游", "戏"}},
        {"开始游" + j + "戏", 30, {"开始", "游" + j + "戏"}},
        {"开" + j + "始游" + j + "戏", 30, {"开" + j + "始", "游" + j + "戏"}},
        {"开" + j + "始", 20, {"开" + j + "始"}}, // the joiner itself is no wider
        {"ab游" + j + "戏", 25, {"ab", "游" + j + "戏"}},
        {"开始游戏。", 40, {"开始游", "戏。"}},
        {"开始，游戏", 30, {"开始，", "游戏"}},
        // A joined word wider than the box is still split rather than lost.
        {"开" + j + "始", 10, {"开" + j, "始"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text, c.width), c.want) << c.text << " @" << c.width;
}

TEST(TextLayoutTest, WidthsCountCharactersByKindAndIgnoreTrailingSpaces) {
    TextLayout::Settings s;
    s.fontSize = 10;
    s.wrap = false;
    std::vector<TextLayout::Line> lines;
    struct Case {
        const char* text;
        float width;
    };
    const Case cases[] = {
        {"abc", 15},
        {"abc   ", 15},
        {"日本", 20},
        {"e\xCC\x81", 5}, // e + combining acute
        {"\xFF"
         "a",
         10},
        {"\xE6\x97", 10}, // broken sequences: one replacement per byte
        {"한국", 20},
    };
    for (const Case& c : cases) {
        TextLayout::Layout(c.text, s, TextMetrics::Current(), lines);
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_FLOAT_EQ(lines[0].width, c.width) << c.text;
    }
}

TEST(TextLayoutTest, InstalledMetricsReplaceTheHeadlessOnes) {
    struct Mono : TextMetrics {
        float Advance(char32_t, float size, bool) const override { return size; }
        float LineHeight(float size) const override { return size; }
    };
    TextMetrics::Install(std::make_shared<Mono>());
    EXPECT_EQ(Lines("abcd", 20), (V{"ab", "cd"}));
    TextMetrics::Install(nullptr);
    EXPECT_EQ(Lines("abcd", 20), (V{"abcd"}));
}

class TextFixture : public UiFixture {
protected:
    Text* label = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        label = Box("label", nullptr, {540, 960}, {60, 24})->AddComponent<Text>();
        label->fontSize = 10; // lines 12 apart: two fit
    }
};

TEST_F(TextFixture, DropsLinesThatDoNotFitUnlessOverflowing) {
    label->text = "one two three four";
    ASSERT_EQ(label->lines().size(), 2u);
    EXPECT_EQ(label->LineText(0), "one two");
    EXPECT_EQ(label->LineText(1), "three four");
    label->text = "one two three four five six seven";
    EXPECT_EQ(label->lines().size(), 2u);
    label->verticalOverflow = Text::VerticalWrapMode::Overflow;
    EXPECT_EQ(label->lines().size(), 4u);
    // Layout follows the rectangle.
    label->GetComponent<RectTransform>()->SetSizeDelta({200, 24});
    EXPECT_EQ(label->lines().size(), 1u);
}

TEST_F(TextFixture, BestFitPicksTheLargestSizeThatFits) {
    label->GetComponent<RectTransform>()->SetSizeDelta({100, 12});
    label->text = "hello world";
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 4;
    label->resizeTextMaxSize = 40;
    // One line needs 1.2 x size <= 12 and 5.5 x size <= 100.
    EXPECT_EQ(label->resolvedFontSize(), 10);
    // Two lines at size 5 (2.5 per character, 40 to a line) just fit.
    label->text = "a very long sentence that can never fit in such a small box at all";
    EXPECT_EQ(label->resolvedFontSize(), 5);
    // When nothing fits, the smallest size is used (and the rest is cut off).
    label->text += label->text + label->text + label->text;
    EXPECT_EQ(label->resolvedFontSize(), 4);
    EXPECT_EQ(label->lines().size(), 2u);
}

TEST_F(TextFixture, DrawsOneRunWithBrokenLinesInPixels) {
    label->text = "one two three four";
    label->color = Color::red;
    label->alignment = TextAlign::MiddleCenter;
    DrawList list;
    UIDrawPass pass;
    pass.BuildCanvases(list);
    ASSERT_EQ(list.texts.size(), 1u);
    const DrawText& t = list.texts[0];
    EXPECT_EQ(t.text, "one two\nthree four");
    EXPECT_FALSE(t.wrap);
    EXPECT_FLOAT_EQ(t.fontSize, 5); // canvas drawn at half scale
    EXPECT_FLOAT_EQ(t.x, (540 - 30) * 0.5f);
    EXPECT_FLOAT_EQ(t.y, 960 - (960 + 12) * 0.5f); // top edge, measured from the top
    EXPECT_FLOAT_EQ(t.width, 30);
    EXPECT_FLOAT_EQ(t.height, 12);
    EXPECT_EQ(t.color, Color::red);
    EXPECT_EQ(t.align, TextAlign::MiddleCenter);
}

} // namespace
