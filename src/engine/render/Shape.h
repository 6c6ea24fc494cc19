#pragma once
// Procedural art: fish, rocks, eggs and icons are lists of these plain records, written by
// designers and tessellated once into a mesh (ShapeRenderer caches it). Shapes are drawn in
// list order, later ones on top.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Mesh;

enum class ShapeKind : uint8_t {
    Ellipse,          // size = the two diameters
    Rectangle,        // size = width and height, centred on the origin
    RoundedRectangle, // as Rectangle, corners rounded by cornerRadius
    Polygon,          // points, any simple polygon (concave is fine), either winding
    Ring,             // an ellipse outline: the band `thickness` wide inside the ellipse
};

struct Shape {
    ShapeKind kind = ShapeKind::Ellipse;
    Vec2 size{1, 1};
    float cornerRadius = 0.1f;
    std::vector<Vec2> points; // Polygon only
    // Draw only the band `thickness` wide just inside the outline (Ring always does).
    bool outline = false;
    float thickness = 0.1f;

    Color color = Color::white;
    // Linear blend from `color` to `color2` across the shape along gradientAngle (degrees,
    // 0 = left to right, 90 = bottom to top), measured in the shape's own space.
    bool gradient = false;
    Color color2 = Color::white;
    float gradientAngle = 90;

    // Placement in the renderer's space: scaled, then rotated (degrees), then moved.
    Vec2 offset{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};

    // Segments of a full ellipse, or of each rounded corner; 0 picks them from the size the
    // shape is drawn at.
    int segments = 0;
};

// How finely shapes become triangles. Round outlines get segments from their radius in pixels
// (see Tessellator::ArcSegments): give the pixels per unit of the renderer's space where the
// mesh is drawn (at its largest, if it is shared between sizes). Anti-aliased shapes carry a
// fringe one pixel wide around every edge.
// The mesh comes with coarser copies for drawing it smaller (Mesh::coarser), each at half
// the scale of the one before.
struct ShapeDetail {
    static constexpr int kCoarserLevels = 4; // the mesh and up to three coarser copies
    float pixelsPerUnit = 120;
    bool antialias = true;
};

// Appends nothing and logs a warning for a shape that cannot be drawn (fewer than three
// distinct polygon points, a non-positive size); the rest are still built. The mesh is
// replaced, its bounds recalculated; triangles are counter-clockwise with y up.
void TessellateShapes(std::span<const Shape> shapes, Mesh& out, const ShapeDetail& detail = {});

} // namespace engine
