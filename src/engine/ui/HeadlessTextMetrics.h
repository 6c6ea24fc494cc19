#pragma once
// The fixed-advance metrics used when no font is installed (see TextMetrics).
#include "engine/ui/TextMetrics.h"

namespace engine {

class HeadlessTextMetrics : public TextMetrics {
public:
    float Advance(char32_t codePoint, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }
};

} // namespace engine
