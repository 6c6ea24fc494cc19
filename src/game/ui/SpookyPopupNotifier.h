#pragma once
// Designer-wired button of the spooky-update notices.
#include "engine/core/Component.h"

namespace game {

class SpookyPopupNotifier : public engine::Component {
public:
    SpookyPopupNotifier();
    // Does nothing: the second notice is not shown in this design.
    void ShowSecondPopup();
};

} // namespace game
