/*
 * Holds the output surface's size, density and safe area in one static state shared by all
 * callers. Size and density are corrected on the way in, while the safe area is stored as given.
 */
#include "engine/render/Screen.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

#include <string>

namespace engine {

Screen::State Screen::s;

namespace {
const bool g_registered = StaticReset::Register([] { Screen::Reset(); });
} // namespace

Rect Screen::safeArea() {
    if (s.hasSafeArea) return s.safeArea;
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is not usable; clamped to at least 1x1");
    }
    s.width = width < 1 ? 1 : width;
    s.height = height < 1 ? 1 : height;
}

void Screen::SetDpi(float dpi) {
    // Zero, negative and NaN values all fail the comparison and become 160.
    s.dpi = dpi > 0 ? dpi : 160;
}

void Screen::SetSafeArea(Rect area) {
    s.safeArea = area;
    s.hasSafeArea = true;
}

void Screen::Reset() {
    (void)g_registered;
    s = State{};
}

} // namespace engine
