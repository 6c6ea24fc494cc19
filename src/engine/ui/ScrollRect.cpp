/*
 * Moves a content rectangle behind a view by drag, fling, spring and direct positioning. View and
 * content are both measured in the content parent's local space, so an offset between them can be
 * added straight to the content's anchored position. UpdateBounds measures, CalculateOffset says
 * how far to pull back, and SetContentPosition applies the move and raises the change event. Drag
 * events place the content while m_dragging is set; LateUpdate derives a velocity from that and,
 * once the drag ends, carries on with it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Critically damped spring step, with a polynomial standing in for exp(-x). At 0.1 s smoothing and
// a 0.02 s frame, x is 0.4, and a start at rest covers about 6 of 100 units.
float ScrollRect::SmoothDamp(float current, float target, float& speed, float smoothTime,
                             float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) return current;
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) { // never overshoot
        out = target;
        speed = 0;
    }
    return out;
}

// Rises ever more slowly and stays below viewSize: 100 units of pull on a 200 view yield about 43.
float ScrollRect::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    const float k = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

RectTransform* ScrollRect::ViewRect() {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

RectTransform* ScrollRect::ContentParent() {
    RectTransform* c = content.get();
    return c ? c->parentRect() : nullptr;
}

bool ScrollRect::ToParentLocal(Vec2 screen, Vec2& local) {
    RectTransform* p = ContentParent();
    return p && p->ScreenToLocal(screen, local);
}

bool ScrollRect::UpdateBounds(Bounds& view, Bounds& cb) {
    RectTransform* c = content.get();
    RectTransform* v = ViewRect();
    if (!c || !v || !ContentParent()) return false;
    auto boundsOf = [&](RectTransform* rt, Bounds& b) {
        Vec2 corners[4];
        rt->GetWorldCorners(corners);
        b.min = {1e30f, 1e30f};
        b.max = {-1e30f, -1e30f};
        for (Vec2 s : corners) {
            Vec2 l;
            if (!ToParentLocal(s, l)) return false;
            b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
            b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
        }
        return true;
    };
    if (!boundsOf(v, view) || !boundsOf(c, cb)) return false;
    // Content smaller than the view behaves as if it filled it, spread around its pivot.
    const Vec2 pivot = c->pivot();
    // A 100 wide content in a 300 wide view with pivot 0.5 gains 100 on each side. CalculateOffset
    // relies on this: with content at least as large as the view, one axis cannot have two bare
    // edges.
    const Vec2 excess = view.size() - cb.size();
    if (excess.x > 0) {
        cb.min.x -= excess.x * pivot.x;
        cb.max.x += excess.x * (1 - pivot.x);
    }
    if (excess.y > 0) {
        cb.min.y -= excess.y * pivot.y;
        cb.max.y += excess.y * (1 - pivot.y);
    }
    return true;
}

// delta is a trial move on top of the measured bounds. With the view at 0..100 and content at
// 10..310 the result is -10, closing the gap at the low edge.
Vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& cb, Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Vec2 min = cb.min + delta, max = cb.max + delta;
    if (horizontal) {
        if (min.x > view.min.x)
            offset.x = view.min.x - min.x;
        else if (max.x < view.max.x)
            offset.x = view.max.x - max.x;
    }
    if (vertical) {
        if (min.y > view.min.y)
            offset.y = view.min.y - min.y;
        else if (max.y < view.max.y)
            offset.y = view.max.y - max.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 cur = c->anchoredPosition();
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    // Stops here when locked axes or equal values leave nothing to move, so listeners hear only
    // real changes.
    if (position == cur) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Raise(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() {
    Bounds view, cb;
    if (!UpdateBounds(view, cb)) return {};
    Vec2 out;
    const Vec2 room = cb.size() - view.size();
    // 0 lines up the low edges and 1 the high ones: view 0..100 over content -50..250 has 200 of
    // room and gives 0.25. Without room the result stays 0.
    if (room.x > 1e-4f) out.x = (view.min.x - cb.min.x) / room.x;
    if (room.y > 1e-4f) out.y = (view.min.y - cb.min.y) / room.y;
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    Bounds view, cb;
    RectTransform* c = content.get();
    if (!c || !UpdateBounds(view, cb)) return;
    const Vec2 room = cb.size() - view.size();
    Vec2 pos = c->anchoredPosition();
    // Inverse of normalizedPosition: with view 0..100 and content -50..250, p = 1 shifts by -200 +
    // 50 = -150, leaving the content at -200..100.
    if (room.x > 0) pos.x += (view.min.x - p.x * room.x) - cb.min.x;
    if (room.y > 0) pos.y += (view.min.y - p.y * room.y) - cb.min.y;
    velocity = {};
    SetContentPosition(pos);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !ToParentLocal(e.position, m_pointerStart)) return;
    m_contentStart = c->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    Vec2 local;
    if (!m_dragging || !c || !ToParentLocal(e.position, local)) return;
    // Measured from the start of the drag, not from the last frame, so clamping and rubber
    // resistance do not build up an error.
    Vec2 position = m_contentStart + (local - m_pointerStart);
    Bounds view, cb;
    if (UpdateBounds(view, cb)) {
        const Vec2 offset = CalculateOffset(view, cb, position - c->anchoredPosition());
        position += offset;
        if (movementType == MovementType::Elastic) {
            // Give back part of the overshoot: the further out, the stiffer.
            if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
            if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_hasPrev = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    Bounds view, cb;
    if (!UpdateBounds(view, cb)) return;
    const Vec2 offset = CalculateOffset(view, cb, {});
    if (!m_dragging && dt > 0 && (offset != Vec2{} || velocity != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity.x : velocity.y;
            float& p = axis == 0 ? position.x : position.y;
            const float off = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && off != 0) {
                float speed = v;
                // The spring takes over the fling's velocity, so passing the edge causes no jump
                // in speed.
                p = SmoothDamp(p, p + off, speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                v = speed;
            } else if (inertia) {
                // decelerationRate is the share of velocity left after one second, whatever the
                // frame rate: at 0.25, half a second halves it. The cut-off below 1 ends the
                // motion, which would otherwise fade on through ever smaller values.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(view, cb, position - c->anchoredPosition());
        }
        SetContentPosition(position);
    }
    if (m_dragging && inertia && dt > 0 && m_hasPrev) {
        const Vec2 moved = (c->anchoredPosition() - m_prevPosition) / dt;
        // Blends towards the measured speed, a fifth of the way in a 0.02 s frame, so one jerky
        // frame does not decide the fling.
        velocity = Vec2::Lerp(velocity, moved, dt * 10);
    }
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    m_prevPosition = c->anchoredPosition();
    m_hasPrev = true;
}

} // namespace engine
