#include "engine/ui/TextMetrics.h"

#include "engine/ui/HeadlessTextMetrics.h"

namespace engine {

namespace {
const HeadlessTextMetrics g_headless;
std::shared_ptr<const TextMetrics> g_installed;
} // namespace

bool TextMetrics::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || // Hangul Jamo
           (c >= 0x2E80 && c <= 0x303E) || // CJK radicals, punctuation
           (c >= 0x3041 && c <= 0x33FF) || // kana, CJK symbols
           (c >= 0x3400 && c <= 0x4DBF) || // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) || // CJK unified ideographs
           (c >= 0xA960 && c <= 0xA97F) || // Hangul Jamo extended
           (c >= 0xAC00 && c <= 0xD7A3) || // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) || // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) || // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) || // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || // pictographs
           (c >= 0x20000 && c <= 0x3FFFD); // CJK extensions B and later
}

const TextMetrics& TextMetrics::Current() {
    return g_installed ? *g_installed : static_cast<const TextMetrics&>(g_headless);
}

void TextMetrics::Install(std::shared_ptr<const TextMetrics> metrics) {
    g_installed = std::move(metrics);
}

} // namespace engine
