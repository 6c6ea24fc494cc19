/*
 * Lets buttons reach the rate-us actions by registered name, looking up the target at each press.
 * Rate and ScheduleNextPopup go to the panel, while OpenRatePrompt goes straight to the popup
 * window and so works without a panel.
 */
#include "game/ui/RateUsNotifier.h"

#include "game/ui/PopupMessageBase.h"
#include "game/ui/RateUsPanel.h"

namespace game {

RateUsNotifier::RateUsNotifier() {
    RegisterInvokable("Rate", [this] { Rate(); });
    RegisterInvokable("ScheduleNextPopup", [this] { ScheduleNextPopup(); });
    RegisterInvokable("OpenRatePrompt", [this] { OpenRatePrompt(); });
}

void RateUsNotifier::Rate() {
    if (RateUsPanel* panel = RateUsPanel::instance()) panel->Rate();
}

void RateUsNotifier::ScheduleNextPopup() {
    if (RateUsPanel* panel = RateUsPanel::instance()) panel->ScheduleNextPopup();
}

void RateUsNotifier::OpenRatePrompt() {
    if (PopupMessageBase* window = PopupMessageBase::Window())
        window->PopupOrQueue(PopupIDs::RateUsPrompt);
}

} // namespace game
