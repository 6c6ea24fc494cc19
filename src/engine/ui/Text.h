#pragma once
// A UTF-8 label laid out inside its rectangle with the installed text metrics: font size in
// canvas units, alignment, colour, wrapping at the rectangle's width, lines that do not fit
// its height dropped (or kept with vertical overflow), and optionally the largest size that
// fits. It is drawn as one text run per element with the lines already broken, so the
// backend only aligns and renders them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    int fontSize = 14;
    TextAlign alignment = TextAlign::UpperLeft;
    bool bold = false;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Layout for the current text and rectangle (recomputed only when an input changed).
    const std::vector<TextLayout::Line>& lines();
    std::string_view LineText(size_t index);
    // The size used: fontSize, or the best fit.
    int resolvedFontSize();
    // Size the text would need unwrapped / wrapped at the current width, canvas units.
    float preferredWidth();
    float preferredHeight();

    void Draw(UIDrawPass& pass, float groupAlpha) override;

private:
    struct Key {
        float width = 0, height = 0;
        int fontSize = 0, minSize = 0, maxSize = 0;
        float lineSpacing = 0;
        bool bold = false, wrap = false, truncate = false, bestFit = false;
        const TextMetrics* metrics = nullptr;
        bool operator==(const Key&) const = default;
    };
    void EnsureLayout();
    TextLayout::Settings SettingsFor(float size) const;

    Key m_key;
    std::string m_laidText;
    bool m_valid = false;
    int m_size = 0;
    std::vector<TextLayout::Line> m_lines;
    std::vector<TextLayout::Line> m_scratch;
    std::string m_joined;
};

} // namespace engine
