/*
 * Breaks a string into lines for the current rectangle and hands them to the draw pass as one run.
 * EnsureLayout caches the lines and the chosen size under a key of the layout inputs, and whatever
 * reads them calls it first. The lines are offsets into m_laidText, the copy of the string they
 * were made from. The preferred sizes are laid out into m_scratch, which leaves the cached lines
 * intact.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawPass.h"

namespace engine {

TextLayout::Settings Text::SettingsFor(float size) const {
    TextLayout::Settings s;
    s.fontSize = size;
    s.bold = bold;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.lineSpacing = lineSpacing;
    // Read from the key and not from the rectangle, so EnsureLayout stores the new key before it
    // asks for settings.
    s.maxWidth = m_key.width;
    return s;
}

void Text::EnsureLayout() {
    const Rect r = rectTransform().rect();
    Key k;
    k.width = std::fabs(r.width);
    k.height = std::fabs(r.height);
    k.fontSize = fontSize;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    k.lineSpacing = lineSpacing;
    k.bold = bold;
    k.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    k.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    k.bestFit = resizeTextForBestFit;
    const TextMetrics& metrics = TextMetrics::Current();
    k.metrics = &metrics;
    // The string is compared apart from the key, and m_valid forces the first layout even if the
    // key happens to equal a default one.
    if (m_valid && k == m_key && m_laidText == text) return;
    m_key = k;
    m_laidText = text; // reuses its buffer
    m_valid = true;

    m_size = k.bestFit ? TextLayout::BestFitSize(text, SettingsFor(0), k.width, k.height, k.minSize,
                                                 k.maxSize, metrics, m_scratch)
                       : k.fontSize;
    const TextLayout::Settings s = SettingsFor(static_cast<float>(m_size));
    TextLayout::Layout(text, s, metrics, m_lines);
    if (k.truncate) {
        // Keep the lines that fit whole.
        size_t keep = m_lines.size();
        // Lines are dropped from the end; if two lines need 40 and three need 60, a height of 50
        // keeps two. The small margin keeps a line that misses only by rounding. If not even one
        // line fits, the list ends up empty and Draw adds nothing.
        while (keep > 0 && TextLayout::Height(keep, s, metrics) > k.height + 1e-4f)
            --keep;
        m_lines.resize(keep);
    }
}

const std::vector<TextLayout::Line>& Text::lines() {
    EnsureLayout();
    return m_lines;
}

std::string_view Text::LineText(size_t i) {
    EnsureLayout();
    if (i >= m_lines.size()) return {};
    // The view points into m_laidText, so it must not be held across a change of the text.
    return std::string_view(m_laidText).substr(m_lines[i].begin, m_lines[i].end - m_lines[i].begin);
}

int Text::resolvedFontSize() {
    EnsureLayout();
    return m_size;
}

float Text::preferredWidth() {
    TextLayout::Settings s = SettingsFor(static_cast<float>(fontSize));
    s.wrap = false;
    TextLayout::Layout(text, s, TextMetrics::Current(), m_scratch);
    return TextLayout::Width(m_scratch);
}

float Text::preferredHeight() {
    // Needed for the current width in m_key; the height itself is measured at fontSize, not at the
    // best-fit size.
    EnsureLayout();
    const TextLayout::Settings s = SettingsFor(static_cast<float>(fontSize));
    TextLayout::Layout(text, s, TextMetrics::Current(), m_scratch);
    return TextLayout::Height(m_scratch.size(), s, TextMetrics::Current());
}

void Text::Draw(UIDrawPass& pass, float groupAlpha) {
    EnsureLayout();
    if (m_lines.empty() || text.empty()) return;
    m_joined.clear();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (i) m_joined.push_back('\n');
        m_joined.append(m_laidText, m_lines[i].begin, m_lines[i].end - m_lines[i].begin);
    }
    const RectTransform& rt = rectTransform();
    const Rect box = rt.ScreenBounds();
    DrawText t;
    t.x = box.xMin();
    t.y = pass.FlipY(box.yMax());
    t.width = box.width;
    t.height = box.height;
    // The layout is in canvas units but the box is in screen units, so the size is scaled to
    // match.
    t.fontSize = static_cast<float>(m_size) * rt.ScreenScale();
    t.color = DrawColor(groupAlpha);
    t.align = alignment;
    t.bold = bold;
    t.wrap = false; // already broken with the same metrics
    t.bestFit = false;
    pass.AddText(t, m_joined);
}

} // namespace engine
