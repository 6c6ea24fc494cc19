#include "engine/render/DrawSubmission.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Hidden spans must lie this far inside the span that hides them: the rasteriser rounds
// corners to its own fixed point.
constexpr float kHideMargin = 0.5f;
// Spans of neighbouring triangles of one mesh meet within this, and join.
constexpr float kJoinGap = 0.05f;
// What hides a pixel row is taken at this many heights across it and a little beyond it.
constexpr int kRowSamples = 3;
constexpr float kRowSlack = 0.25f;

bool Opaque(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    return a.a == 255 && b.a == 255 && c.a == 255;
}

// A triangle's edges ready for crossing with horizontal lines: Span(y) is where the line at
// height y crosses it; false when it does not.
struct Edges {
    float y0[3], y1[3], x[3], k[3]; // per edge: its y range, x at y0[i] and dx/dy
    int count = 0;

    Edges(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
        const DrawVertex* v[3] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i) {
            const DrawVertex& p = *v[i];
            const DrawVertex& q = *v[(i + 1) % 3];
            if (p.y == q.y) continue;
            const DrawVertex& lo = p.y < q.y ? p : q;
            const DrawVertex& hi = p.y < q.y ? q : p;
            y0[count] = lo.y;
            y1[count] = hi.y;
            x[count] = lo.x;
            k[count] = (hi.x - lo.x) / (hi.y - lo.y);
            ++count;
        }
    }
    bool Span(float y, float& xl, float& xr) const {
        xl = kInf;
        xr = -kInf;
        for (int i = 0; i < count; ++i) {
            if (y < y0[i] || y > y1[i]) continue;
            const float at = x[i] + (y - y0[i]) * k[i];
            xl = std::min(xl, at);
            xr = std::max(xr, at);
        }
        return xl <= xr;
    }
};

// The area of the triangle inside a box and the bounding box of that part.
float ClippedArea(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, float bx0,
                  float by0, float bx1, float by1, float& boxArea, float& ox0, float& oy0,
                  float& ox1, float& oy1) {
    struct P {
        float x, y;
    };
    P poly[10] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
    int n = 3;
    // One side of the box at a time: axis 0 is x, 1 is y; keep the side >= (sign 1) or <=.
    auto clip = [&](int axis, float at, float sign) {
        P out[10];
        int m = 0;
        for (int i = 0; i < n && m < 9; ++i) {
            const P p = poly[i], q = poly[(i + 1) % n];
            const float dp = ((axis ? p.y : p.x) - at) * sign;
            const float dq = ((axis ? q.y : q.x) - at) * sign;
            if (dp >= 0) out[m++] = p;
            if ((dp >= 0) != (dq >= 0)) {
                const float t = dp / (dp - dq);
                out[m++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
            }
        }
        n = m;
        std::copy(out, out + m, poly);
    };
    clip(0, bx0, 1);
    clip(0, bx1, -1);
    clip(1, by0, 1);
    clip(1, by1, -1);
    boxArea = 0;
    if (n < 3) return 0;
    float area = 0, x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
    for (int i = 0; i < n; ++i) {
        const P p = poly[i], q = poly[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    boxArea = (x1 - x0) * (y1 - y0);
    ox0 = x0;
    oy0 = y0;
    ox1 = x1;
    oy1 = y1;
    return std::abs(area) * 0.5f;
}

} // namespace

DrawSubmission::Box DrawSubmission::ClipOf(const DrawCommand& c) const {
    if (c.clipW < 0) return m_view;
    return {std::max(m_view.x0, c.clipX), std::max(m_view.y0, c.clipY),
            std::min(m_view.x1, c.clipX + c.clipW), std::min(m_view.y1, c.clipY + c.clipH)};
}

void DrawSubmission::Plan(const DrawList& list, float viewX, float viewY, float viewW,
                          float viewH) {
    m_view = {viewX, viewY, viewX + viewW, viewY + viewH};
    m_vertices.assign(list.vertices.begin(), list.vertices.end());
    m_indices.clear();
    m_runs.clear();
    m_commands.assign(list.commands.size(), CommandRuns{});
    m_flatIndex.assign(list.vertices.size(), kNone);
    m_hidden = m_pieces = 0;
    Cull(list);

    const uint32_t vertexCount = static_cast<uint32_t>(list.vertices.size());
    for (size_t ci = 0; ci < list.commands.size(); ++ci) {
        const DrawCommand& cmd = list.commands[ci];
        if (cmd.kind != DrawCommand::Kind::Triangles) continue;
        m_commands[ci].firstRun = static_cast<uint32_t>(m_runs.size());
        const Box clip = ClipOf(cmd);
        const uint32_t end = std::min<uint32_t>(cmd.firstIndex + cmd.indexCount,
                                                static_cast<uint32_t>(list.indices.size()));
        m_newCommand = true; // runs never cross commands: each has its own clip
        for (uint32_t i = cmd.firstIndex; i + 3 <= end; i += 3) {
            if (!m_keep[i]) continue;
            uint32_t t[3] = {list.indices[i], list.indices[i + 1], list.indices[i + 2]};
            if (t[0] >= vertexCount || t[1] >= vertexCount || t[2] >= vertexCount) continue;
            const DrawVertex& a = m_vertices[t[0]];
            const DrawVertex& b = m_vertices[t[1]];
            const DrawVertex& c = m_vertices[t[2]];
            // One colour step between corners does not show; one colour draws faster.
            bool same = true, close = true;
            uint8_t flat[4];
            for (int k = 0; k < 4; ++k) {
                const uint8_t ca = (&a.r)[k], cb = (&b.r)[k], cc = (&c.r)[k];
                const uint8_t lo = std::min({ca, cb, cc}), hi = std::max({ca, cb, cc});
                same = same && lo == hi;
                close = close && hi - lo <= 1;
                flat[k] = static_cast<uint8_t>((ca + cb + cc + 1) / 3);
            }
            if (!same && close)
                for (uint32_t& v : t)
                    v = FlatVertex(v, flat);
            Emit(t[0], t[1], t[2], Opaque(m_vertices[t[0]], m_vertices[t[1]], m_vertices[t[2]]),
                 clip);
        }
        m_commands[ci].runCount = static_cast<uint32_t>(m_runs.size()) - m_commands[ci].firstRun;
    }
}

bool DrawSubmission::CoversView() const {
    const size_t rows = m_rowLo.size() / kRowSamples;
    if (rows == 0) return false;
    for (size_t r = 0; r < rows; ++r) {
        const size_t at = r * kRowSamples + kRowSamples / 2; // the row's centre
        if (m_rowLo[at] != -kInf || m_rowHi[at] != kInf) return false;
    }
    return true;
}

void DrawSubmission::Cull(const DrawList& list) {
    const int rows = std::max(0, static_cast<int>(std::ceil(m_view.y1 - m_view.y0)));
    m_rowLo.assign(static_cast<size_t>(rows) * kRowSamples, kInf);
    m_rowHi.assign(static_cast<size_t>(rows) * kRowSamples, -kInf);
    m_keep.assign(list.indices.size(), 0);
    const size_t vertexCount = list.vertices.size();
    // Back to front: what is drawn later hides what was drawn before it.
    for (size_t ci = list.commands.size(); ci-- > 0;) {
        const DrawCommand& cmd = list.commands[ci];
        if (cmd.kind != DrawCommand::Kind::Triangles) continue;
        const uint32_t end = std::min<uint32_t>(cmd.firstIndex + cmd.indexCount,
                                                static_cast<uint32_t>(list.indices.size()));
        if (end < cmd.firstIndex + 3) continue;
        const bool canHide = cmd.clipW < 0 && cmd.texture == 0;
        for (uint32_t i = cmd.firstIndex + (end - cmd.firstIndex) / 3 * 3;
             i >= cmd.firstIndex + 3;) {
            i -= 3;
            const uint32_t ia = list.indices[i], ib = list.indices[i + 1], ic = list.indices[i + 2];
            if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
            const DrawVertex& a = list.vertices[ia];
            const DrawVertex& b = list.vertices[ib];
            const DrawVertex& c = list.vertices[ic];
            if (m_minCullBox > 0) {
                const float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
                const float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
                if (w * h < m_minCullBox) {
                    // Cheaper drawn than weighed: kept unless outside the view, hides nothing.
                    if (Outside(a, b, c)) {
                        ++m_hidden;
                        continue;
                    }
                    m_keep[i] = 1;
                    continue;
                }
            }
            if (Hidden(a, b, c)) {
                ++m_hidden;
                continue;
            }
            m_keep[i] = 1;
            if (canHide && Opaque(a, b, c)) Cover(a, b, c);
        }
    }
}

// Rows are pixel rows of the view. A triangle's corners reach the rasteriser rounded to its
// fixed point, which moves a shallow edge sideways a long way, so spans are taken over a whole
// row and the hiding spans over a little more than a row.
namespace {

// Pixel rows [first, last] of the view (top at `top`) that the y range [y0, y1] touches.
void RowRange(float y0, float y1, float top, int rows, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::floor(y0 - top)));
    last = std::min(rows - 1, static_cast<int>(std::floor(y1 - top)));
}
} // namespace

bool DrawSubmission::Outside(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const {
    return std::max({a.x, b.x, c.x}) < m_view.x0 || std::min({a.x, b.x, c.x}) > m_view.x1 ||
           std::max({a.y, b.y, c.y}) < m_view.y0 || std::min({a.y, b.y, c.y}) > m_view.y1;
}

bool DrawSubmission::Hidden(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const {
    const float ymin = std::min({a.y, b.y, c.y}), ymax = std::max({a.y, b.y, c.y});
    if (Outside(a, b, c)) return true;
    int r0, r1;
    RowRange(ymin, ymax, m_view.y0, static_cast<int>(m_rowLo.size()) / kRowSamples, r0, r1);
    const DrawVertex* corner[3] = {&a, &b, &c};
    const Edges edges(a, b, c);
    for (int r = r0; r <= r1; ++r) {
        const float top = m_view.y0 + static_cast<float>(r), bottom = top + 1;
        // Everything of the triangle within the row: its spans at the row's edges and its
        // corners inside the row.
        float xl = kInf, xr = -kInf, l, rr;
        if (edges.Span(std::max(top, ymin), l, rr)) {
            xl = std::min(xl, l);
            xr = std::max(xr, rr);
        }
        if (edges.Span(std::min(bottom, ymax), l, rr)) {
            xl = std::min(xl, l);
            xr = std::max(xr, rr);
        }
        for (const DrawVertex* v : corner)
            if (v->y >= top && v->y <= bottom) {
                xl = std::min(xl, v->x);
                xr = std::max(xr, v->x);
            }
        xl = std::max(xl, m_view.x0);
        xr = std::min(xr, m_view.x1);
        if (xl > xr) continue;
        for (int k = 0; k < kRowSamples; ++k) {
            const size_t at = static_cast<size_t>(r) * kRowSamples + k;
            if (m_rowLo[at] > xl - kHideMargin || m_rowHi[at] < xr + kHideMargin) return false;
        }
    }
    return true; // hidden row by row
}

void DrawSubmission::Cover(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const float ymin = std::min({a.y, b.y, c.y}), ymax = std::max({a.y, b.y, c.y});
    const int rows = static_cast<int>(m_rowHi.size()) / kRowSamples;
    int r0, r1;
    RowRange(ymin - kRowSlack, ymax + kRowSlack, m_view.y0, rows, r0, r1);
    const Edges edges(a, b, c);
    for (int r = r0; r <= r1; ++r) {
        // What is hidden in the row is what is hidden at its top (a little above), middle
        // and bottom (a little below) at once; neighbouring triangles of a mesh join at each.
        for (int k = 0; k < kRowSamples; ++k) {
            const float y = m_view.y0 + static_cast<float>(r) - kRowSlack +
                            (1 + 2 * kRowSlack) * static_cast<float>(k) / (kRowSamples - 1);
            float xl, xr;
            if (!edges.Span(y, xl, xr)) continue;
            // A span that reaches an edge of the view hides everything beyond that edge.
            if (xl <= m_view.x0) xl = -kInf;
            if (xr >= m_view.x1) xr = kInf;
            float& lo = m_rowLo[static_cast<size_t>(r) * kRowSamples + k];
            float& hi = m_rowHi[static_cast<size_t>(r) * kRowSamples + k];
            if (lo > hi) {
                lo = xl;
                hi = xr;
            } else if (xl <= hi + kJoinGap && xr >= lo - kJoinGap) {
                lo = std::min(lo, xl);
                hi = std::max(hi, xr);
            } else if (xr - xl > hi - lo) {
                lo = xl;
                hi = xr;
            }
        }
    }
}

uint32_t DrawSubmission::FlatVertex(uint32_t v, const uint8_t rgba[4]) {
    if (std::memcmp(&m_vertices[v].r, rgba, 4) == 0) return v;
    const uint32_t copy = m_flatIndex[v];
    if (copy != kNone && std::memcmp(&m_vertices[copy].r, rgba, 4) == 0) return copy;
    DrawVertex d = m_vertices[v];
    std::memcpy(&d.r, rgba, 4);
    m_flatIndex[v] = static_cast<uint32_t>(m_vertices.size());
    m_vertices.push_back(d);
    return m_flatIndex[v];
}

void DrawSubmission::Emit(uint32_t a, uint32_t b, uint32_t c, bool opaque, const Box& clip) {
    const DrawVertex p0 = m_vertices[a];
    const DrawVertex p1 = m_vertices[b];
    const DrawVertex p2 = m_vertices[c];
    // Each colour channel is a plane over the triangle: its slope per pixel in x and y.
    const float ex1 = p1.x - p0.x, ey1 = p1.y - p0.y, ex2 = p2.x - p0.x, ey2 = p2.y - p0.y;
    const float det = ex1 * ey2 - ex2 * ey1;
    if (det == 0) return; // draws nothing
    if (!m_tiling) {
        Push(a, b, c, opaque);
        return;
    }
    Gradient g;
    g.x0 = p0.x;
    g.y0 = p0.y;
    float steepest = 0;
    for (int k = 0; k < 4; ++k) {
        const float c0 = (&p0.r)[k], d1 = (&p1.r)[k] - c0, d2 = (&p2.r)[k] - c0;
        g.c0[k] = c0;
        g.dx[k] = (d1 * ey2 - d2 * ey1) / det;
        g.dy[k] = (d2 * ex1 - d1 * ex2) / det;
        steepest = std::max(steepest, std::abs(g.dx[k]) + std::abs(g.dy[k]));
    }
    // Flat tiles pay where one colour step spans a fair tile; steeper blends draw as they are.
    g.flatten = steepest > 0 && steepest * kMinFlatTile <= 1;
    if (opaque && !g.flatten) {
        // Unblended, a box costs only its scan; only a large, loose one is worth tiling.
        const float bx0 = std::max(clip.x0, std::min({p0.x, p1.x, p2.x}));
        const float bx1 = std::min(clip.x1, std::max({p0.x, p1.x, p2.x}));
        const float by0 = std::max(clip.y0, std::min({p0.y, p1.y, p2.y}));
        const float by1 = std::min(clip.y1, std::max({p0.y, p1.y, p2.y}));
        const float box = std::max(0.0f, bx1 - bx0) * std::max(0.0f, by1 - by0);
        if (box <= kMinOpaqueSplitBox || box <= kMaxBoxRatio * std::abs(det) * 0.5f) {
            Push(a, b, c, true);
            return;
        }
    }
    EmitTiled(a, b, c, opaque, g, clip);
}

bool DrawSubmission::Inside(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, float x,
                            float y) {
    // Inside all three edges by at least half a pixel, whichever the winding.
    auto edge = [&](const DrawVertex& p, const DrawVertex& q) {
        const float ex = q.x - p.x, ey = q.y - p.y;
        const float len = std::sqrt(ex * ex + ey * ey);
        return len > 0 ? (ex * (y - p.y) - ey * (x - p.x)) / len : 0.0f;
    };
    const float e0 = edge(a, b), e1 = edge(b, c), e2 = edge(c, a);
    return (e0 >= 0.5f && e1 >= 0.5f && e2 >= 0.5f) || (e0 <= -0.5f && e1 <= -0.5f && e2 <= -0.5f);
}

void DrawSubmission::EmitTiled(uint32_t a, uint32_t b, uint32_t c, bool opaque, const Gradient& g,
                               const Box& clip) {
    // Copies: flat pieces add vertices, which may move the buffer.
    const DrawVertex p0 = m_vertices[a], p1 = m_vertices[b], p2 = m_vertices[c];
    // Tiles in whole pixels of the scissor the drawer sets for the command.
    const int cx0 = static_cast<int>(std::floor(clip.x0)),
              cy0 = static_cast<int>(std::floor(clip.y0));
    const int cx1 = static_cast<int>(std::ceil(clip.x1)),
              cy1 = static_cast<int>(std::ceil(clip.y1));
    m_stack.clear();
    m_stack.insert(m_stack.end(), {cx0, cy0, cx1, cy1, 0});
    while (!m_stack.empty()) {
        const int depth = m_stack.back();
        int y1 = m_stack[m_stack.size() - 2], x1 = m_stack[m_stack.size() - 3];
        int y0 = m_stack[m_stack.size() - 4], x0 = m_stack[m_stack.size() - 5];
        m_stack.resize(m_stack.size() - 5);
        float box = 0, bx0, by0, bx1, by1;
        const float area =
            ClippedArea(p0, p1, p2, static_cast<float>(x0), static_cast<float>(y0),
                        static_cast<float>(x1), static_cast<float>(y1), box, bx0, by0, bx1, by1);
        if (area <= 0) continue; // nothing of it in this tile
        // Shrink the tile to the part of the triangle in it.
        x0 = std::max(x0, static_cast<int>(std::floor(bx0)));
        y0 = std::max(y0, static_cast<int>(std::floor(by0)));
        x1 = std::min(x1, static_cast<int>(std::ceil(bx1)));
        y1 = std::min(y1, static_cast<int>(std::ceil(by1)));
        const float w = static_cast<float>(x1 - x0), h = static_cast<float>(y1 - y0);
        const float tile = w * h;
        const bool loose =
            tile > (opaque ? kMinOpaqueSplitBox : kMinSplitBox) && tile > kMaxBoxRatio * area;
        float range = 0;
        for (int k = 0; k < 4; ++k)
            range = std::max(range, std::abs(g.dx[k]) * w + std::abs(g.dy[k]) * h);
        const bool blended = g.flatten && range > 1;
        if (depth == 0 && !loose && !g.flatten) {
            Push(a, b, c, opaque); // fits its box already: one triangle
            return;
        }
        if ((loose || blended) && depth < kMaxSplitDepth && (w >= 2 || h >= 2)) {
            // Halve the longer side.
            if (x1 - x0 >= y1 - y0) {
                const int xm = (x0 + x1) / 2;
                m_stack.insert(m_stack.end(),
                               {xm, y0, x1, y1, depth + 1, x0, y0, xm, y1, depth + 1});
            } else {
                const int ym = (y0 + y1) / 2;
                m_stack.insert(m_stack.end(),
                               {x0, ym, x1, y1, depth + 1, x0, y0, x1, ym, depth + 1});
            }
            continue;
        }
        ++m_pieces;
        Run r;
        r.opaque = opaque;
        r.piece = true;
        r.tileX = x0;
        r.tileY = y0;
        r.tileW = x1 - x0;
        r.tileH = y1 - y0;
        uint32_t t[3] = {a, b, c};
        if (g.flatten && range <= 1) {
            // One colour step or less across the tile: its centre's colour.
            const float mx = (static_cast<float>(x0) + static_cast<float>(x1)) * 0.5f - g.x0;
            const float my = (static_cast<float>(y0) + static_cast<float>(y1)) * 0.5f - g.y0;
            for (int k = 0; k < 4; ++k)
                r.rgba[k] = static_cast<uint8_t>(
                    std::clamp(std::lround(g.c0[k] + g.dx[k] * mx + g.dy[k] * my), 0L, 255L));
            const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
            const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
            // Opaque only: a blended rectangle fill rounds the frame's alpha below opaque.
            if (opaque && Inside(p0, p1, p2, fx0, fy0) && Inside(p0, p1, p2, fx1, fy0) &&
                Inside(p0, p1, p2, fx0, fy1) && Inside(p0, p1, p2, fx1, fy1)) {
                r.rect = true; // the tile is all triangle: a plain fill
                m_runs.push_back(r);
                m_newCommand = true;
                continue;
            }
            for (uint32_t& v : t) {
                DrawVertex d = m_vertices[v];
                std::memcpy(&d.r, r.rgba, 4);
                v = static_cast<uint32_t>(m_vertices.size());
                m_vertices.push_back(d);
            }
        }
        r.firstIndex = static_cast<uint32_t>(m_indices.size());
        r.indexCount = 3;
        m_indices.insert(m_indices.end(), {t[0], t[1], t[2]});
        m_runs.push_back(r);
        m_newCommand = true; // what follows starts a run of its own
    }
}

void DrawSubmission::Push(uint32_t a, uint32_t b, uint32_t c, bool opaque) {
    const size_t at = m_indices.size();
    m_indices.insert(m_indices.end(), {a, b, c});
    if (!m_runs.empty() && m_runs.back().opaque == opaque && !m_runs.back().piece &&
        m_runs.back().firstIndex + m_runs.back().indexCount == at && !m_newCommand) {
        m_runs.back().indexCount += 3;
        return;
    }
    m_newCommand = false;
    m_runs.push_back({static_cast<uint32_t>(at), 3, opaque});
}

} // namespace engine
