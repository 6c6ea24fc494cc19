/*
 * Records text labels in static storage and turns them into draw-list text. Label and labels both
 * call SyncFrame first, so whichever runs first in a new frame resets the live count. Style is
 * copied into each entry, so later style changes leave recorded labels alone.
 */
#include "engine/ui/GUI.h"

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
constexpr float kDefaultFontSize = 14;
const bool g_registered = StaticReset::Register([] { GUI::Reset(); });
} // namespace

GUI::State GUI::s;
Color GUI::color = Color::white;
float GUI::fontSize = kDefaultFontSize;

void GUI::SyncFrame() {
    if (s.frame == Time::frameCount()) return;
    s.frame = Time::frameCount();
    s.count = 0;
}

void GUI::Label(Rect screenRect, std::string_view text) {
    (void)g_registered;
    SyncFrame();
    // Grows only when every kept slot is live: after a three-label frame, the next frame's fourth
    // label adds one.
    if (s.count == s.entries.size()) s.entries.emplace_back();
    LabelEntry& e = s.entries[s.count++];
    e.rect = screenRect;
    e.text.assign(text); // reuses the slot's buffer from earlier frames
    e.color = color;
    e.fontSize = fontSize;
}

std::span<const GUI::LabelEntry> GUI::labels() {
    SyncFrame();
    // The span points into entries, so a Label call that grows the vector invalidates it.
    return {s.entries.data(), s.count};
}

void GUI::AppendTo(DrawList& out) {
    for (const LabelEntry& e : labels()) {
        DrawText t;
        t.x = e.rect.x;
        t.y = e.rect.y;
        t.width = e.rect.width;
        t.height = e.rect.height;
        t.fontSize = e.fontSize;
        t.color = e.color;
        t.align = TextAlign::UpperLeft;
        t.wrap = true;
        out.AddText(t, e.text);
    }
}

void GUI::Reset() {
    s.count = 0;
    s.frame = -1;
    color = Color::white;
    fontSize = kDefaultFontSize;
}

} // namespace engine
