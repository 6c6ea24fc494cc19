/*
 * Shows popup requests one at a time and keeps the rest in a queue. A new request is appended and,
 * if nothing is showing, TryShowNext takes the oldest, fills its layout, installs its callbacks
 * and shows the window. An answer either brings up the next request or hides the window and runs
 * the chosen callback. The derived window supplies the layouts and the actual showing and hiding.
 * A round interrupted by a popup stays in the Menu state until the queue is empty.
 */
#include "game/ui/PopupMessageBase.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/localisation/UILocTextLabel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupWindowContainer.h"

namespace game {
namespace {
// A weak handle: an ended scene's window reads as none.
engine::Ref<PopupMessageBase> g_window;

// Plain messages keep no picture; other layouts keep their designed one.
bool HidesPictureWithoutImage(PopupIDs id) {
    return id == PopupIDs::Default || id == PopupIDs::SingleOption;
}
} // namespace

PopupMessageBase* PopupMessageBase::Window() {
    return g_window.get();
}

void PopupMessageBase::SetWindow(PopupMessageBase* window) {
    g_window = window;
}

PopupWindowContainer* PopupMessageBase::ShowContainer(PopupIDs) {
    FF_ASSERT(false, "PopupMessageBase::ShowContainer is not implemented; a window overrides it");
    return nullptr;
}

void PopupMessageBase::Start() {
    HookPanel();
}

void PopupMessageBase::HookPanel() {
    // Start and the concrete window may both call this. The flag is set only once a manager is
    // found, so an attempt that came too early can be repeated.
    if (m_hooked) return;
    PanelManager* panels = PanelManager::Instance();
    if (!panels) {
        engine::Log::Warning("Popup window without a panel manager: queued popups wait");
        return;
    }
    m_hooked = true;
    // The manager keeps the callback and may outlast this window; the weak handle then reads as
    // null and the call does nothing.
    engine::Ref<PopupMessageBase> self(this);
    panels->SetPanelDisableCallback(PopupPanelId, [self] {
        if (PopupMessageBase* window = self.get()) window->TryShowNext();
    });
}

void PopupMessageBase::PopupOrQueue(PopupInfo _info) {
    PopupQueue.push_back(std::move(_info));
    if (IsShowing()) return;
    TryShowNext();
}

void PopupMessageBase::PopupOrQueue(PopupIDs _popupId) {
    PopupInfo info;
    info.popupId = _popupId;
    PopupOrQueue(std::move(info));
}

bool PopupMessageBase::TryShowNext() {
    PopupWindowContainer* c = nullptr;
    PopupInfo r;
    // A request whose layout the window lacks is dropped and the next one tried.
    while (!c) {
        if (PopupQueue.empty()) {
            // The flag is set only when a popup interrupted the Game state, so a popup opened from
            // a menu does not start a round when it closes.
            if (shouldReturnToGame) {
                engine::Log::Info("Setting to game from popupMessageBase");
                GameController::SetCurrentState(GameStates::Game);
                shouldReturnToGame = false;
            }
            return false;
        }
        // Taken off the queue before its layout is looked up, so a request without a layout cannot
        // be tried again.
        r = std::move(PopupQueue.front());
        PopupQueue.pop_front();
        c = ShowContainer(r.popupId);
        if (!c)
            engine::Log::Warning("No popup layout for id " +
                                 std::to_string(static_cast<int>(r.popupId)) +
                                 "; the popup is dropped");
    }

    if (!r.title.empty()) SetLocalisedText(c->titleText.get(), r.title);
    if (!r.message.empty()) SetLocalisedText(c->messageText.get(), r.message);

    ShowPicture(*c, r);

    if (!r.confirmButtonText.empty())
        SetLocalisedText(c->confirmButtonText.get(), r.confirmButtonText);

    // Must be read before the callback is moved away below. Only a confirm callback makes the
    // cancel button appear; a request with just a cancel callback shows none, though the back key
    // still reaches that callback.
    const bool isQuestion = static_cast<bool>(r.confirmCallback);
    engine::Ref<PopupMessageBase> self(this);
    auto fallback = [self] {
        if (PopupMessageBase* window = self.get()) window->DefaultConfirmCallback();
    };
    ConfirmCallback = r.confirmCallback ? std::move(r.confirmCallback) : fallback;
    CancelCallback = r.cancelCallback ? std::move(r.cancelCallback) : fallback;

    if (engine::GameObject* cancel = c->cancelButton.get()) cancel->SetActive(isQuestion);

    Show();

    // With two popups queued in a round, the first sets the flag and switches to Menu. The second
    // finds Menu already set and changes neither, so the flag survives until the queue runs dry.
    if (GameController::currentState() == GameStates::Game) {
        shouldReturnToGame = true;
        GameController::SetCurrentState(GameStates::Menu);
    }
    return true;
}

void PopupMessageBase::ShowPicture(PopupWindowContainer& c, const PopupInfo& r) {
    engine::Image* image = c.largeImage.get();
    if (!image) return;
    engine::GameObject& imageObj = image->gameObject();
    std::shared_ptr<const engine::Sprite> requested;
    if (!r.imageSprite.empty()) {
        // No lookup installed and a name not found end alike: a warning, then the rules for a
        // request without a picture.
        if (spriteLookup) requested = spriteLookup(r.imageSprite);
        if (!requested) engine::Log::Warning("Popup picture '" + r.imageSprite + "' not found");
    }
    if (requested) {
        image->sprite = std::move(requested);
        imageObj.SetActive(true);
    } else if (HidesPictureWithoutImage(r.popupId)) {
        imageObj.SetActive(false);
    } else {
        // The designed picture, also after an earlier request showed its own here.
        image->sprite = c.designedSprite();
        // A designed picture whose name contains "null" counts as a placeholder and stays hidden
        // even when it has a sprite.
        const bool placeholder = c.largeImageName.find("null") != std::string::npos;
        imageObj.SetActive(image->sprite && !placeholder);
    }
}

void PopupMessageBase::SetLocalisedText(engine::Text* text, const std::string& key) {
    if (!text) return;
    text->text = key;
    // The label translates the key (and keeps translating it on a language change).
    if (auto* label = text->gameObject().GetComponent<UILocTextLabel>()) label->SetNewText(key);
}

void PopupMessageBase::Answered(std::function<void()>& callback) {
    // On success the members already hold the next popup's callbacks, so nothing of the answered
    // one may run. On failure an interrupted round is back in Game by now, and the callback can
    // still change that state.
    if (TryShowNext()) return;
    Hide();
    // Moved out first: the callback may queue a popup, which sets new callbacks.
    std::function<void()> run = std::move(callback);
    // The parameter refers to one of these two members, so both are cleared only after the chosen
    // one has been moved out.
    ConfirmCallback = nullptr;
    CancelCallback = nullptr;
    if (run) run();
}

void PopupMessageBase::PopupConfirmed() {
    Answered(ConfirmCallback);
}

void PopupMessageBase::LateUpdate() {
    if (!IsShowing()) return;
    const int frame = engine::Time::frameCount();
    // If a popup is first seen here in frame 10, the stored frame is not 9 and Escape is ignored.
    // In frame 11 the stored value is 10, so the key counts.
    const bool shownBefore = m_showingAtFrame == frame - 1;
    m_showingAtFrame = frame;
    if (shownBefore && engine::Input::GetKeyDown(engine::KeyCode::Escape)) PopupCancelled();
}

void PopupMessageBase::PopupCancelled() {
    Answered(CancelCallback);
}

void PopupMessageBase::SetConfirmCallback(std::function<void()> action) {
    // An empty function is accepted: confirming then hides the window without a callback or the
    // default sound.
    ConfirmCallback = std::move(action);
}

void PopupMessageBase::DefaultConfirmCallback() {
    // When this runs as the fallback from Answered, the window has been hidden already, so a
    // concrete Hide has to cope with a second call.
    Hide();
    engine::Audio::Play("UI_Select");
}

} // namespace game
