#pragma once
// Base of every visible user-interface element: a colour, a ray-cast flag and the drawing
// hook the interface pass calls in hierarchy order. Drawing and hit tests use the object's
// RectTransform (added when missing).
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;
class UIDrawPass;

class Graphic : public Component {
public:
    Color color = Color::white;
    // Hit by interface ray casts (and so blocks what lies below) while enabled and active.
    bool raycastTarget = true;

    RectTransform& rectTransform();
    const RectTransform* rectTransformOrNull() const;

    // Multiplied with `color` when drawing; selectables use it for their state tints so the
    // designer colour is left alone.
    Color tint() const { return m_tint; }
    void SetTint(Color c) { m_tint = c; }

    // color * tint, with the opacity of the enclosing groups applied.
    Color DrawColor(float groupAlpha) const;

    // True when the screen point (pixels, origin bottom-left) falls on this element.
    virtual bool Raycast(Vec2 screenPoint) const;
    // Appends this element's geometry; groupAlpha is the product of enclosing group alphas.
    virtual void Draw(UIDrawPass& pass, float groupAlpha) = 0;

    void OnEnable() override;

private:
    Color m_tint = Color::white;
};

} // namespace engine
