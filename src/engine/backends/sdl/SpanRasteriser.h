#pragma once
// Triangles straight into 32-bit ARGB pixels, one span per row, for the software target.
// SDL's own software path blends each translucent triangle through a buffer it allocates
// for the triangle's bounding box, which costs more than the pixels for the small and thin
// triangles our meshes are made of (outline fringes above all). This one writes each covered
// pixel once and draws the picture SDL's path draws: corners are taken at whole pixels (cut
// toward zero), a pixel is covered when its centre is inside (centres on an edge go to one
// side only, so triangles sharing an edge never blend a pixel twice), colours are interpolated
// across the triangle, and translucent pixels blend as SDL's blend mode does.
#include <cstdint>

#include "engine/render/DrawList.h"

namespace engine {

struct PixelTarget {
    uint32_t* pixels = nullptr; // ARGB8888, top row first
    int pitch = 0;              // pixels from one row to the next
    int width = 0, height = 0;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Fills the triangles `indices[0..indexCount)` (three per triangle, into `vertices`) inside
// `clip` (already within the target). `blend`: mix by the vertex alpha; otherwise the colour
// is written as it is.
void FillTriangles(const PixelTarget& target, const PixelRect& clip, const DrawVertex* vertices,
                   uint32_t vertexCount, const uint32_t* indices, uint32_t indexCount, bool blend);

// A rectangle in one colour, blended or written.
void FillRect(const PixelTarget& target, const PixelRect& rect, const uint8_t rgba[4], bool blend);

} // namespace engine
