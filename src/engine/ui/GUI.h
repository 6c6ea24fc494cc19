#pragma once
// Immediate-mode text labels for debug overlays. Code calls Label during a frame; the
// frame's draw-list builder appends the labels recorded in that frame on top of everything
// else. Labels belong to the frame they were recorded in: the first Label of a new frame
// drops the previous frame's, and a frame that records none shows none.
//
// Label rectangles are in screen pixels with the origin at the top-left corner, y down (the
// usual convention for overlay text, and the one the draw list uses).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class DrawList;

class GUI {
public:
    struct LabelEntry {
        Rect rect; // pixels, top-left origin
        std::string text;
        Color color;
        float fontSize = 0;
    };

    // Style for labels recorded afterwards (kept across frames, reset with the scene).
    static Color color;
    static float fontSize; // pixels

    static void Label(Rect screenRect, std::string_view text);

    // The labels recorded during the current frame, in call order.
    static std::span<const LabelEntry> labels();
    // Appends this frame's labels as text runs (upper-left aligned, wrapped in their box).
    static void AppendTo(DrawList& out);
    // Drops the recorded labels and restores the default style.
    static void Reset();

private:
    static void SyncFrame();
    struct State {
        std::vector<LabelEntry> entries; // kept allocated; `count` are live
        size_t count = 0;
        int frame = -1;
    };
    static State s;
};

} // namespace engine
