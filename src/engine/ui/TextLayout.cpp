/*
 * Splits UTF-8 text into lines in one greedy pass and finds the largest font size whose lines fit
 * a box. Layout decodes one code point at a time and tracks the current line's width and its
 * latest break opportunity; when the next character would overflow, it emits the line up to that
 * break and re-measures what moves down. Lines are byte ranges into the caller's text, so they
 * mean nothing once that text changes. BestFitSize repeats Layout for each size it tries.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

// pos must be below t.size(), as the first byte is read unchecked. The returned length is at least
// 1, so a caller adding it to pos moves on even through broken input.
size_t TextLayout::Decode(std::string_view t, size_t pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(t[pos]);
    size_t len = 1;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        cp = 0xFFFD;
        return 1;
    }
    // A sequence cut off by the end of the text gives up its lead byte only; the bytes after it
    // are decoded on their own next.
    if (pos + len > t.size()) {
        cp = 0xFFFD;
        return 1;
    }
    for (size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(t[pos + i]);
        if ((b & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return 1;
        }
        // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past the Unicode range. C0 80 yields 0, below
    // the two-byte minimum of 0x80, and both bytes become one replacement character.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    return len;
}

namespace {
// Closing punctuation never starts a line (it stays with the character before it).
bool IsClosingPunctuation(char32_t cp) {
    switch (cp) {
    case U'\u3002':
    case U'\uFF0C':
    case U'\uFF01':
    case U'\uFF1F':
    case U'\u3001':
    case U'\uFF1A':
    case U'\uFF1B':
    case U'\uFF09':
    case U'\u300D':
    case U'\u300F':
    case U'\u201D':
    case U'\u2019':
    case U'\u2026':
        return true;
    default:
        return false;
    }
}
} // namespace

void TextLayout::Layout(std::string_view text, const Settings& s, const TextMetrics& m,
                        std::vector<Line>& out) {
    out.clear();
    constexpr size_t kNone = static_cast<size_t>(-1);
    const size_t n = text.size();
    size_t pos = 0, lineStart = 0;
    float width = 0, inkWidth = 0; // inkWidth leaves out trailing spaces
    size_t breakAt = kNone, resumeAt = 0;
    float breakWidth = 0;
    // The break opportunity before the latest one, for a word joiner to take the latest back.
    size_t prevBreakAt = kNone, prevResumeAt = 0;
    float prevBreakWidth = 0;
    bool glued = false; // a word joiner came just before: no break before this character
    auto setBreak = [&](size_t at, float w, size_t resume) {
        prevBreakAt = breakAt, prevBreakWidth = breakWidth, prevResumeAt = resumeAt;
        breakAt = at, breakWidth = w, resumeAt = resume;
    };

    auto advance = [&](char32_t cp) { return m.Advance(cp, s.fontSize, s.bold); };
    auto startLine = [&](size_t at) {
        lineStart = at;
        while (lineStart < n && text[lineStart] == ' ')
            ++lineStart;
        width = inkWidth = 0;
        // Breaks noted so far lie at or before the new line's start, so neither may be used again.
        breakAt = prevBreakAt = kNone;
        // Re-measure what moved down to the new line.
        for (size_t p = lineStart; p < pos;) {
            char32_t cp;
            p += Decode(text, p, cp);
            if (cp == kWordJoiner) continue;
            width += advance(cp);
            if (cp != ' ') inkWidth = width;
        }
    };

    while (pos < n) {
        char32_t cp;
        const size_t len = Decode(text, pos, cp);
        if (cp == '\n') {
            out.push_back({lineStart, pos, inkWidth});
            pos += len;
            startLine(pos);
            continue;
        }
        if (cp == kWordJoiner) {
            // Two characters the table marks as one word: the break between them goes.
            if (breakAt == pos) {
                breakAt = prevBreakAt, breakWidth = prevBreakWidth, resumeAt = prevResumeAt;
                prevBreakAt = kNone;
            }
            glued = true;
            pos += len;
            continue;
        }
        const float adv = advance(cp);
        if (cp == ' ') {
            glued = false;
            // Later spaces of the run find width above inkWidth and leave the break alone. With
            // headless metrics at size 10 and maxWidth 20, "ab  cd" notes a break at 2 with width
            // 10; c would reach 25, so the line is bytes 0 to 2 and the next starts at 4.
            if (width == inkWidth) // the first space of a run: the line would end here
                setBreak(pos, inkWidth, pos + len);
            width += adv;
            pos += len;
            continue; // spaces hang past the edge rather than wrap
        }
        const bool wide = TextMetrics::IsWide(cp);
        const bool keepWithPrevious = glued || IsClosingPunctuation(cp);
        if (keepWithPrevious && breakAt == pos) {
            breakAt = prevBreakAt, breakWidth = prevBreakWidth, resumeAt = prevResumeAt;
            prevBreakAt = kNone;
        }
        // Skipped when the break is already here: noting it twice would fill the previous slot
        // with the same place, and taking it back would change nothing.
        if (wide && pos > lineStart && !keepWithPrevious && breakAt != pos)
            setBreak(pos, inkWidth, pos);
        // Requiring pos > lineStart puts at least one character on each wrapped line, so a box
        // narrower than a glyph cannot loop for ever. The small tolerance absorbs rounding in the
        // summed advances.
        if (s.wrap && pos > lineStart && width + adv > s.maxWidth + 1e-4f) {
            if (breakAt != kNone && breakAt > lineStart) {
                out.push_back({lineStart, breakAt, breakWidth});
                startLine(resumeAt);
            } else {
                out.push_back({lineStart, pos, inkWidth});
                startLine(pos);
            }
            // If the part moved down is still too wide, the next round cuts the line at pos.
            continue; // look at this character again on the new line
        }
        width += adv;
        inkWidth = width;
        pos += len;
        glued = false;
        if (wide) setBreak(pos, inkWidth, pos);
    }
    // Added unconditionally: empty text gives one line of zero width, and text ending in a line
    // break gives an empty last line.
    out.push_back({lineStart, n, inkWidth});
}

float TextLayout::Height(size_t lineCount, const Settings& s, const TextMetrics& m) {
    return static_cast<float>(lineCount) * m.LineHeight(s.fontSize) * s.lineSpacing;
}

float TextLayout::Width(const std::vector<Line>& lines) {
    float w = 0;
    for (const Line& l : lines)
        w = std::max(w, l.width);
    return w;
}

int TextLayout::BestFitSize(std::string_view text, Settings s, float boxWidth, float boxHeight,
                            int minSize, int maxSize, const TextMetrics& m,
                            std::vector<Line>& scratch) {
    if (maxSize < minSize) std::swap(minSize, maxSize);
    s.maxWidth = boxWidth;
    auto fits = [&](int size) {
        s.fontSize = static_cast<float>(size);
        Layout(text, s, m, scratch);
        if (Height(scratch.size(), s, m) > boxHeight + 1e-4f) return false;
        return Width(scratch) <= boxWidth + 1e-4f;
    };
    // Binary search, relying on smaller sizes fitting whenever a larger one does. For sizes 10 to
    // 40 with 23 the largest that fits, it tries 25, 17, 21, 23 and 24. The scratch lines belong
    // to the last size tried, which need not be the one returned.
    int lo = minSize, hi = maxSize, best = minSize;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

} // namespace engine
