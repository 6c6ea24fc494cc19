/*
 * Turns outlines into indexed triangles appended to a caller's mesh. A fill writes the outline's
 * points first and in order, then any centre vertices, then the indices, and finally calls Fringe,
 * which finds each edge point again by that order. Mitres, ears and fans assume a
 * counter-clockwise outline, the form Simplify leaves behind. Scratch lists are kept per thread,
 * while the fringe switch is one flag shared by all meshes.
 */
#include "engine/math/Tessellator.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b, positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum over the closed outline: positive for counter-clockwise, negative for clockwise.
// The unit square walked counter-clockwise gives 1.
float SignedArea(std::span<const Vec2> p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Needs a, b, c counter-clockwise. Points exactly on an edge count as inside, so a vertex lying on
// the cut line also blocks an ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Cosine of the smallest angle of a triangle (larger = thinner).
float SmallestAngleCos(Vec2 a, Vec2 b, Vec2 c) {
    auto cosAt = [](Vec2 o, Vec2 p, Vec2 q) {
        const Vec2 u = p - o, v = q - o;
        const float l = std::sqrt(u.SqrLength() * v.SqrLength());
        // A zero-length side reads as an angle of 0 (cosine 1), which ranks a collapsed triangle
        // as the thinnest and avoids dividing by zero.
        return l > 0 ? Vec2::Dot(u, v) / l : 1.0f;
    };
    // The cosine falls as the angle grows, so the largest cosine belongs to the smallest angle.
    return std::max({cosAt(a, b, c), cosAt(b, c, a), cosAt(c, a, b)});
}

// The outward mitre at point i of a closed counter-clockwise edge: unit length along each
// neighbouring edge's normal, capped where the corner is very sharp. Repeated points are
// skipped to find the neighbouring edges.
Vec2 Mitre(std::span<const Vec2> p, size_t i) {
    const size_t n = p.size();
    const Vec2 cur = p[i];
    Vec2 prev = cur, next = cur;
    for (size_t k = 1; k < n && prev == cur; ++k)
        prev = p[(i + n - k) % n];
    for (size_t k = 1; k < n && next == cur; ++k)
        next = p[(i + k) % n];
    const Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
    const Vec2 r0{e0.y, -e0.x}, r1{e1.y, -e1.x}; // right of the walk: outward
    const Vec2 m = (r0 + r1).Normalized();
    // Opposite normals, where the edge doubles straight back, have no bisector, so the next edge's
    // normal stands in.
    if (m == Vec2{}) return r1;
    // Dividing by the cosine between mitre and normal keeps the offset edge one unit away. At a
    // right angle the dot is about 0.707 and the mitre about 1.414 long; the floor of 0.25 limits
    // it to 4.
    return m * (1.0f / std::max(Vec2::Dot(m, r1), 0.25f));
}

} // namespace

// The blend position is p's projection on dir: with lo 2 and span 4, a projection of 3 gives 0.25.
// An outline that is flat along dir has span 0 and is painted `from`.
Color Tessellator::Paint::At(Vec2 p) const {
    if (!gradient) return from;
    return Color::Lerp(from, to, span > 0 ? (Vec2::Dot(p, dir) - lo) / span : 0.0f);
}

Tessellator::Paint Tessellator::Paint::Across(std::span<const Vec2> outline, Color from, Color to,
                                              Vec2 dir) {
    Paint p{from, to, true, dir, 0, 0};
    float lo = 1e30f, hi = -1e30f;
    for (Vec2 q : outline) {
        lo = std::min(lo, Vec2::Dot(q, dir));
        hi = std::max(hi, Vec2::Dot(q, dir));
    }
    // An empty outline leaves lo above hi; the span then stays 0.
    if (lo <= hi) {
        p.lo = lo;
        p.span = hi - lo;
    }
    return p;
}

// Finds the segment count of a full turn, then takes the share the sweep covers. For radius 100
// the step is about 0.2 radians, so a full turn needs 32 segments and a quarter turn 8.
int Tessellator::ArcSegments(float radiusPixels, float sweep) {
    sweep = std::fabs(sweep);
    // Written as a negation so that a NaN sweep also ends here.
    if (!(sweep > 0)) return 1;
    const float r = std::max(radiusPixels, 0.0f);
    // A chord spanning angle t strays r (1 - cos(t / 2)) from its arc.
    const float step =
        r > kTolerance ? 2 * std::acos(1 - kTolerance / r) : Mathf::PI; // radians per segment
    const float turn = sweep / (2 * Mathf::PI);
    const float full =
        Mathf::Clamp(std::ceil(2 * Mathf::PI / step), static_cast<float>(kMinEllipseSegments),
                     static_cast<float>(kMaxEllipseSegments));
    // The small subtraction stops rounding noise from adding a segment: 8.000003 would otherwise
    // round up to 9.
    return std::max(1, static_cast<int>(std::ceil(full * turn - 1e-3f)));
}

// Appends segments + 1 points. A full turn therefore repeats its first point at the end, which the
// caller has to drop.
void Tessellator::Arc(Vec2 c, Vec2 radii, float a0, float a1, int segments,
                      std::vector<Vec2>& out) {
    segments = std::max(segments, 1);
    for (int i = 0; i <= segments; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)});
    }
}

bool Tessellator::Simplify(std::vector<Vec2>& out) {
    // Removing one point can make its neighbours repeated or straight, so passes run until one
    // changes nothing.
    bool changed = true;
    while (changed && out.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            const size_t n = out.size();
            const Vec2 a = out[(i + n - 1) % n], b = out[i], c = out[(i + 1) % n];
            // Comparing against the squared chord makes the straightness test independent of the
            // outline's scale. The floor keeps the limit above zero when a and c coincide, so the
            // tip of a spike is removed too.
            const float scale = std::max((c - a).SqrLength(), 1e-12f);
            if ((b - a).SqrLength() < 1e-12f || std::fabs(Cross(a, b, c)) < 1e-7f * scale) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Looks again at the point that slid into this slot. At i = 0 the unsigned value
                // wraps and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (out.size() < 3) return false;
    if (SignedArea(out) < 0) std::reverse(out.begin(), out.end());
    return true;
}

// One right turn is enough to fail; straight corners, with a cross product of 0, pass.
bool Tessellator::IsConvex(std::span<const Vec2> p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    return true;
}

bool Tessellator::IsSimple(std::span<const Vec2> p) {
    const size_t n = p.size();
    // Two edges cross when each has its ends strictly on opposite sides of the other. Edges that
    // only touch do not count.
    auto crosses = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a),
                    d4 = Cross(c, d, b);
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) &&
               ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    };
    // Compares each edge with the ones after its neighbour, since neighbours share an end point.
    // p[i + 1] needs no wrap, because the last i has no j left.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours through the closing edge
            if (crosses(p[i], p[i + 1], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Cuts one ear per round from a list of remaining corners until three are left. The indices
// written count from 0 within poly, so a caller with earlier vertices has to add its own base.
bool Tessellator::Triangulate(std::span<const Vec2> poly, std::vector<uint32_t>& out) {
    if (poly.size() < 3) return false;
    thread_local std::vector<uint32_t> idx; // scratch, kept allocated between calls
    idx.resize(poly.size());
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = static_cast<uint32_t>(i);
    while (idx.size() > 3) {
        const size_t n = idx.size();
        size_t best = n;
        // Above any cosine, so the first valid ear is accepted.
        float bestCos = 2;
        for (size_t i = 0; i < n; ++i) {
            const uint32_t ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
            const Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (Cross(a, b, c) <= 0) continue; // reflex or flat corner: not an ear
            const float cosMin = SmallestAngleCos(a, b, c);
            // Tested before the scan below, which visits all remaining corners and is the costly
            // part.
            if (cosMin >= bestCos) continue;
            bool empty = true;
            for (uint32_t j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                const Vec2 q = poly[j];
                // Points equal to a corner of the ear are passed over, otherwise an outline that
                // visits the same place twice could block its own ears.
                if (q != a && q != b && q != c && InTriangle(q, a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            best = i;
            bestCos = cosMin;
        }
        if (best == n) return false; // the outline crosses itself
        out.insert(out.end(), {idx[(best + n - 1) % n], idx[best], idx[(best + 1) % n]});
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(best));
    }
    // A flat last triangle covers nothing and is left out, yet the call still succeeds.
    if (Cross(poly[idx[0]], poly[idx[1]], poly[idx[2]]) > 0)
        out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return true;
}

// The edge's vertices must already sit at first to first + n - 1 in the same order. Each gets a
// transparent twin at the same position, so the ring has no area until the drawing code applies
// the offsets.
void Tessellator::Fringe(std::span<const Vec2> edge, uint32_t first, bool solidOnLeft, Mesh& out) {
    const auto n = static_cast<uint32_t>(edge.size());
    if (n < 2 || !s_fringes) return;
    const auto ring = static_cast<uint32_t>(out.vertices.size());
    // A negative half turns the outward mitre inwards, for the inner edge of a band.
    const float half = kFringe * 0.5f * (solidOnLeft ? 1.0f : -1.0f);
    for (uint32_t i = 0; i < n; ++i) {
        const Vec2 m = Mitre(edge, i) * half; // away from the solid side
        // This reference may dangle after the push_back below, so everything needed from it is
        // copied into v first.
        Vertex& solid = out.vertices[first + i];
        solid.fringe = -m;
        Vertex v{solid.p, solid.c, m};
        v.c.a = 0;
        out.vertices.push_back(v);
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = (i + 1) % n;
        const uint32_t bi = first + i, bj = first + j, oi = ring + i, oj = ring + j;
        // The two index orders keep the ring's triangles counter-clockwise whichever side is
        // solid.
        if (solidOnLeft)
            out.indices.insert(out.indices.end(), {bi, oj, bj, bi, oi, oj});
        else
            out.indices.insert(out.indices.end(), {bi, bj, oj, bi, oj, oi});
    }
}

bool Tessellator::FillPolygon(std::span<const Vec2> poly, const Paint& paint, bool antialias,
                              Mesh& out) {
    const auto n = static_cast<uint32_t>(poly.size());
    if (n < 3) return false;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    // Marks where this fill's indices begin, both for shifting them by base and for undoing a
    // failed fill.
    const size_t firstIndex = out.indices.size();
    for (Vec2 p : poly)
        out.vertices.push_back({p, paint.At(p)});
    if (n > 5 && IsConvex(poly)) {
        // Many corners: a fan from the centroid keeps the triangles fatter than any ears.
        Vec2 c{};
        for (Vec2 p : poly)
            c += p;
        c = c / static_cast<float>(n);
        out.vertices.push_back({c, paint.At(c)});
        for (uint32_t i = 0; i < n; ++i)
            out.indices.insert(out.indices.end(), {base + n, base + i, base + (i + 1) % n});
    } else {
        const bool simple = IsSimple(poly) && Triangulate(poly, out.indices);
        // Triangulate counts from the polygon's first point, so its indices are moved to where the
        // vertices really start.
        for (size_t i = firstIndex; i < out.indices.size(); ++i)
            out.indices[i] += base;
        // Takes back the vertices and any ears already written, leaving the mesh as it was before
        // the call.
        if (!simple) {
            out.vertices.resize(base);
            out.indices.resize(firstIndex);
            return false;
        }
    }
    if (antialias) Fringe(poly, base, true, out);
    return true;
}

void Tessellator::FillEllipse(Vec2 centre, Vec2 radii, int segments, const Paint& paint,
                              bool antialias, Mesh& out) {
    thread_local std::vector<Vec2> ring; // scratch, kept allocated between calls
    ring.clear();
    segments = std::max(segments, 3);
    Arc(centre, radii, 0, 2 * Mathf::PI, segments, ring);
    ring.pop_back(); // the last point repeats the first
    const auto base = static_cast<uint32_t>(out.vertices.size());
    const auto n = static_cast<uint32_t>(ring.size());
    for (Vec2 p : ring)
        out.vertices.push_back({p, paint.At(p)});
    out.vertices.push_back({centre, paint.At(centre)});
    // Vertex base + n is the centre; the modulo joins the last wedge to the first point.
    for (uint32_t i = 0; i < n; ++i)
        out.indices.insert(out.indices.end(), {base + n, base + i, base + (i + 1) % n});
    if (antialias) Fringe(ring, base, true, out);
}

namespace {

// A rectangle with x 5 and width -3 becomes x 2 and width 3, covering the same area.
Rect Ordered(Rect r) {
    return Rect::MinMaxRect(std::min(r.xMin(), r.xMax()), std::min(r.yMin(), r.yMax()),
                            std::max(r.xMin(), r.xMax()), std::max(r.yMin(), r.yMax()));
}

// Needs an ordered rectangle, as std::clamp requires its upper limit not to be below the lower
// one. A 10 by 4 rectangle limits the radius to 2.
float CornerRadius(Rect r, float radius) {
    return std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
}

} // namespace

void Tessellator::RoundedRectOutline(Rect r, float radius, int cornerSegments,
                                     std::vector<Vec2>& out) {
    r = Ordered(r);
    const float rad = CornerRadius(r, radius);
    if (rad <= 0) {
        out.insert(out.end(), {{r.xMin(), r.yMin()},
                               {r.xMax(), r.yMin()},
                               {r.xMax(), r.yMax()},
                               {r.xMin(), r.yMax()}});
        return;
    }
    const Vec2 centres[4] = {{r.xMax() - rad, r.yMin() + rad},
                             {r.xMax() - rad, r.yMax() - rad},
                             {r.xMin() + rad, r.yMax() - rad},
                             {r.xMin() + rad, r.yMin() + rad}};
    const float h = Mathf::PI * 0.5f;
    // Each arc starts and ends exactly on the sides, so where two arcs meet (a pill) their
    // points are the same point.
    static constexpr Vec2 kSide[5] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int k = 0; k < 4; ++k) {
        // Starts at -90 degrees, straight below the bottom-right centre, and advances a quarter
        // turn per corner.
        const float a0 = -h + h * static_cast<float>(k);
        const size_t first = out.size();
        Arc(centres[k], {rad, rad}, a0, a0 + h, std::max(cornerSegments, 1), out);
        out[first] = centres[k] + kSide[k] * rad;
        out.back() = centres[k] + kSide[k + 1] * rad;
    }
}

void Tessellator::FillRoundedRect(Rect r, float radius, int cornerSegments, const Paint& paint,
                                  bool antialias, Mesh& out) {
    r = Ordered(r);
    // Rejects empty and NaN sizes before anything is appended.
    if (!(r.width > 0) || !(r.height > 0)) return;
    const float rad = CornerRadius(r, radius);
    thread_local std::vector<Vec2> edge; // scratch, kept allocated between calls
    edge.clear();
    RoundedRectOutline(r, rad, cornerSegments, edge);
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (Vec2 p : edge)
        out.vertices.push_back({p, paint.At(p)});
    if (rad <= 0) {
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        if (antialias) Fringe(edge, base, true, out);
        return;
    }
    // The corner centres are inner vertices: every corner is a fan of equal wedges and the
    // straight parts are rectangles between them.
    const auto per = static_cast<uint32_t>(edge.size() / 4);
    // With 4 segments per corner the edge has 20 points, 5 for each corner, and the four centres
    // follow them.
    const auto c0 = static_cast<uint32_t>(out.vertices.size());
    for (uint32_t k = 0; k < 4; ++k) {
        const Vec2 a = edge[k * per], b = edge[k * per + per - 1];
        // Even corners start straight above or below their centre and end beside it, so the centre
        // takes a's x and b's y. Odd corners do the reverse.
        const Vec2 c = k % 2 == 0 ? Vec2{a.x, b.y} : Vec2{b.x, a.y};
        out.vertices.push_back({c, paint.At(c)});
    }
    const float tiny = rad * 1e-4f;
    auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        const Vec2 pa = out.vertices[a].p, pb = out.vertices[b].p, pc = out.vertices[c].p;
        // A straight part with no length (a pill's ends, a circle's middle) is left out.
        if ((pb - pa).Length() <= tiny || (pc - pb).Length() <= tiny) return;
        out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
    };
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t arc = base + k * per;
        for (uint32_t i = 0; i + 1 < per; ++i)
            out.indices.insert(out.indices.end(), {c0 + k, arc + i, arc + i + 1});
        // The straight side from this corner's end to the next corner's start.
        const uint32_t next = (k + 1) % 4;
        quad(c0 + k, arc + per - 1, base + next * per, c0 + next);
    }
    quad(c0, c0 + 1, c0 + 2, c0 + 3); // the middle
    if (antialias) Fringe(edge, base, true, out);
}

void Tessellator::Inset(std::span<const Vec2> poly, float width, std::vector<Vec2>& out) {
    out.resize(poly.size());
    for (size_t i = 0; i < poly.size(); ++i)
        out[i] = poly[i] - Mitre(poly, i) * width;
}

// Point i of one outline is joined to point i of the other, so both must run the same way from
// matching starts. Differing counts add nothing.
void Tessellator::Band(std::span<const Vec2> outer, std::span<const Vec2> inner, const Paint& paint,
                       bool antialias, Mesh& out) {
    const auto n = static_cast<uint32_t>(outer.size());
    if (n < 3 || inner.size() != outer.size()) return;
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (Vec2 p : outer)
        out.vertices.push_back({p, paint.At(p)});
    for (Vec2 p : inner)
        out.vertices.push_back({p, paint.At(p)});
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = (i + 1) % n;
        const uint32_t o0 = base + i, o1 = base + j, i0 = base + n + i, i1 = base + n + j;
        out.indices.insert(out.indices.end(), {o0, o1, i1, o0, i1, i0});
    }
    // Fringe appends vertices, so it runs only after both outlines are in place. The inner edge is
    // also walked counter-clockwise, which puts its solid side on the right.
    if (antialias) {
        Fringe(outer, base, true, out);
        Fringe(inner, base + n, false, out);
    }
}

// `out` must be a different mesh from `in`, whose index count bounds the loop. Each plane adds at
// most one corner to a convex piece, so 13 planes turn 3 corners into no more than 16, the buffer
// size.
void Tessellator::Clip(const Mesh& in, const HalfPlane* planes, int planeCount, Mesh& out) {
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
                // The ends lie on different sides, so da - db cannot be 0. With da 1 and db -3, f
                // is 0.25 and the cut lies a quarter of the way from a to b.
                if ((da >= 0) != (db >= 0)) {
                    const float f = da / (da - db);
                    nxt[m++] = {a.p + (b.p - a.p) * f, Color::LerpUnclamped(a.c, b.c, f),
                                a.fringe + (b.fringe - a.fringe) * f};
                }
            }
            n = m;
            // The piece just cut becomes the input for the next plane, and cur holds the result
            // after the last one.
            std::swap(cur, nxt);
        }
        if (n < 3) continue;
        const auto base = static_cast<uint32_t>(out.vertices.size());
        for (int i = 0; i < n; ++i)
            out.vertices.push_back(cur[i]);
        // A convex piece can be fanned from its first corner: 5 corners give 3 triangles.
        for (int i = 1; i + 1 < n; ++i)
            out.indices.insert(out.indices.end(), {base, base + static_cast<uint32_t>(i),
                                                   base + static_cast<uint32_t>(i) + 1});
    }
}

} // namespace engine
