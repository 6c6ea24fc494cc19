#pragma once
// What the window shows for the desktop host's stand-in video: a full-screen card saying it
// is a test advertisement, its countdown and a close button, drawn over the game; and the
// small strip a banner or native ad request leaves for a moment.
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class DrawList;

class StandInAd {
public:
    // The close button, in screen pixels with the origin at the bottom left (as touches are).
    static Rect CloseButton(int width, int height);
    static bool IsOnCloseButton(Vec2 screenPoint, int width, int height);
    // The card with `secondsLeft` on its countdown (whole seconds, rounded up).
    static void Draw(DrawList& out, int width, int height, float secondsLeft);
    // The strip of a banner ("banner"), native ("native") or unasked video ("video") request;
    // it takes no touches.
    static void DrawNotice(DrawList& out, int width, int height, std::string_view kind);
};

} // namespace engine
