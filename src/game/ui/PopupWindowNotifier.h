#pragma once
// For designer-wired buttons: queues the popup of one layout on the scene's window.
#include "engine/core/Component.h"
#include "game/ui/PopupMessageBase.h"

namespace game {

class PopupWindowNotifier : public engine::Component {
public:
    PopupIDs popupId = PopupIDs::Default; // designer-set

    PopupWindowNotifier();
    // PopupOrQueue(popupId) on the window; nothing when the scene has none.
    void ShowPopup();
};

} // namespace game
