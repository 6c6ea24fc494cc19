/*
 * Builds the mesh of one sprite in two stages. The switch on the shape emits the fill and, when an
 * outline is wanted, leaves the shape's border in poly; the shared tail then insets that border by
 * the outline width and fills the band between the two loops. A shape therefore has to leave a
 * closed border without a repeated end point in poly before it breaks out of the switch.
 */
#include "engine/ui/ShapeTessellator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Maps a point given for an upward-pointing figure in the unit square to the direction.
Vec2 Orient(Vec2 uv, Sprite::Direction d) {
    // Each case is a rotation about the centre of the unit square, not a mirroring, so the winding
    // order of the points survives. The tip (0.5, 1) goes to (0.5, 0) for Down, (1, 0.5) for Right
    // and (0, 0.5) for Left.
    switch (d) {
    case Sprite::Direction::Up:
        return uv;
    case Sprite::Direction::Down:
        return {1 - uv.x, 1 - uv.y};
    case Sprite::Direction::Right:
        return {uv.y, 1 - uv.x};
    case Sprite::Direction::Left:
        return {1 - uv.y, uv.x};
    }
    return uv;
}

Vec2 InRect(Rect r, Vec2 uv) {
    return {r.x + uv.x * r.width, r.y + uv.y * r.height};
}

} // namespace

void ShapeTessellator::Build(const Sprite& s, Rect r, float pixelsPerUnit, Mesh& out) {
    if (r.width == 0 || r.height == 0) return;
    r = Rect::MinMaxRect(r.xMin(), r.yMin(), r.xMax(), r.yMax());
    const float ppu = std::max(pixelsPerUnit, 0.0f);
    // The vertical blend spans the rectangle, whatever part of it the shape covers.
    Tessellator::Paint fill;
    if (s.gradient) fill = {s.gradientBottom, s.gradientTop, true, {0, 1}, r.yMin(), r.height};
    const Tessellator::Paint line{s.outlineColor, s.outlineColor};
    const bool outline = s.outlineWidth > 0;
    thread_local std::vector<Vec2> poly, inner; // scratch, kept allocated between builds
    poly.clear();
    switch (s.shape) {
    case Sprite::Shape::Rect:
    case Sprite::Shape::RoundedRect: {
        // Half the shorter side is the limit, since a larger radius would make opposite corners
        // overlap: a 100 by 40 rectangle with cornerRadius 30 gets 20.
        const float rad =
            s.shape == Sprite::Shape::Rect
                ? 0
                : std::clamp(s.cornerRadius, 0.0f, std::min(r.width, r.height) * 0.5f);
        const int seg = Tessellator::ArcSegments(rad * ppu, Mathf::PI * 0.5f);
        Tessellator::FillRoundedRect(r, rad, seg, fill, true, out);
        if (!outline) return;
        // Takes the same radius and segment count as the fill, so the outline runs along the
        // filled edge.
        Tessellator::RoundedRectOutline(r, rad, seg, poly);
        break;
    }
    case Sprite::Shape::Ellipse:
    case Sprite::Shape::Circle:
    case Sprite::Shape::Ring: {
        const Vec2 c = r.center();
        Vec2 rad{r.width * 0.5f, r.height * 0.5f};
        // The shorter half-extent makes a circle fit inside the rectangle; an Ellipse and a Ring
        // keep both radii and stretch with it.
        if (s.shape == Sprite::Shape::Circle) rad.x = rad.y = std::min(rad.x, rad.y);
        const int seg = Tessellator::ArcSegments(std::max(rad.x, rad.y) * ppu, 2 * Mathf::PI);
        if (s.shape == Sprite::Shape::Ring) {
            Tessellator::Arc(c, rad, 0, 2 * Mathf::PI, seg, poly);
            poly.pop_back(); // the last point repeats the first
            // Scale of the hole relative to the outer edge: a thickness of 0.25 gives 0.75, and 1
            // gives 0, which shrinks the hole to the centre point.
            const float k = 1 - Mathf::Clamp01(s.ringThickness);
            inner.clear();
            for (Vec2 p : poly)
                inner.push_back(c + (p - c) * k);
            Tessellator::Band(poly, inner, fill, true, out);
        } else {
            Tessellator::FillEllipse(c, rad, seg, fill, true, out);
            if (!outline) return;
            Tessellator::Arc(c, rad, 0, 2 * Mathf::PI, seg, poly);
            poly.pop_back();
        }
        break;
    }
    case Sprite::Shape::Triangle:
        for (Vec2 uv : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0.5f, 1}})
            poly.push_back(InRect(r, Orient(uv, s.direction)));
        if (!Tessellator::Simplify(poly)) return;
        Tessellator::FillPolygon(poly, fill, true, out);
        break;
    case Sprite::Shape::Arrow:
        // The shaft takes the middle 0.3 to 0.7 of the width up to half the height, where the head
        // starts at full width and narrows to the tip.
        for (Vec2 uv : {Vec2{0.3f, 0}, Vec2{0.7f, 0}, Vec2{0.7f, 0.5f}, Vec2{1, 0.5f},
                        Vec2{0.5f, 1}, Vec2{0, 0.5f}, Vec2{0.3f, 0.5f}})
            poly.push_back(InRect(r, Orient(uv, s.direction)));
        if (!Tessellator::Simplify(poly)) return;
        Tessellator::FillPolygon(poly, fill, true, out);
        break;
    case Sprite::Shape::Polygon:
        // The points are used without Orient, so direction has no effect on a Polygon.
        for (Vec2 uv : s.points)
            poly.push_back(InRect(r, uv));
        if (!Tessellator::Simplify(poly)) return;
        Tessellator::FillPolygon(poly, fill, true, out);
        break;
    }
    if (!outline) return;
    // For a Ring, poly still holds the outer circle, so the outline follows that edge and not the
    // hole.
    Tessellator::Inset(poly, s.outlineWidth, inner);
    Tessellator::Band(poly, inner, line, true, out);
}

} // namespace engine
