#pragma once
// Turns procedural sprites into coloured triangles in local rectangle units, and clips
// triangle lists to fill regions (a half plane or a radial wedge).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ShapeTessellator {
public:
    struct Vertex {
        Vec2 p;
        Color c;
    };
    struct Mesh {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        void Clear() {
            vertices.clear();
            indices.clear();
        }
    };
    // Keeps the side where dot(n, p) + k >= 0.
    struct HalfPlane {
        Vec2 n;
        float k = 0;
    };

    // pixelsPerUnit picks the number of segments for round shapes (about 5 px each).
    static void Build(const Sprite& sprite, Rect r, float pixelsPerUnit, Mesh& out);
    // Appends the parts of in's triangles that lie on the kept side of every plane (at most
    // 13 planes; colours are interpolated along the cuts).
    static void Clip(const Mesh& in, const HalfPlane* planes, int planeCount, Mesh& out);
    static int SegmentsFor(float radiusPixels);

private:
    static void FillConvex(const std::vector<Vec2>& poly, const Sprite& s, Rect r, Mesh& out);
    static void FillPolygon(const std::vector<Vec2>& poly, const Sprite& s, Rect r, Mesh& out);
    static void Band(const std::vector<Vec2>& poly, float width, Color c, Mesh& out);
    static Color FillColor(const Sprite& s, Rect r, float y);
};

} // namespace engine
