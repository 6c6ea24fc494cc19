#include "engine/backends/sdl/SpanRasteriser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Coverage sums in 1/16 pixel are exact integers.
constexpr int kSub = 16;
// Boxes of at most this many pixels are tested pixel by pixel.
constexpr int64_t kSmallBox = 24;

// floor(a / b) for b > 0, `inv` being 1 / b. A 64-bit integer division costs dozens of
// cycles and a triangle needs several; the truncated product is put right.
int64_t FloorDivBy(int64_t a, int64_t b, double inv) {
    int64_t q = static_cast<int64_t>(static_cast<double>(a) * inv);
    while (q * b > a)
        --q;
    while ((q + 1) * b <= a)
        ++q;
    return q;
}

uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return a << 24 | r << 16 | g << 8 | b;
}

// Blends `src` (alpha byte ignored) over `dst` by `a256` in 0..256, two channels at a time.
// The source alpha lane is full, so the frame's alpha gets a + d(1 - a) as SDL's blend gives.
inline uint32_t Blend(uint32_t dst, uint32_t srcRB, uint32_t srcAG, uint32_t a256) {
    const uint32_t keep = 256 - a256;
    const uint32_t rb = ((srcRB + (dst & 0xFF00FFu) * keep) >> 8) & 0xFF00FFu;
    const uint32_t ag = ((srcAG + ((dst >> 8) & 0xFF00FFu) * keep) >> 8) & 0xFF00FFu;
    return rb | ag << 8;
}

struct Source {
    uint32_t rb, ag, a256, packed;
    Source(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        a256 = a + (a >> 7);
        rb = (r << 16 | b) * a256;
        ag = (0xFFu << 16 | g) * a256;
        packed = Pack(r, g, b, a);
    }
};

void FlatSpan(uint32_t* row, int x0, int x1, const Source& s, bool blend) {
    if (!blend || s.a256 == 256) {
        std::fill(row + x0, row + x1, blend ? (s.packed | 0xFF000000u) : s.packed);
        return;
    }
    for (int x = x0; x < x1; ++x)
        row[x] = Blend(row[x], s.rb, s.ag, s.a256);
}

// Rounds half away from zero, as lround does, without the library call.
int64_t Round(double v) {
    return static_cast<int64_t>(v + (v >= 0 ? 0.5 : -0.5));
}

// One edge's bound on the columns of a row, stepped row by row without dividing: the edge
// value at column px is K - kSub * dy * px, covered where it is >= 0, so the bound is
// floor(K / m) with m = kSub * |dy| (a last column for dy > 0, minus a first one for dy < 0).
struct EdgeStep {
    int64_t k = 0; // horizontal edges: the value itself, stepped by `inc`
    int64_t q = 0, r = 0, m = 1, qi = 0, ri = 0;
    int64_t inc = 0;
    int dir = 0; // +1: bounds the right end, -1: the left, 0: horizontal

    // `stepping`: more than one row follows (a one-row triangle never steps).
    void Start(int64_t k0, int64_t kInc, int64_t dy, bool stepping) {
        k = k0;
        inc = kInc;
        dir = dy > 0 ? 1 : dy < 0 ? -1 : 0;
        if (dir == 0) return;
        m = kSub * (dy > 0 ? dy : -dy);
        const double inv = 1.0 / static_cast<double>(m);
        q = FloorDivBy(k0, m, inv);
        r = k0 - q * m;
        if (!stepping) return;
        qi = FloorDivBy(kInc, m, inv);
        ri = kInc - qi * m;
    }
    void Next() {
        if (dir == 0) {
            k += inc;
            return;
        }
        q += qi;
        r += ri;
        const int64_t carry = r >= m; // no branch: it goes either way row after row
        q += carry;
        r -= m & -carry;
    }
};

// One colour channel of a 16.16 plane value, clamped to a byte.
inline uint32_t Channel(int64_t v) {
    return static_cast<uint32_t>(std::clamp<int64_t>(v >> 16, 0, 255));
}

void FillOne(const PixelTarget& t, const PixelRect& clip, const DrawVertex& va,
             const DrawVertex& vb, const DrawVertex& vc, bool blend) {
    const DrawVertex* v[3] = {&va, &vb, &vc};
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(v[i]->x) || !std::isfinite(v[i]->y)) return;
        // Far outside any target: such a corner is a fault upstream, not a picture.
        if (std::abs(v[i]->x) > 1e6f || std::abs(v[i]->y) > 1e6f) return;
        // Whole pixels, cut toward zero, as SDL's software path takes them: pictures drawn
        // either way then agree.
        X[i] = static_cast<int64_t>(v[i]->x) * kSub;
        Y[i] = static_cast<int64_t>(v[i]->y) * kSub;
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        std::swap(v[1], v[2]);
    }
    const int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    // Corners on whole pixels: the centres inside the corners' range are those from the
    // lowest corner's pixel to the one before the highest's.
    const int64_t rowLo = std::max<int64_t>(clip.y, minY / kSub);
    const int64_t rowHi = std::min<int64_t>(clip.y + clip.h - 1, maxY / kSub - 1);
    if (rowLo > rowHi) return;
    const int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    const int64_t colLo = std::max<int64_t>(clip.x, minX / kSub);
    const int64_t colHi =
        std::min<int64_t>(static_cast<int64_t>(clip.x) + clip.w - 1, maxX / kSub - 1);
    if (colLo > colHi) return;
    EdgeStep e[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        // A centre exactly on an edge belongs to one of the two triangles sharing it.
        const int64_t bias = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : -1;
        const int64_t sy = rowLo * kSub + kSub / 2;
        const int64_t k0 = dx * (sy - Y[i]) - dy * (kSub / 2 - X[i]) + bias;
        e[i].Start(k0, dx * kSub, dy, rowHi > rowLo);
    }

    // The four colour bytes as one word each (comparing bytes calls memcmp).
    uint32_t wa, wb, wc;
    std::memcpy(&wa, &va.r, 4);
    std::memcpy(&wb, &vb.r, 4);
    std::memcpy(&wc, &vc.r, 4);
    const bool flat = wa == wb && wa == wc;
    // One colour fading in alpha alone (every anti-aliasing fringe): only alpha is stepped.
    uint32_t rgbMask = 0;
    std::memcpy(&rgbMask, std::array<uint8_t, 4>{255, 255, 255, 0}.data(), 4);
    const bool fade = !flat && blend && ((wa ^ wb) & rgbMask) == 0 && ((wa ^ wc) & rgbMask) == 0;
    // Colour planes over pixel centres, 16.16 fixed point: value at (0, 0) and the steps;
    // worked out at the first span (many small triangles cover no pixel centre at all).
    int64_t c0[4] = {}, cx[4] = {}, cy[4] = {};
    bool planned = flat;
    auto plan = [&] {
        planned = true;
        const double x0 = static_cast<double>(X[0]) / kSub, y0 = static_cast<double>(Y[0]) / kSub;
        const double x1 = static_cast<double>(X[1]) / kSub - x0,
                     y1 = static_cast<double>(Y[1]) / kSub - y0;
        const double x2 = static_cast<double>(X[2]) / kSub - x0,
                     y2 = static_cast<double>(Y[2]) / kSub - y0;
        const double inv = 1.0 / (x1 * y2 - x2 * y1);
        for (int k = fade ? 3 : 0; k < 4; ++k) {
            const double a = (&v[0]->r)[k], b = (&v[1]->r)[k] - a, c = (&v[2]->r)[k] - a;
            const double gx = (b * y2 - c * y1) * inv, gy = (c * x1 - b * x2) * inv;
            // At the centre of the first corner's pixel: the planes are steep on slivers, and
            // taken at the target's origin they would leave any range far from it.
            const double at = a + gx * 0.5 + gy * 0.5;
            c0[k] = Round(std::clamp(at, -1e6, 1e6) * 65536.0);
            cx[k] = Round(std::clamp(gx, -1e6, 1e6) * 65536.0);
            cy[k] = Round(std::clamp(gy, -1e6, 1e6) * 65536.0);
        }
    };
    // The first corner's pixel, where the colour planes are anchored.
    const int64_t ox = X[0] / kSub, oy = Y[0] / kSub;
    const Source flatSource(va.r, va.g, va.b, va.a);
    const int64_t clipL = clip.x, clipR = static_cast<int64_t>(clip.x) + clip.w - 1;

    for (int64_t py = rowLo; py <= rowHi; ++py) {
        int64_t xl = clipL, xr = clipR;
        for (EdgeStep& g : e) {
            if (g.dir > 0)
                xr = std::min(xr, g.q);
            else if (g.dir < 0)
                xl = std::max(xl, -g.q);
            else if (g.k < 0)
                xr = xl - 1;
            g.Next();
        }
        if (xl > xr) continue;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(py) * t.pitch;
        const int x0 = static_cast<int>(xl), x1 = static_cast<int>(xr) + 1;
        if (flat) {
            FlatSpan(row, x0, x1, flatSource, blend);
            continue;
        }
        if (!planned) plan();
        if (fade) {
            // The colour planes of r, g and b are level: the same pixels as stepping all four.
            int64_t ca = c0[3] + cx[3] * (x0 - ox) + cy[3] * (py - oy);
            const int64_t sa = cx[3];
            const uint32_t rb = static_cast<uint32_t>(va.r) << 16 | va.b;
            const uint32_t ag = 0xFFu << 16 | va.g;
            for (int x = x0; x < x1; ++x) {
                const uint32_t a = Channel(ca);
                const uint32_t a256 = a + (a >> 7);
                row[x] = Blend(row[x], rb * a256, ag * a256, a256);
                ca += sa;
            }
            continue;
        }
        // Inside the triangle every value lies between the corners' values, but a sliver's
        // planes are steep and a pixel centre its whole-pixel corners let in may lie past
        // them: 64 bits, clamped when a channel is read.
        int64_t c[4], step[4];
        bool same = true;
        for (int k = 0; k < 4; ++k) {
            c[k] = c0[k] + cx[k] * (x0 - ox) + cy[k] * (py - oy);
            step[k] = cx[k];
            const int64_t last = c[k] + step[k] * (x1 - 1 - x0);
            same = same && Channel(c[k]) == Channel(last);
        }
        if (same) { // a row of a gentle blend: one colour from end to end
            const Source s(Channel(c[0]), Channel(c[1]), Channel(c[2]), Channel(c[3]));
            FlatSpan(row, x0, x1, s, blend);
            continue;
        }
        if (!blend) {
            for (int x = x0; x < x1; ++x) {
                const uint32_t r = Channel(c[0]);
                const uint32_t g = Channel(c[1]);
                const uint32_t b = Channel(c[2]);
                const uint32_t a = Channel(c[3]);
                row[x] = Pack(r, g, b, a);
                for (int k = 0; k < 4; ++k)
                    c[k] += step[k];
            }
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            uint32_t ch[4];
            for (int k = 0; k < 4; ++k) {
                ch[k] = Channel(c[k]);
                c[k] += step[k];
            }
            const Source s(ch[0], ch[1], ch[2], ch[3]);
            row[x] = Blend(row[x], s.rb, s.ag, s.a256);
        }
    }
}

PixelRect Within(const PixelTarget& t, const PixelRect& r) {
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(t.width, r.x + r.w), y1 = std::min(t.height, r.y + r.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

void FillTriangles(const PixelTarget& target, const PixelRect& clipIn, const DrawVertex* vertices,
                   uint32_t vertexCount, const uint32_t* indices, uint32_t indexCount, bool blend) {
    const PixelRect clip = Within(target, clipIn);
    if (!target.pixels || clip.w <= 0 || clip.h <= 0) return;
    for (uint32_t i = 0; i + 3 <= indexCount; i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        FillOne(target, clip, vertices[a], vertices[b], vertices[c], blend);
    }
}

void FillRect(const PixelTarget& target, const PixelRect& rectIn, const uint8_t rgba[4],
              bool blend) {
    const PixelRect r = Within(target, rectIn);
    if (!target.pixels || r.w <= 0 || r.h <= 0) return;
    const Source s(rgba[0], rgba[1], rgba[2], rgba[3]);
    for (int y = r.y; y < r.y + r.h; ++y)
        FlatSpan(target.pixels + static_cast<ptrdiff_t>(y) * target.pitch, r.x, r.x + r.w, s,
                 blend);
}

} // namespace engine
