/*
 * Registers ShowPopup by name for buttons and looks the window up afresh on each press.
 */
#include "game/ui/PopupWindowNotifier.h"

namespace game {

PopupWindowNotifier::PopupWindowNotifier() {
    RegisterInvokable("ShowPopup", [this] { ShowPopup(); });
}

void PopupWindowNotifier::ShowPopup() {
    if (PopupMessageBase* window = PopupMessageBase::Window()) window->PopupOrQueue(popupId);
}

} // namespace game
