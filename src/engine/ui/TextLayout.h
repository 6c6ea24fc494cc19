#pragma once
// Breaks UTF-8 text into lines for a box: at explicit line breaks, and when wrapping, at
// spaces and around wide (CJK) characters; a word longer than the box is split between
// characters. The space a line breaks at is dropped and trailing spaces do not count
// toward a line's width. Invalid UTF-8 bytes count as one replacement character each.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/ui/TextMetrics.h"

namespace engine {

class TextLayout {
public:
    // U+2060 WORD JOINER: takes no room and removes the line break between the characters on
    // either side, so a text can keep a two-character Chinese word whole. Drawing skips it.
    static constexpr char32_t kWordJoiner = 0x2060;
    struct Line {
        size_t begin = 0, end = 0; // byte range in the text
        float width = 0;
    };
    struct Settings {
        float fontSize = 14;
        bool bold = false;
        bool wrap = true;
        float maxWidth = 0;    // used when wrapping
        float lineSpacing = 1; // multiplies the metrics' line height
    };

    static void Layout(std::string_view text, const Settings& s, const TextMetrics& m,
                       std::vector<Line>& out);
    // Height of n lines.
    static float Height(size_t lineCount, const Settings& s, const TextMetrics& m);
    // Width of the widest line.
    static float Width(const std::vector<Line>& lines);

    // The largest whole size in [minSize, maxSize] at which the text fits the box (all lines
    // inside its height, and inside its width when not wrapping); minSize when none does.
    static int BestFitSize(std::string_view text, Settings s, float boxWidth, float boxHeight,
                           int minSize, int maxSize, const TextMetrics& m,
                           std::vector<Line>& scratch);

    // Decodes one code point at `pos`, returning its byte length (at least 1).
    static size_t Decode(std::string_view text, size_t pos, char32_t& cp);
};

} // namespace engine
