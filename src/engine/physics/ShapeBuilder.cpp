/*
 * Fills a collider's part list with Box2D shapes, scaling points and radii on the way. Each Add
 * call tests its input before taking a part, so a rejected shape leaves no half-filled one.
 * Existing parts are reused in order, which lets them keep their tree proxies.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kMinExtent = 1e-4f;
}

ShapeBuilder::ShapeBuilder(std::vector<ColliderPart>& parts, Vec2 scale)
    : parts(parts), scale(scale) {}

// A circle cannot become an ellipse, so the larger axis wins: radius 1 under scale (2, -3) gives
// 3.
float ShapeBuilder::ScaledRadius(float r) const {
    return r * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

// The reference holds only until the next call, since growing the vector may move the parts.
ColliderPart& ShapeBuilder::Next(PartKind kind) {
    if (used == parts.size()) parts.emplace_back();
    ColliderPart& p = parts[used++];
    p.kind = kind;
    return p;
}

void ShapeBuilder::AddBox(Vec2 center, Vec2 halfSize, float radius) {
    const float hx = halfSize.x * std::fabs(scale.x);
    const float hy = halfSize.y * std::fabs(scale.y);
    if (hx < kMinExtent || hy < kMinExtent) return;
    ColliderPart& p = Next(PartKind::Polygon);
    p.polygon.SetAsBox(hx, hy, Scaled(center), 0);
    p.polygon.m_radius = ScaledRadius(radius);
}

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
    const float r = ScaledRadius(radius);
    if (r < kMinExtent) return;
    ColliderPart& p = Next(PartKind::Circle);
    p.circle.m_p = Scaled(center);
    p.circle.m_radius = r;
}

void ShapeBuilder::AddPolygon(std::span<const Vec2> pts, Vec2 offset, float radius) {
    // The upper limit also keeps the loop below inside the fixed array.
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < pts.size(); ++i)
        v[i] = Scaled(pts[i] + offset);
    // Box2D welds points closer than half a linear slop and needs a hull of some area.
    float area2 = 0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        area2 += v[j].x * v[i].y - v[i].x * v[j].y;
    // This is twice the signed area; the absolute value accepts either winding, which a mirroring
    // scale flips.
    if (std::fabs(area2) < 1e-6f) return;
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if (b2DistanceSquared(v[i], v[j]) < weld * weld) return;
    ColliderPart& p = Next(PartKind::Polygon);
    p.polygon.Set(v, static_cast<int32>(pts.size()));
    p.polygon.m_radius = ScaledRadius(radius);
}

void ShapeBuilder::AddEdge(Vec2 a, Vec2 b, float radius) {
    b2Vec2 va = Scaled(a), vb = Scaled(b);
    if (b2DistanceSquared(va, vb) < kMinExtent * kMinExtent) return;
    ColliderPart& p = Next(PartKind::Edge);
    p.edge.SetTwoSided(va, vb);
    p.edge.m_radius = ScaledRadius(radius);
}

} // namespace engine
