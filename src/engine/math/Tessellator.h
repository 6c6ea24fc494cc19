#pragma once
// The one place where outlines become triangles: drawn shapes, interface sprites and physics
// polygons all go through here.
//
// Round outlines get as many segments as their size on screen needs (a chord strays at most
// kTolerance pixels from the arc). Fills are triangulated without needle-thin triangles where
// the outline allows it: ellipses fan from their centre, rounded rectangles from their corner
// centres, other polygons are ear-clipped taking the fattest ear first.
//
// Anti-aliased edges: a filled outline gets a ring of fringe triangles whose outer corners have
// alpha 0. The ring must be one pixel wide on screen whatever scale the mesh is drawn at, so
// the tessellator does not place it: every vertex carries a `fringe` offset (a direction in the
// mesh's units, a length in pixels) that the drawing code adds once it knows where the vertex
// lands on screen (see FringeOffset). The outline's own corners move half a pixel in, the
// ring's half a pixel out, so the blended edge sits where the exact edge is.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Tessellator {
public:
    struct Vertex {
        Vec2 p;
        Color c;
        Vec2 fringe{}; // pixels to move on screen, along this direction of the mesh's space
    };
    struct Mesh {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        void Clear() {
            vertices.clear();
            indices.clear();
        }
    };
    // A colour, or a linear blend from `from` to `to` along `dir` over [lo, lo + span].
    struct Paint {
        Color from = Color::white;
        Color to = Color::white;
        bool gradient = false;
        Vec2 dir{0, 1};
        float lo = 0, span = 0;
        Color At(Vec2 p) const;
        // A blend along `dir` that covers the outline's extent in that direction.
        static Paint Across(std::span<const Vec2> outline, Color from, Color to, Vec2 dir);
    };
    // Keeps the side where dot(n, p) + k >= 0.
    struct HalfPlane {
        Vec2 n;
        float k = 0;
    };

    // Largest gap between an arc and its chords, pixels.
    static constexpr float kTolerance = 0.5f;
    static constexpr int kMinEllipseSegments = 8;
    static constexpr int kMaxEllipseSegments = 128;
    // Width of the anti-aliasing fringe, pixels.
    static constexpr float kFringe = 1.0f;

    // Segments for an arc of `radiusPixels` sweeping `sweep` radians; never fewer than
    // kMinEllipseSegments (nor more than kMaxEllipseSegments) per full turn, at least one.
    static int ArcSegments(float radiusPixels, float sweep);
    // Points of an ellipse arc from angle a0 to a1 (radians), both ends included.
    static void Arc(Vec2 centre, Vec2 radii, float a0, float a1, int segments,
                    std::vector<Vec2>& out);

    // Drops repeated and straight-through points and turns the outline counter-clockwise.
    // False when fewer than three points are left (nothing to fill).
    static bool Simplify(std::vector<Vec2>& outline);
    static bool IsConvex(std::span<const Vec2> ccwOutline);
    // False when two edges of the closed outline cross.
    static bool IsSimple(std::span<const Vec2> outline);
    // Ear clipping of a simple counter-clockwise outline, appending index triples into it; the
    // fattest ear (largest smallest angle) goes first. False when the outline crosses itself
    // (the triangles found so far are kept).
    static bool Triangulate(std::span<const Vec2> ccwOutline, std::vector<uint32_t>& out);

    // Fills, appended to `out`; `antialias` adds the fringe ring around the outline. A polygon
    // whose edges cross adds nothing and gives false.
    static bool FillPolygon(std::span<const Vec2> ccwOutline, const Paint& paint, bool antialias,
                            Mesh& out);
    static void FillEllipse(Vec2 centre, Vec2 radii, int segments, const Paint& paint,
                            bool antialias, Mesh& out);
    // The outline FillRoundedRect fills: four arcs counter-clockwise from the bottom right,
    // each with both ends (a rectangle's four corners when the radius is 0).
    static void RoundedRectOutline(Rect r, float radius, int cornerSegments,
                                   std::vector<Vec2>& out);
    // Corners rounded by `radius` (clamped to half the shorter side) in `cornerSegments` each.
    static void FillRoundedRect(Rect r, float radius, int cornerSegments, const Paint& paint,
                                bool antialias, Mesh& out);
    // The band between a closed counter-clockwise outline and its inner edge (as many points,
    // each inside its outline point); the anti-aliased band has fringes on both edges.
    static void Band(std::span<const Vec2> outer, std::span<const Vec2> inner, const Paint& paint,
                     bool antialias, Mesh& out);
    // A band's inner edge `width` inside the outline: each point moved along its mitre (long
    // mitres of sharp corners are cut short).
    static void Inset(std::span<const Vec2> ccwOutline, float width, std::vector<Vec2>& out);

    // Appends the parts of in's triangles on the kept side of every plane (at most 13 planes);
    // colours and fringe offsets are interpolated along the cuts.
    static void Clip(const Mesh& in, const HalfPlane* planes, int planeCount, Mesh& out);

    // Switches every fringe off (and back on) for the meshes built from then on, to compare
    // drawing costs; on by default.
    static void SetFringes(bool on) { s_fringes = on; }
    static bool Fringes() { return s_fringes; }

    // Where a vertex's fringe goes on screen: `screenDir` is its fringe vector mapped to
    // screen space by the drawing transform; the result has the fringe's length in pixels.
    static Vec2 FringeOffset(Vec2 screenDir, Vec2 fringe) {
        const float l = screenDir.SqrLength();
        return l > 0 ? screenDir * std::sqrt(fringe.SqrLength() / l) : Vec2{};
    }

private:
    static inline bool s_fringes = true;
    // Adds the fringe ring along the closed edge whose points are the mesh's vertices from
    // firstVertex on, in order; the solid side is left of the walk, or right.
    static void Fringe(std::span<const Vec2> edge, uint32_t firstVertex, bool solidOnLeft,
                       Mesh& out);
};

} // namespace engine
