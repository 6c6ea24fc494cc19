/*
 * Computes where an interface rectangle lies and how its local units map to screen pixels. Queries
 * such as rect() and localToScreen() go through EnsureLayout, which brings the parent up to date
 * first, compares the current inputs with those of the last run and recomputes only on a
 * difference. Setters store values and leave the work to the next query. The position lives both
 * here and in the Transform: SyncFromTransform reads outside moves in, EnsureLayout writes the
 * result back, and m_lastLocal tells the two apart. Revision numbers tell children that a parent's
 * result has changed.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Animation tracks that move and resize interface rectangles (scale and rotation are the
// Transform's own "localScale.*" and "localEulerAngles.z").
template <int Axis> void SetAxis(Vec2& v, float value) {
    (Axis == 0 ? v.x : v.y) = value;
}
template <int Axis>
bool RegisterRectAxis(const char* name, Vec2 (RectTransform::*get)() const,
                      void (RectTransform::*set)(Vec2)) {
    return AnimationProperties::Register(name, [get, set](GameObject& g, float value) {
        if (auto* rt = g.GetComponent<RectTransform>()) {
            Vec2 v = (rt->*get)();
            SetAxis<Axis>(v, value);
            (rt->*set)(v);
        }
    });
}
const bool g_properties =
    RegisterRectAxis<0>("RectTransform.anchoredPosition.x", &RectTransform::anchoredPosition,
                        &RectTransform::SetAnchoredPosition) &&
    RegisterRectAxis<1>("RectTransform.anchoredPosition.y", &RectTransform::anchoredPosition,
                        &RectTransform::SetAnchoredPosition) &&
    RegisterRectAxis<0>("RectTransform.sizeDelta.x", &RectTransform::sizeDelta,
                        &RectTransform::SetSizeDelta) &&
    RegisterRectAxis<1>("RectTransform.sizeDelta.y", &RectTransform::sizeDelta,
                        &RectTransform::SetSizeDelta);

// Revisions are unique across all rectangles so a re-parented child never mistakes a new
// parent's revision for the one it saw before.
uint64_t g_nextRevision = 1;

// Scales first, then rotates, then moves: with 90 degrees, scale (2, 1) and no move, the local x
// unit becomes (0, 2).
RectTransform::Matrix Trs(Vec2 t, float rotZDeg, Vec2 s) {
    const float r = rotZDeg * Mathf::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    RectTransform::Matrix m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    return m;
}
} // namespace

// The right-hand map is applied first, so parent * child takes child units to the parent's target
// space.
RectTransform::Matrix RectTransform::Matrix::operator*(const Matrix& o) const {
    Matrix m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

bool RectTransform::Matrix::InverseApply(Vec2 p, Vec2& out) const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const float x = p.x - tx, y = p.y - ty;
    out = {(d * x - c * y) / det, (-b * x + a * y) / det};
    return true;
}

// Looks at the direct parent only. On null, EnsureLayout uses a default parent rectangle and the
// identity map.
RectTransform* RectTransform::parentRect() const {
    (void)g_properties;
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (Canvas* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

bool RectTransform::IsCanvasRoot() const {
    Canvas* c = gameObject().GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

void RectTransform::SyncFromTransform() const {
    const Vec2 lp = transform().localPosition().xy();
    // A position that differs from the layout's own last write was set from outside. With the
    // reference point at -50, a Transform moved to 30 becomes an anchored position of 80.
    if (lp != m_lastLocal) {
        m_anchoredPosition = lp - m_lastRefOffset;
        m_lastLocal = lp;
    }
}

Vec2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return m_anchoredPosition;
}

// The Transform itself moves at the next layout query; until then it still holds the old position.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    m_lastLocal = transform().localPosition().xy(); // this write supersedes any outside move
    m_anchoredPosition = v;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SyncFromTransform();
    m_anchorMin = v;
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SyncFromTransform();
    m_anchorMax = v;
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SyncFromTransform();
    m_anchorMin = min;
    m_anchorMax = max;
}
void RectTransform::SetPivot(Vec2 v) {
    SyncFromTransform();
    m_pivot = v;
}
void RectTransform::SetSizeDelta(Vec2 v) {
    SyncFromTransform();
    m_sizeDelta = v;
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vec2::Scale(m_sizeDelta, m_pivot);
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2::Scale(m_sizeDelta, Vec2{1, 1} - m_pivot);
}
// Moves the lower-left corner while the upper-right stays put. From offsets -50 and 50 with pivot
// 0.5, setting -30 gives size 80 and position 10, which spans -30 to 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    // The offsetMin() call also takes in any outside move before the position is adjusted.
    const Vec2 off = v - offsetMin();
    m_sizeDelta -= off;
    m_anchoredPosition += Vec2::Scale(off, Vec2{1, 1} - m_pivot);
}
void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 off = v - offsetMax();
    m_sizeDelta += off;
    m_anchoredPosition += Vec2::Scale(off, m_pivot);
}

Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncFromTransform();
    const Rect pr = ParentRect();
    // The anchors already supply part of the size: in a 400 wide parent with anchors 0 and 0.5, a
    // width of 250 needs a delta of 50.
    if (axis == Axis::Horizontal)
        m_sizeDelta.x = size - pr.width * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = size - pr.height * (m_anchorMax.y - m_anchorMin.y);
}

void RectTransform::EnsureLayout() const {
    Transform& tr = transform();
    Inputs in;
    in.root = IsCanvasRoot();
    in.pivot = m_pivot;
    const RectTransform* parent = nullptr;
    if (in.root) {
        in.screenW = static_cast<float>(Screen::width());
        in.screenH = static_cast<float>(Screen::height());
        in.canvasScale = gameObject().GetComponent<Canvas>()->scaleFactor();
    } else {
        SyncFromTransform();
        parent = parentRect();
        if (parent) {
            // The parent must be laid out before its revision is read, or this rectangle could
            // match its cache against a stale number.
            parent->EnsureLayout();
            in.parentRevision = parent->m_revision;
        }
        in.parent = parent;
        in.anchorMin = m_anchorMin;
        in.anchorMax = m_anchorMax;
        in.anchored = m_anchoredPosition;
        in.sizeDelta = m_sizeDelta;
        in.local = tr.localPosition().xy();
        in.scale = tr.localScale().xy();
        in.rotationZ = tr.localEulerAngles().z;
    }
    if (m_valid && in == m_inputs) return;

    Rect newRect;
    Matrix newMatrix;
    if (in.root) {
        // A scale of zero or less counts as 1 to keep the division defined. A 1920 by 1080 screen
        // at scale 2 gives a 960 by 540 canvas.
        const float sf = in.canvasScale > 0 ? in.canvasScale : 1.0f;
        const Vec2 size{in.screenW / sf, in.screenH / sf};
        newRect = Rect(-Vec2::Scale(m_pivot, size), size);
        newMatrix = Matrix{sf, 0, 0, sf, m_pivot.x * in.screenW, m_pivot.y * in.screenH};
        m_sizeDelta = size;
        // Keep the Transform in pixels like the rest of the tree sees it.
        const Vec3 want{m_pivot.x * in.screenW, m_pivot.y * in.screenH, tr.localPosition().z};
        if (!tr.parent()) {
            if (tr.localPosition() != want) tr.SetLocalPosition(want);
            const Vec3 scl{sf, sf, 1};
            if (tr.localScale() != scl) tr.SetLocalScale(scl);
        }
    } else {
        const Rect pr = parent ? parent->m_rect : Rect{};
        // Anchors pick points in the parent, and the size delta adds to their distance. In a 400
        // by 200 parent with a centred pivot, both anchors at (1, 1) give (200, 100); an anchored
        // position of (-60, -60) then puts the pivot at (140, 40).
        const Vec2 aMin = pr.position() + Vec2::Scale(m_anchorMin, pr.size());
        const Vec2 aMax = pr.position() + Vec2::Scale(m_anchorMax, pr.size());
        const Vec2 size = aMax - aMin + m_sizeDelta;
        const Vec2 ref = aMin + Vec2::Scale(aMax - aMin, m_pivot);
        const Vec2 local = ref + m_anchoredPosition;
        newRect = Rect(-Vec2::Scale(m_pivot, size), size);
        const Matrix base = parent ? parent->m_matrix : Matrix{};
        newMatrix = base * Trs(local, in.rotationZ, in.scale);
        const Vec3 lp = tr.localPosition();
        if (lp.x != local.x || lp.y != local.y) tr.SetLocalPosition({local.x, local.y, lp.z});
        // Recording this write keeps the next sync from taking it for an outside move, and putting
        // it into the key lets the next query hit the cache.
        m_lastLocal = local;
        m_lastRefOffset = ref;
        in.local = local;
    }
    // New inputs with an unchanged result keep the revision, so they do not invalidate the
    // children.
    if (!m_valid || !(newRect == m_rect) || !(newMatrix == m_matrix)) m_revision = ++g_nextRevision;
    m_rect = newRect;
    m_matrix = newMatrix;
    m_inputs = in;
    m_valid = true;
}

uint64_t RectTransform::revision() const {
    EnsureLayout();
    return m_revision;
}

Rect RectTransform::rect() const {
    EnsureLayout();
    return m_rect;
}

const RectTransform::Matrix& RectTransform::localToScreen() const {
    EnsureLayout();
    return m_matrix;
}

void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
    EnsureLayout();
    const Rect r = m_rect;
    corners[0] = m_matrix.Apply({r.xMin(), r.yMin()});
    corners[1] = m_matrix.Apply({r.xMin(), r.yMax()});
    corners[2] = m_matrix.Apply({r.xMax(), r.yMax()});
    corners[3] = m_matrix.Apply({r.xMax(), r.yMin()});
}

Rect RectTransform::ScreenBounds() const {
    Vec2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // With rotation any corner can be the extreme one; a square of side 100 turned by 45 degrees
    // is about 141 wide.
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    return localToScreen().InverseApply(screen, local);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    if (!ScreenToLocal(screen, local)) return false;
    // m_rect is current here because ScreenToLocal has just run the layout. Testing in local space
    // handles rotation, and the edges count as inside.
    const Rect r = m_rect;
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

float RectTransform::ScreenScale() const {
    const Matrix& m = localToScreen();
    // Length of the local y unit on screen, so this rectangle's own rotation under an evenly
    // scaled parent does not change it.
    return std::sqrt(m.c * m.c + m.d * m.d);
}

} // namespace engine
