/*
 * Keeps a number between two limits and mirrors it in the anchors of a fill and a handle. Pointer
 * input passes through UpdateDrag, which turns a screen position into a fraction of the track, and
 * ends in Set, which clamps, ignores repeats, moves the visuals and raises the event. OnEnable
 * bypasses Set, so bringing the stored value into the limits there raises nothing.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Put(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
} // namespace

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}
bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // minValue may be the larger of the two; the clamp needs them in order.
    const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    // Compared after clamping and rounding, so with wholeNumbers a drag from 2.1 to 2.4 stays at 2
    // and raises nothing.
    if (v == m_value) return;
    m_value = v;
    UpdateVisuals();
    // Raised last, so a listener finds the new value and the moved visuals already in place.
    if (notify) onValueChanged.Raise(v);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // With equal limits there is no range to divide by, so the position is defined as 0.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, m_value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(minValue, maxValue, t));
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vec2 aMin{0, 0}, aMax{1, 1};
        // At t = 0.25 the fill covers 0 to 0.25 of its container, or 0.75 to 1 when reversed.
        if (Reversed())
            Put(aMin, axis, 1 - t);
        else
            Put(aMax, axis, t);
        fill->SetAnchors(aMin, aMax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 aMin{0, 0}, aMax{1, 1};
        const float at = Reversed() ? 1 - t : t;
        // Both anchors meet at one point along the axis, while across it they span the whole
        // container.
        Put(aMin, axis, at);
        Put(aMax, axis, at);
        handle->SetAnchors(aMin, aMax);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    m_value = ClampValue(m_value);
    UpdateVisuals();
}

void Slider::Start() {
    UpdateVisuals();
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false; // the handle follows from the first pixel
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Cleared first, so a press on the track does not inherit the offset of an earlier grab.
    m_grabOffset = {};
    RectTransform* handle = handleRect.get();
    Vec2 local;
    if (handle && handle->ContainsScreenPoint(e.position) &&
        handle->ScreenToLocal(e.position, local))
        m_grabOffset = local; // keep the handle where it was grabbed
    else
        UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The handle's container is preferred as the track because the handle's anchors are fractions
    // of it.
    if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRect();
    if (!area) return;
    const Rect r = area->rect();
    const int axis = Axis();
    const float size = Get(r.size(), axis);
    Vec2 local;
    if (size <= 0 || !area->ScreenToLocal(e.position, local)) return;
    // The grab offset is in handle units; with unscaled handles they match the area's.
    local -= m_grabOffset;
    // In an area 200 wide that starts at -100, a local x of -50 gives 0.25, or 0.75 when reversed.
    float t = Mathf::Clamp01((Get(local, axis) - Get(r.position(), axis)) / size);
    if (Reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

} // namespace engine
