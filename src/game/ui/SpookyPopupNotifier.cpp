/*
 * Keeps the name ShowSecondPopup invokable, with an empty body behind it.
 */
#include "game/ui/SpookyPopupNotifier.h"

namespace game {

SpookyPopupNotifier::SpookyPopupNotifier() {
    RegisterInvokable("ShowSecondPopup", [this] { ShowSecondPopup(); });
}

void SpookyPopupNotifier::ShowSecondPopup() {}

} // namespace game
