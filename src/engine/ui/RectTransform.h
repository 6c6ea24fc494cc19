#pragma once
// Layout rectangle of a user-interface object, placed inside its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of itself), an anchored position and
// a size delta, in canvas units. The object's Transform keeps the pivot's local position
// (relative to the parent's pivot); local scale and the Z rotation apply as usual.
//
// Layout is computed lazily and cached: a query recomputes only when an input of this
// rectangle or of an ancestor changed, so reading it many times per frame is cheap.
// Either side may be moved: setting the anchored position or the Transform's local position
// keeps the other in step (the later change wins).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // 2D affine map: screen = (a*x + c*y + tx, b*x + d*y + ty).
    struct Matrix {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Matrix operator*(const Matrix& o) const;
        // False when the map is degenerate (a zero scale); out is left unchanged then.
        bool InverseApply(Vec2 p, Vec2& out) const;
        bool operator==(const Matrix&) const = default;
    };

    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 sizeDelta() const { return m_sizeDelta; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Corners of the rectangle relative to the anchor corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    // Screen pixels (origin bottom-left): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 corners[4]) const;
    // Axis-aligned screen bounds of the corners (pixels, origin bottom-left).
    Rect ScreenBounds() const;
    // Sets the size along one axis keeping the anchors (the size delta absorbs it).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Local (rectangle) space <-> screen pixels, origin bottom-left.
    const Matrix& localToScreen() const;
    Vec2 LocalToScreen(Vec2 local) const { return localToScreen().Apply(local); }
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // Pixels per local unit along y (canvas scale times the scales down the chain).
    float ScreenScale() const;

    // The nearest RectTransform above this one, or none.
    RectTransform* parentRect() const;
    // The root canvas this rectangle lives under, or none.
    Canvas* rootCanvas() const;

    // Changes whenever the computed rectangle or placement changes.
    uint64_t revision() const;

private:
    struct Inputs {
        const RectTransform* parent = nullptr;
        uint64_t parentRevision = 0;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta, local, scale;
        float rotationZ = 0;
        float screenW = 0, screenH = 0, canvasScale = 0; // roots of a canvas only
        bool root = false;
        bool operator==(const Inputs&) const = default;
    };
    void SyncFromTransform() const;
    void EnsureLayout() const;
    bool IsCanvasRoot() const;
    Rect ParentRect() const;

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    mutable Vec2 m_sizeDelta{100, 100};
    mutable Vec2 m_anchoredPosition{};

    // Layout cache.
    mutable Inputs m_inputs{};
    mutable bool m_valid = false;
    mutable Rect m_rect{};
    mutable Matrix m_matrix{};
    mutable uint64_t m_revision = 1;
    // What the layout last wrote to the Transform, to notice outside moves.
    mutable Vec2 m_lastLocal{};
    mutable Vec2 m_lastRefOffset{};
};

} // namespace engine
