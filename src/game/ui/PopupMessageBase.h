#pragma once
// The popup window's base: one popup at a time, the rest queued. Any part may ask for a
// popup through the scene's window (Window()); the concrete window registers itself there.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>

#include "engine/core/Component.h"

namespace game {

// The layouts of the popup window (also reached as PopupWindowContainer::PopupIDs).
enum class PopupIDs : int32_t {
    None = -1,
    Default = 0,
    LargeMessage = 1,
    LargeMessageWithImage = 2,
    SmallMessage = 3,
    SmallMessageWithImage = 4,
    SingleOption = 5,
    RateUsEnjoy = 6,
    RateUsPrompt = 7,
    DoubleChestCoins = 8,
    FirstPurchasePackage = 9,
    WaitingIcon = 10,
    FTUE = 11,
    AdCrab = 12,
    SpookyUpdate1 = 13,
    SpookyUpdate2 = 14,
    CrossPromo = 15,
};

class PopupMessageBase : public engine::Component {
public:
    // One popup request. Texts are English keys, translated when shown.
    struct PopupInfo {
        std::string title;
        std::string imageSprite; // designer sprite name; empty for none
        std::string message;
        std::string confirmButtonText;
        PopupIDs popupId = PopupIDs::Default;
        std::function<void()> confirmCallback;
        std::function<void()> cancelCallback;
    };

    // The scene's popup window, or null before one exists.
    static PopupMessageBase* Window();

    virtual void PopupOrQueue(PopupInfo info) = 0;
    virtual void PopupOrQueue(PopupIDs popupId) {
        PopupInfo info;
        info.popupId = popupId;
        PopupOrQueue(std::move(info));
    }

protected:
    static void SetWindow(PopupMessageBase* window);
};

} // namespace game
