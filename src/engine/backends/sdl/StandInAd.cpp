/*
 * Draws a placeholder advert into a draw list, either a full page with a countdown and a close
 * button or a strip along the bottom. Layout is in top-left pixels except for CloseButton, which
 * answers in bottom-left ones for the touch test. Draw flips that same rectangle, so the button
 * shown is the area that reacts.
 */
#include "engine/backends/sdl/StandInAd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

namespace {

// A rectangle in top-left pixel coordinates.
void Quad(DrawList& out, float x, float y, float w, float h, Color c) {
    // Clamped first, as converting an out-of-range float to a byte is undefined. The cast
    // truncates, so 0.5 gives 127.
    const auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    DrawVertex v[4];
    const float xs[4] = {x, x + w, x + w, x};
    const float ys[4] = {y, y, y + h, y + h};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].r = b(c.r);
        v[i].g = b(c.g);
        v[i].b = b(c.b);
        v[i].a = b(c.a);
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    out.AddTriangles(v, 4, idx, 6);
}

void Label(DrawList& out, std::string_view text, float x, float y, float w, float h, float size,
           Color c, bool bold = false) {
    DrawText t;
    t.x = x;
    t.y = y;
    t.width = w;
    t.height = h;
    t.fontSize = size;
    t.color = c;
    t.bold = bold;
    t.bestFit = true;
    out.AddText(t, text);
}

} // namespace

Rect StandInAd::CloseButton(int width, int height) {
    // A 1080 pixel short side gives a 172.8 button with a 51.84 margin; a 200 pixel one would give
    // 32 and is raised to 44.
    const float s = std::max(44.0f, std::min(width, height) * 0.16f);
    const float margin = s * 0.3f;
    // Top right corner; Rect here is bottom-left based like touches.
    return Rect(static_cast<float>(width) - margin - s, static_cast<float>(height) - margin - s, s,
                s);
}

bool StandInAd::IsOnCloseButton(Vec2 p, int width, int height) {
    return CloseButton(width, height).Contains(p);
}

void StandInAd::Draw(DrawList& out, int width, int height, float secondsLeft) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float u = std::min(w, h) / 100.0f; // a hundredth of the short side
    Quad(out, 0, 0, w, h, Color(0.05f, 0.07f, 0.12f, 1.0f));
    Quad(out, w * 0.08f, h * 0.25f, w * 0.84f, h * 0.42f, Color(0.93f, 0.63f, 0.16f, 1.0f));
    Label(out, "测试广告", w * 0.1f, h * 0.3f, w * 0.8f, 16 * u, 13 * u,
          Color(0.1f, 0.1f, 0.15f, 1), true);
    Label(out, "TEST AD", w * 0.1f, h * 0.3f + 17 * u, w * 0.8f, 10 * u, 8 * u,
          Color(0.1f, 0.1f, 0.15f, 1), true);
    // The tightest fit is a window no taller than wide: this line ends at 66% of the height, and
    // the card at 67%.
    Label(out, "这不是真的广告，看完即可获得奖励", w * 0.1f, h * 0.3f + 30 * u, w * 0.8f, 6 * u,
          4.5f * u, Color(0.15f, 0.15f, 0.2f, 1));
    // Rounded up, so 4.2 seconds shows 5 and 0 appears only once the time is up; negative values
    // also show 0.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    Label(out, std::to_string(left) + " 秒", w * 0.3f, h * 0.72f, w * 0.4f, 12 * u, 10 * u,
          Color(1, 1, 1, 1), true);
    // The close button (screen rect is bottom-left based; the draw list is top-left based).
    const Rect b = CloseButton(width, height);
    // At 1080 by 1920, b.y is 1695.36 and top comes out as 51.84, the margin again.
    const float top = h - b.y - b.height;
    Quad(out, b.x, top, b.width, b.height, Color(1, 1, 1, 0.9f));
    Label(out, "关闭", b.x, top, b.width, b.height, b.height * 0.35f, Color(0.1f, 0.1f, 0.15f, 1),
          true);
}

void StandInAd::DrawNotice(DrawList& out, int width, int height, std::string_view kind) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float stripH = std::max(24.0f, h * 0.04f);
    Quad(out, 0, h - stripH, w, stripH, Color(0, 0, 0, 0.6f));
    // Any kind other than banner or video gets the native wording.
    const std::string text = kind == "banner"  ? "测试横幅广告 TEST BANNER"
                             : kind == "video" ? "测试视频广告 TEST VIDEO AD"
                                               : "测试原生广告 TEST NATIVE AD";
    Label(out, text, 0, h - stripH, w, stripH, stripH * 0.55f, Color(1, 1, 1, 0.9f));
}

} // namespace engine
