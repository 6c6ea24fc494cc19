/*
 * Derives a character's width from its code point alone: nothing for combining marks and joiners,
 * the font size if wide, half of it otherwise.
 */
#include "engine/ui/HeadlessTextMetrics.h"

namespace engine {

namespace {
bool IsZeroWidth(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F);
}
} // namespace

float HeadlessTextMetrics::Advance(char32_t c, float fontSize, bool) const {
    if (IsZeroWidth(c)) return 0;
    return IsWide(c) ? fontSize : fontSize * 0.5f;
}

} // namespace engine
