#include "engine/ui/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i)
        a += Cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

// Ellipse (or arc) points, counter-clockwise from angle a0 to a1 (radians), inclusive.
void Arc(Vec2 c, Vec2 radius, float a0, float a1, int segments, std::vector<Vec2>& out) {
    for (int i = 0; i <= segments; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + radius.x * std::cos(a), c.y + radius.y * std::sin(a)});
    }
}

// Maps a point given for an upward-pointing figure in the unit square to the direction.
Vec2 Orient(Vec2 uv, Sprite::Direction d) {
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

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

} // namespace

int ShapeTessellator::SegmentsFor(float radiusPixels) {
    const float circumference = 2 * Mathf::PI * std::max(radiusPixels, 0.0f);
    return Mathf::Clamp(static_cast<int>(std::ceil(circumference / 5.0f)), 12, 128);
}

Color ShapeTessellator::FillColor(const Sprite& s, Rect r, float y) {
    if (!s.gradient) return Color::white;
    const float t = r.height != 0 ? (y - r.yMin()) / r.height : 0;
    return Color::LerpUnclamped(s.gradientBottom, s.gradientTop, Mathf::Clamp01(t));
}

void ShapeTessellator::FillConvex(const std::vector<Vec2>& poly, const Sprite& s, Rect r,
                                  Mesh& out) {
    if (poly.size() < 3) return;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (Vec2 p : poly)
        out.vertices.push_back({p, FillColor(s, r, p.y)});
    for (uint32_t i = 1; i + 1 < poly.size(); ++i) {
        out.indices.push_back(base);
        out.indices.push_back(base + i);
        out.indices.push_back(base + i + 1);
    }
}

void ShapeTessellator::FillPolygon(const std::vector<Vec2>& poly, const Sprite& s, Rect r,
                                   Mesh& out) {
    if (poly.size() < 3) return;
    // Ear clipping; the polygon is counter-clockwise here.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (Vec2 p : poly)
        out.vertices.push_back({p, FillColor(s, r, p.y)});
    thread_local std::vector<uint32_t> idx; // scratch, kept allocated between builds
    idx.resize(poly.size());
    for (uint32_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    size_t guard = idx.size() * idx.size();
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
                           ic = idx[(i + 1) % idx.size()];
            const Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (Cross(b - a, c - b) <= 0) continue; // reflex (or flat) corner
            bool empty = true;
            for (uint32_t j : idx)
                if (j != ia && j != ib && j != ic && InTriangle(poly[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.indices.insert(out.indices.end(), {base + ia, base + ib, base + ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // self-intersecting input: keep what we have
    }
    if (idx.size() == 3)
        out.indices.insert(out.indices.end(), {base + idx[0], base + idx[1], base + idx[2]});
}

void ShapeTessellator::Band(const std::vector<Vec2>& poly, float width, Color c, Mesh& out) {
    const size_t n = poly.size();
    if (n < 3 || width <= 0) return;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = poly[(i + n - 1) % n], p = poly[i], next = poly[(i + 1) % n];
        Vec2 e0 = (p - prev).Normalized(), e1 = (next - p).Normalized();
        const Vec2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x}; // inward for counter-clockwise
        Vec2 m = (n0 + n1).Normalized();
        const float cosHalf = Vec2::Dot(m, n1);
        const float len = cosHalf > 0.25f ? width / cosHalf : width * 4; // limit mitre spikes
        out.vertices.push_back({p, c});
        out.vertices.push_back({p + m * len, c});
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = (i + 1) % static_cast<uint32_t>(n);
        const uint32_t o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * j, i1 = o1 + 1;
        out.indices.insert(out.indices.end(), {o0, o1, i1, o0, i1, i0});
    }
}

void ShapeTessellator::Build(const Sprite& s, Rect r, float pixelsPerUnit, Mesh& out) {
    if (r.width == 0 || r.height == 0) return;
    r = Rect::MinMaxRect(r.xMin(), r.yMin(), r.xMax(), r.yMax());
    const Vec2 c = r.center();
    thread_local std::vector<Vec2> poly; // scratch, kept allocated between builds
    poly.clear();
    bool convex = true;
    switch (s.shape) {
    case Sprite::Shape::Rect:
        poly.insert(poly.end(), {{r.xMin(), r.yMin()},
                                 {r.xMax(), r.yMin()},
                                 {r.xMax(), r.yMax()},
                                 {r.xMin(), r.yMax()}});
        break;
    case Sprite::Shape::RoundedRect: {
        const float rad = std::clamp(s.cornerRadius, 0.0f, std::min(r.width, r.height) * 0.5f);
        if (rad <= 0) {
            poly.insert(poly.end(), {{r.xMin(), r.yMin()},
                                     {r.xMax(), r.yMin()},
                                     {r.xMax(), r.yMax()},
                                     {r.xMin(), r.yMax()}});
            break;
        }
        const int seg = std::max(2, SegmentsFor(rad * pixelsPerUnit) / 4);
        const float h = Mathf::PI * 0.5f;
        Arc({r.xMax() - rad, r.yMin() + rad}, {rad, rad}, -h, 0, seg, poly);
        Arc({r.xMax() - rad, r.yMax() - rad}, {rad, rad}, 0, h, seg, poly);
        Arc({r.xMin() + rad, r.yMax() - rad}, {rad, rad}, h, 2 * h, seg, poly);
        Arc({r.xMin() + rad, r.yMin() + rad}, {rad, rad}, 2 * h, 3 * h, seg, poly);
        break;
    }
    case Sprite::Shape::Ellipse:
    case Sprite::Shape::Circle:
    case Sprite::Shape::Ring: {
        Vec2 rad{r.width * 0.5f, r.height * 0.5f};
        if (s.shape == Sprite::Shape::Circle) rad.x = rad.y = std::min(rad.x, rad.y);
        const int seg = SegmentsFor(std::max(rad.x, rad.y) * pixelsPerUnit);
        Arc(c, rad, 0, 2 * Mathf::PI, seg, poly);
        poly.pop_back(); // the last point repeats the first
        if (s.shape == Sprite::Shape::Ring) {
            const float inner = 1 - Mathf::Clamp01(s.ringThickness);
            const auto base = static_cast<uint32_t>(out.vertices.size());
            for (Vec2 p : poly) {
                const Vec2 q = c + (p - c) * inner;
                out.vertices.push_back({p, FillColor(s, r, p.y)});
                out.vertices.push_back({q, FillColor(s, r, q.y)});
            }
            const auto n = static_cast<uint32_t>(poly.size());
            for (uint32_t i = 0; i < n; ++i) {
                const uint32_t j = (i + 1) % n;
                const uint32_t o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * j, i1 = o1 + 1;
                out.indices.insert(out.indices.end(), {o0, o1, i1, o0, i1, i0});
            }
            Band(poly, s.outlineWidth, s.outlineColor, out);
            return;
        }
        break;
    }
    case Sprite::Shape::Triangle:
        for (Vec2 uv : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0.5f, 1}})
            poly.push_back(InRect(r, Orient(uv, s.direction)));
        break;
    case Sprite::Shape::Arrow:
        convex = false;
        for (Vec2 uv : {Vec2{0.3f, 0}, Vec2{0.7f, 0}, Vec2{0.7f, 0.5f}, Vec2{1, 0.5f},
                        Vec2{0.5f, 1}, Vec2{0, 0.5f}, Vec2{0.3f, 0.5f}})
            poly.push_back(InRect(r, Orient(uv, s.direction)));
        break;
    case Sprite::Shape::Polygon:
        convex = false;
        for (Vec2 uv : s.points)
            poly.push_back(InRect(r, uv));
        // Drop repeated neighbours so corners stay well defined.
        poly.erase(std::unique(poly.begin(), poly.end()), poly.end());
        if (poly.size() > 1 && poly.front() == poly.back()) poly.pop_back();
        if (poly.size() < 3) return;
        if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
        break;
    }
    if (convex)
        FillConvex(poly, s, r, out);
    else
        FillPolygon(poly, s, r, out);
    Band(poly, s.outlineWidth, s.outlineColor, out);
}

void ShapeTessellator::Clip(const Mesh& in, const HalfPlane* planes, int planeCount, Mesh& out) {
    // Sutherland-Hodgman per triangle; a convex piece comes out and is fanned.
    Vertex bufA[16], bufB[16];
    for (size_t t = 0; t + 2 < in.indices.size(); t += 3) {
        int n = 3;
        for (int k = 0; k < 3; ++k)
            bufA[k] = in.vertices[in.indices[t + static_cast<size_t>(k)]];
        Vertex* cur = bufA;
        Vertex* nxt = bufB;
        for (int pi = 0; pi < planeCount && n > 0; ++pi) {
            const HalfPlane& hp = planes[pi];
            int m = 0;
            for (int i = 0; i < n; ++i) {
                const Vertex& a = cur[i];
                const Vertex& b = cur[(i + 1) % n];
                const float da = Vec2::Dot(hp.n, a.p) + hp.k, db = Vec2::Dot(hp.n, b.p) + hp.k;
                if (da >= 0) nxt[m++] = a;
                if ((da >= 0) != (db >= 0)) {
                    const float f = da / (da - db);
                    nxt[m++] = {a.p + (b.p - a.p) * f, Color::LerpUnclamped(a.c, b.c, f)};
                }
            }
            n = m;
            std::swap(cur, nxt);
        }
        if (n < 3) continue;
        const auto base = static_cast<uint32_t>(out.vertices.size());
        for (int i = 0; i < n; ++i)
            out.vertices.push_back(cur[i]);
        for (int i = 1; i + 1 < n; ++i)
            out.indices.insert(out.indices.end(), {base, base + static_cast<uint32_t>(i),
                                                   base + static_cast<uint32_t>(i) + 1});
    }
}

} // namespace engine
