/*
 * Derives one of four visual states from the pointer flags and the interactable switches, and
 * pushes that state's colour to the target graphic. The pointer handlers record m_down or m_inside
 * and then call RefreshState, which works the state out afresh and stops when it equals m_applied.
 * LateUpdate repeats that check, so a change that comes without a pointer event, such as
 * interactable being switched off, is picked up too.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // Both flags are needed: a held pointer that slides off falls back to Normal, and sliding back
    // on gives Pressed again because leaving does not clear m_down.
    if (m_down && m_inside) return State::Pressed;
    if (m_inside) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    Target();
}

Graphic* Selectable::Target() {
    // Looked up late too: the graphic may be added after the selectable.
    if (!targetGraphic.raw()) targetGraphic = gameObject().GetComponent<Graphic>();
    return targetGraphic.get();
}

void Selectable::OnEnable() {
    RefreshState(true);
}

void Selectable::OnDisable() {
    m_down = m_inside = false;
    if (transition == Transition::ColorTint)
        if (Graphic* g = Target()) g->SetTint(Color::white);
    m_hasApplied = false;
}

void Selectable::LateUpdate() {
    RefreshState();
}

void Selectable::RefreshState(bool force) {
    const State s = currentState();
    if (!force && m_hasApplied && s == m_applied) return;
    m_applied = s;
    m_hasApplied = true;
    if (transition != Transition::ColorTint) return;
    Graphic* g = Target();
    if (!g) return;
    Color c = colors.normalColor;
    switch (s) {
    case State::Normal:
        c = colors.normalColor;
        break;
    case State::Highlighted:
        c = colors.highlightedColor;
        break;
    case State::Pressed:
        c = colors.pressedColor;
        break;
    case State::Disabled:
        c = colors.disabledColor;
        break;
    }
    g->SetTint(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_down = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not gated on IsInteractable, so a release ends the press even if the element was disabled
    // meanwhile.
    m_down = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_inside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_inside = false;
    RefreshState();
}

} // namespace engine
