/*
 * Turns the window font's glyph metrics into advances for layout, as fractions of the font size
 * that are scaled on request. Const calls fill the caches, so they share mutable state without a
 * lock.
 */
#include "engine/backends/sdl/SdlTextMetrics.h"

#include <SDL_ttf.h>

namespace engine {

SdlTextMetrics::SdlTextMetrics(std::shared_ptr<FontSet> fonts) : m_fonts(std::move(fonts)) {
    // Minus one marks a slot not yet measured, because zero can be a real advance.
    m_ascii.fill(-1.0f);
}

float SdlTextMetrics::AdvancePerEm(char32_t c, bool bold) const {
    // Line breaks and other controls take no room.
    if (c < 0x20 || c == 0x7F || c == 0x200B || c == 0xFEFF) return 0.0f;
    float* slot = nullptr;
    if (c < 128) {
        // Bold 'A' (65) sits at 193.
        slot = &m_ascii[(bold ? 128 : 0) + c];
        if (*slot >= 0) return *slot;
    } else {
        auto& map = m_other[bold ? 1 : 0];
        auto it = map.find(c);
        if (it != map.end()) return it->second;
    }
    // Kept, and cached, when there is no font or no metrics.
    float perEm = 0.5f;
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_Font* f = m_fonts->Get(FontSet::kReferenceSize, bold))
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) ==
            0)
            perEm = static_cast<float>(advance) / FontSet::kReferenceSize;
    if (slot)
        *slot = perEm;
    else
        m_other[bold ? 1 : 0].emplace(c, perEm);
    return perEm;
}

float SdlTextMetrics::Advance(char32_t c, float fontSize, bool bold) const {
    return AdvancePerEm(c, bold) * fontSize;
}

} // namespace engine
