/*
 * Turns the strip's scrolling off while a press or drag is on this object and on again when it
 * ends, so the same gesture does not also move the strip. Without disableOnDrag, all four events
 * do nothing.
 */
#include "game/ui/ScreenScrollerNotifier.h"

#include "game/ui/ScreenScroller.h"

namespace game {

void ScreenScrollerNotifier::SetScrollEnabled(bool on) {
    if (!disableOnDrag) return;
    if (ScreenScroller* scroller = ScreenScroller::Instance()) scroller->scrollEnabled = on;
}

void ScreenScrollerNotifier::OnPointerDown(engine::PointerEventData&) {
    SetScrollEnabled(false);
}

void ScreenScrollerNotifier::OnBeginDrag(engine::PointerEventData&) {
    SetScrollEnabled(false);
}

void ScreenScrollerNotifier::OnEndDrag(engine::PointerEventData&) {
    SetScrollEnabled(true);
}

void ScreenScrollerNotifier::OnPointerUp(engine::PointerEventData&) {
    SetScrollEnabled(true);
}

} // namespace game
