#pragma once
// Glyph advances of the font the window draws with, so interface layout breaks lines where
// the drawn text really ends. Advances are measured once per character at the reference
// size and scaled. Lines are 1.2 sizes apart, as in headless runs, so boxes sized by the
// designers hold the same number of lines everywhere.
#include <array>
#include <memory>
#include <unordered_map>

#include "engine/backends/sdl/FontSet.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

class SdlTextMetrics : public TextMetrics {
public:
    explicit SdlTextMetrics(std::shared_ptr<FontSet> fonts);
    float Advance(char32_t codePoint, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }

private:
    float AdvancePerEm(char32_t codePoint, bool bold) const;
    std::shared_ptr<FontSet> m_fonts;
    // Measured lazily; the interface uses a small set of characters, so this settles quickly.
    mutable std::array<float, 2 * 128> m_ascii{};
    mutable std::unordered_map<char32_t, float> m_other[2];
};

} // namespace engine
