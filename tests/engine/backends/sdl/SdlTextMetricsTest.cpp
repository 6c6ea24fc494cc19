/*
 * Checks the text measurements that layout relies on, using the fonts found on the machine and the
 * lines that are really drawn. One font set is opened for the whole suite and shared by the
 * metrics and the offscreen canvas, so both measure with the same faces. If no font set can be
 * opened, the suite's setup fails with the error text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/FontLocator.h"
#include "engine/backends/sdl/SdlTextMetrics.h"
#include "engine/backends/sdl/TextCache.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

class SdlTextMetricsTest : public ::testing::Test {
protected:
    // Static because SetUpTestSuite runs once, before any test object exists.
    static inline std::shared_ptr<FontSet> fonts;
    static void SetUpTestSuite() {
        std::string error;
        fonts = FontSet::Open(error);
        ASSERT_TRUE(fonts) << error;
    }
    static void TearDownTestSuite() { fonts.reset(); }
};

TEST_F(SdlTextMetricsTest, TheFontFoundCoversChinese) {
    std::string error;
    auto files = FontLocator::Find(error);
    ASSERT_TRUE(files) << error;
    EXPECT_FALSE(files->regular.path.empty());
    SdlTextMetrics m(fonts);
    // Ideographs are a full em wide in a CJK face; Latin letters are narrower.
    EXPECT_NEAR(m.Advance(U'鱼', 20, false), 20, 1);
    EXPECT_LT(m.Advance(U'i', 20, false), m.Advance(U'W', 20, false));
    EXPECT_LT(m.Advance(U'W', 20, false), 20);
    // Doubling the size must double the advance; rounding to whole pixels at each size could break
    // this.
    EXPECT_FLOAT_EQ(m.Advance(U'W', 40, false), 2 * m.Advance(U'W', 20, false));
    EXPECT_GE(m.Advance(U'W', 20, true), m.Advance(U'W', 20, false));
    EXPECT_EQ(m.Advance(U'\n', 20, false), 0);
    // The line height is 1.2 times the font size.
    EXPECT_FLOAT_EQ(m.LineHeight(10), 12);
}

TEST_F(SdlTextMetricsTest, LaidOutWidthMatchesTheDrawnLine) {
    // Layout must break lines where the drawn text really ends.
    auto metrics = std::make_shared<SdlTextMetrics>(fonts);
    OffscreenCanvas canvas;
    std::string error;
    ASSERT_TRUE(canvas.Create(8, 8, fonts, metrics, error)) << error;
    TextCache& cache = canvas.drawer().textCache();
    struct Case {
        const char* text;
        int size;
    };
    const Case cases[] = {{"Play again", 24}, {"再玩一次", 24}, {"Coins: 1,250 金币", 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout::Settings s;
        s.fontSize = static_cast<float>(c.size);
        // With wrapping off the text stays on one line, so its width can be compared with the
        // drawn one.
        s.wrap = false;
        std::vector<TextLayout::Line> lines;
        TextLayout::Layout(c.text, s, *metrics, lines);
        ASSERT_EQ(lines.size(), 1u);
        const TextCache::Line& drawn = cache.Get(c.text, c.size, false);
        // The slack is 6% of the drawn width plus 2 pixels: a line drawn 100 wide may be laid out
        // between 92 and 108.
        EXPECT_NEAR(lines[0].width, drawn.width, 0.06f * drawn.width + 2);
    }
}

} // namespace
