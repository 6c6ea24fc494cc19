/*
 * Pointer clicks and direct Press() calls share one interactability check before onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Raise();
}

} // namespace engine
