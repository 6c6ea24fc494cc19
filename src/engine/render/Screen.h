#pragma once
// The output surface in pixels, set by the frontends (window size, headless size). Game code
// reads it to place things on screen; cameras derive their pixel viewports from it.
#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width() { return s.width; }
    static int height() { return s.height; }
    static float dpi() { return s.dpi; }
    // Area not covered by notches and rounded corners, pixels, origin bottom-left. Follows
    // the full screen until a frontend sets one.
    static Rect safeArea();

    // A size below 1 pixel is bad data from a backend; it is clamped so divisions stay sane.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
    static void ClearSafeArea() { s.hasSafeArea = false; }
    static void Reset();

private:
    struct State {
        int width = kDefaultWidth;
        int height = kDefaultHeight;
        float dpi = 160;
        Rect safeArea{};
        bool hasSafeArea = false;
    };
    static State s;
};

} // namespace engine
