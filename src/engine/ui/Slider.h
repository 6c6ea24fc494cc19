#pragma once
// A value between minValue and maxValue shown by a fill rectangle (stretched from the start
// edge to the value) and a handle (placed at the value), both children of their own
// containers. Pressing the track jumps to the pointer; pressing the handle keeps the grab
// offset; dragging follows the pointer. Changing the value by any means but
// SetValueWithoutNotify raises onValueChanged once per actual change.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return m_value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    // Re-places the fill and the handle (after changing the references or the direction).
    void UpdateVisuals();

    void OnEnable() override;
    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& e);
    int Axis() const;
    bool Reversed() const;

    float m_value = 0;
    Vec2 m_grabOffset; // pointer position inside the handle when it was grabbed
};

} // namespace engine
