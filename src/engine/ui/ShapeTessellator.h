#pragma once
// Turns procedural sprites into coloured triangles in local rectangle units (through the
// engine's Tessellator, with anti-aliased edges), and clips triangle lists to fill regions.
#include "engine/math/Rect.h"
#include "engine/math/Tessellator.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ShapeTessellator {
public:
    using Vertex = Tessellator::Vertex;
    using Mesh = Tessellator::Mesh;
    using HalfPlane = Tessellator::HalfPlane;

    // pixelsPerUnit sets the number of segments of round shapes (see Tessellator::ArcSegments).
    static void Build(const Sprite& sprite, Rect r, float pixelsPerUnit, Mesh& out);
    static void Clip(const Mesh& in, const HalfPlane* planes, int planeCount, Mesh& out) {
        Tessellator::Clip(in, planes, planeCount, out);
    }
};

} // namespace engine
