#pragma once
// Glyph measurements for laying out interface text. A frontend with real fonts installs its
// own (measuring the font it draws with); without one, a headless default gives fixed
// advances so layout is the same on every machine: half the font size for ordinary
// characters, the full size for wide ones (CJK ideographs, kana, Hangul, full-width forms),
// nothing for combining marks and zero-width characters. Lines are 1.2 sizes apart.
#include <memory>

namespace engine {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Horizontal advance of one code point at a font size, in the units of the size.
    virtual float Advance(char32_t codePoint, float fontSize, bool bold) const = 0;
    // Distance between the baselines of two lines at a font size.
    virtual float LineHeight(float fontSize) const = 0;

    // Wide characters are also places where a line may break.
    static bool IsWide(char32_t codePoint);

    // The installed metrics (the headless default until a frontend installs others).
    static const TextMetrics& Current();
    // Null restores the headless default.
    static void Install(std::shared_ptr<const TextMetrics> metrics);
};

} // namespace engine
