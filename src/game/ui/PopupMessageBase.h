#pragma once
// The popup window's base: one popup at a time, the rest queued in order. Any part may ask for
// a popup through the scene's window (Window()); the concrete window registers itself there.
//
// A popup shown during a round switches the game to Menu (the round freezes) and the window
// puts it back to Game as soon as the queue runs dry, before the last popup's callback runs.
// Each time the Popups panel finishes hiding, the next waiting popup is shown.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/ui/PanelID.h"

namespace engine {
class Image;
struct Sprite;
class Text;
} // namespace engine

namespace game {

class PopupWindowContainer;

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
    // One popup request. Texts are English keys, translated when shown; empty texts leave the
    // layout's own text in place.
    struct PopupInfo {
        std::string title;
        std::string imageSprite; // name of the large picture (designer sprite); empty for none
        std::string message;
        std::string confirmButtonText;
        PopupIDs popupId = PopupIDs::Default;
        std::function<void()> confirmCallback;
        std::function<void()> cancelCallback;
    };

    // The panel that holds the window.
    static constexpr PanelID PopupPanelId = PanelID::Popups;

    // Requests waiting to be shown, oldest first.
    std::deque<PopupInfo> PopupQueue;
    // The callbacks of the popup on show.
    std::function<void()> ConfirmCallback;
    std::function<void()> CancelCallback;
    // Set while the window interrupts a round; the round resumes when the queue is empty.
    bool shouldReturnToGame = false;

    // The scene's popup window, or null before one exists.
    static PopupMessageBase* Window();

    // The base has no window of its own: it shows nothing and is never showing.
    virtual void Show() {}
    virtual void Hide() {}
    virtual bool IsShowing() { return false; }
    // Activates the layout for the id and returns it (null when the window has none). The
    // base has no layouts: calling it is a programming error.
    virtual PopupWindowContainer* ShowContainer(PopupIDs _popupId);

    // Queue the request; show it at once unless a popup is on show.
    virtual void PopupOrQueue(PopupInfo _info);
    // The same with a request that names only the layout.
    void PopupOrQueue(PopupIDs _popupId);
    // Finds a request's picture by name; the window's assembly installs it (none: requests'
    // pictures are not shown and the layout keeps its own rules).
    std::function<std::shared_ptr<const engine::Sprite>(const std::string& name)> spriteLookup;
    // Shows the oldest waiting request; false when the queue was empty (then a round the
    // window interrupted resumes).
    bool TryShowNext();
    // The window's confirm and cancel buttons. When another popup is waiting it replaces the
    // answered one and the answered one's callback does not run.
    void PopupConfirmed();
    void PopupCancelled();
    // Replaces the callback of the popup on show.
    void SetConfirmCallback(std::function<void()> action);
    // Hides the window and plays "UI_Select": what a popup without callbacks does.
    void DefaultConfirmCallback();

    // Window start: the next popup is shown each time the Popups panel finishes hiding.
    void Start() override;
    // The back key on a popup that was already on show answers it as its cancel button does
    // (after every update, so the key that opened a popup does not also close it).
    void LateUpdate() override;

protected:
    static void SetWindow(PopupMessageBase* window);
    // Registers that hook once. A window whose panel starts hidden first starts when it is
    // first shown, so the concrete window also calls this at its creation step.
    void HookPanel();

private:
    void Answered(std::function<void()>& callback);
    // Shows the English key and hands it to the element's localised label.
    static void SetLocalisedText(engine::Text* text, const std::string& key);
    bool m_hooked = false;
    int m_showingAtFrame = -2; // the last frame that ended with a popup on show
    void ShowPicture(PopupWindowContainer& c, const PopupInfo& r);
};

} // namespace game
