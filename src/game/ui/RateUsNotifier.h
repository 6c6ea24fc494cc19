#pragma once
// For designer-wired rate-us buttons.
#include "engine/core/Component.h"

namespace game {

class RateUsNotifier : public engine::Component {
public:
    RateUsNotifier();
    // Forward to RateUsPanel::instance() (nothing without one).
    void Rate();
    void ScheduleNextPopup();
    // Queues the RateUsPrompt popup.
    void OpenRatePrompt();
};

} // namespace game
