/*
 * Turns a sprite and a fill setting into a triangle mesh that is cached between frames. Draw asks
 * mesh() for it, which gathers the inputs into a Key and calls Rebuild only when that differs from
 * the last one. Rebuild works in two stages: m_full holds the whole tessellated shape, and m_mesh
 * the part left after clipping it with half planes. Fill geometry is worked out in the rectangle's
 * unit square and mapped to local units just before clipping.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/anim/AnimationProperties.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawPass.h"

namespace engine {

namespace {

using HalfPlane = ShapeTessellator::HalfPlane;

const bool g_fillProperty =
    AnimationProperties::Register("Image.fillAmount", [](GameObject& g, float v) {
        if (auto* img = g.GetComponent<Image>()) img->fillAmount = v;
    });

// A half plane given in the rectangle's unit square, mapped to local units.
HalfPlane FromUnit(Vec2 n, float k, Rect r) {
    // Substituting u = (x - xMin) / width into n.u + k moves the division into the normal and the
    // corner into the constant. A side of zero length gets a zero normal component instead of a
    // division by zero.
    const Vec2 nl{r.width != 0 ? n.x / r.width : 0, r.height != 0 ? n.y / r.height : 0};
    return {nl, k - nl.x * r.xMin() - nl.y * r.yMin()};
}

// Appends the part of `in` inside the counter-clockwise wedge around c (unit square) from
// angle a0 through a sweep (radians, 0..2pi), in pieces of at most a quarter turn.
void ClipWedge(const ShapeTessellator::Mesh& in, Vec2 c, float a0, float sweep, Rect r,
               ShapeTessellator::Mesh& out) {
    // Two half planes meet in a wedge only below half a turn, so a 270 degree sweep is cut as
    // three quarters. The small limit in the loop keeps rounding left over from the subtraction
    // from adding a sliver.
    const float quarter = Mathf::PI * 0.5f;
    while (sweep > 1e-6f) {
        const float step = std::min(sweep, quarter);
        const Vec2 da{std::cos(a0), std::sin(a0)};
        const Vec2 db{std::cos(a0 + step), std::sin(a0 + step)};
        const Vec2 na{-da.y, da.x}; // left of the start ray
        const Vec2 nb{db.y, -db.x}; // right of the end ray
        const HalfPlane planes[2] = {FromUnit(na, -Vec2::Dot(na, c), r),
                                     FromUnit(nb, -Vec2::Dot(nb, c), r)};
        ShapeTessellator::Clip(in, planes, 2, out);
        a0 += step;
        sweep -= step;
    }
}

} // namespace

Rect Image::DrawRect() const {
    (void)g_fillProperty;
    const RectTransform* rt = rectTransformOrNull();
    if (!rt) return {};
    Rect r = rt->rect();
    if (preserveAspect && sprite && sprite->nativeSize.x > 0 && sprite->nativeSize.y > 0 &&
        r.width > 0 && r.height > 0) {
        const float aspect = sprite->nativeSize.x / sprite->nativeSize.y;
        const Vec2 pivot = rt->pivot();
        // Too wide for the sprite: the width shrinks and the pivot shares out the slack. A square
        // sprite in a 200 by 100 rectangle with pivot 0.5 starts 50 further right and is 100 wide.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    return r;
}

const ShapeTessellator::Mesh& Image::mesh() {
    Key k;
    k.sprite = sprite.get();
    k.rect = DrawRect();
    k.pixelsPerUnit = rectTransform().ScreenScale();
    k.type = type;
    // Fill settings enter the key only for Filled, so changing them on a Simple image causes no
    // rebuild.
    if (type == Type::Filled) {
        k.method = fillMethod;
        k.amount = Mathf::Clamp01(fillAmount);
        k.origin = fillOrigin;
        k.clockwise = fillClockwise;
    }
    if (!m_built || !(k == m_key)) Rebuild(k);
    return m_mesh;
}

void Image::Rebuild(const Key& k) {
    // An animated fill only re-clips the cached shape; both meshes keep their capacity.
    if (!m_built || !k.SameShape(m_key)) {
        m_full.Clear();
        static const Sprite kPlain{};
        ShapeTessellator::Build(sprite ? *sprite : kPlain, k.rect, k.pixelsPerUnit, m_full);
    }
    // Stored before the early returns below, so a full or an empty fill is cached as well.
    m_key = k;
    m_built = true;
    m_mesh.Clear();
    if (k.type != Type::Filled || k.amount >= 1) {
        m_mesh.vertices.assign(m_full.vertices.begin(), m_full.vertices.end());
        m_mesh.indices.assign(m_full.indices.begin(), m_full.indices.end());
        return;
    }
    if (k.amount <= 0) return;
    const Rect r = k.rect;
    const float f = k.amount;
    const float pi = Mathf::PI;
    switch (k.method) {
    case FillMethod::Horizontal: {
        // Keep x <= edge (from the left) or x >= edge (from the right), in unit terms.
        const HalfPlane p =
            k.origin == Right ? FromUnit({1, 0}, -(1 - f), r) : FromUnit({-1, 0}, f, r);
        ShapeTessellator::Clip(m_full, &p, 1, m_mesh);
        break;
    }
    case FillMethod::Vertical: {
        const HalfPlane p =
            k.origin == Top ? FromUnit({0, 1}, -(1 - f), r) : FromUnit({0, -1}, f, r);
        ShapeTessellator::Clip(m_full, &p, 1, m_mesh);
        break;
    }
    case FillMethod::Radial90: {
        static constexpr Vec2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float lo[4] = {0, -0.5f, 1, 0.5f}; // quarter turns
        // The mask keeps the table index in 0..3. Clockwise fills end at the quarter's upper
        // angle: bottom-left at 0.25 covers 67.5 to 90 degrees, so it grows from the left edge.
        const int o = k.origin & 3;
        const float sweep = f * pi * 0.5f;
        const float start = lo[o] * pi + (k.clockwise ? pi * 0.5f - sweep : 0);
        ClipWedge(m_full, corner[o], start, sweep, r, m_mesh);
        break;
    }
    case FillMethod::Radial180: {
        static constexpr Vec2 edge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float lo[4] = {0, -0.5f, 1, 0.5f};
        const int o = k.origin & 3;
        const float sweep = f * pi;
        const float start = lo[o] * pi + (k.clockwise ? pi - sweep : 0);
        ClipWedge(m_full, edge[o], start, sweep, r, m_mesh);
        break;
    }
    case FillMethod::Radial360: {
        static constexpr float from[4] = {-0.5f, 0, 0.5f, 1}; // bottom, right, top, left
        const int o = k.origin & 3;
        const float sweep = f * 2 * pi;
        // Clockwise means falling angles, so the wedge starts one sweep earlier: a quarter from
        // the bottom covers -180 to -90 degrees, the lower left.
        const float start = from[o] * pi - (k.clockwise ? sweep : 0);
        ClipWedge(m_full, {0.5f, 0.5f}, start, sweep, r, m_mesh);
        break;
    }
    }
}

void Image::Draw(UIDrawPass& pass, float groupAlpha) {
    const ShapeTessellator::Mesh& m = mesh();
    pass.AddMesh(m, rectTransform().localToScreen(), DrawColor(groupAlpha));
}

} // namespace engine
