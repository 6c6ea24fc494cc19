#include "game/tutorial/UI_FTUEScreen.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/UI_FTUEMapButton.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/ScreenScroller.h"

namespace game {

void UI_FTUEScreen::OnEnable() {
    Shown();
}

void UI_FTUEScreen::Shown() {
    FTUEManager* manager = FTUEManager::instance();
    if (OnScreenEnable.HasSubscribers()) {
        if (delayedEnableCall)
            StartCoroutine(RaiseEnableNextFrame());
        else
            OnScreenEnable.Raise();
    }
    if (manager && btnToFocusOn != FTUEButtons::None) {
        manager->SpawnHighlight(btnToFocusOn);
        manager->SpawnArrow(arrowDirection, btnToFocusOn, arrowOffset);
    }
    for (const auto& r : keepOnTop)
        if (engine::GameObject* g = r.get()) g->transform().SetAsLastSibling();
    // The mode first: a popup shown during a round would otherwise take the round over
    // itself (and hand it back to Game under the next tutorial screen).
    GameController::SetCurrentState(GameStates::FTUEPanel);
    if (popupID != PopupIDs::None)
        if (PopupMessageBase* window = PopupMessageBase::Window()) {
            PopupMessageBase::PopupInfo info;
            info.popupId = popupID;
            info.title = popupTitle;
            info.message = popupMessage;
            if (!popupImage.empty()) info.imageSprite = "FTUE/" + popupImage;
            // Both answers lead on: a tutorial popup that could be dismissed without its
            // screen completing would leave the player stuck behind the overlay.
            engine::Ref<UI_FTUEScreen> self(this);
            auto answer = [self] {
                UI_FTUEScreen* s = self.get();
                FTUEManager* m = FTUEManager::instance();
                if (!s || !m || m->currentScreen.get() != s) return;
                s->popupOpen = false;
                s->OnConfirm.Raise();
            };
            info.confirmCallback = answer;
            info.cancelCallback = answer;
            popupOpen = true;
            window->PopupOrQueue(std::move(info));
        }
    engine::Audio::Play("UI_Tab");
    if (manager) manager->ScreenCameUp();
    if (skipWhenUnusable) StartCoroutine(CheckUsableNextFrame());
}

void UI_FTUEScreen::BringTargetIntoView(FTUEManager& manager) {
    // Only between rounds, with the navigation bar up: the player could go there too.
    PanelManager* panels = PanelManager::Instance();
    ScreenScroller* strip = ScreenScroller::Instance();
    UI_FTUEMapButton* target = manager.MapButton(btnToFocusOn);
    if (!panels || !strip || !target || !panels->IsScreenEnabled(PanelID::MainNav)) return;
    const Panel* panel = target->gameObject().GetComponentInParent<Panel>();
    if (!panel || strip->GetCurrentPanel() == panel->id) return;
    for (const auto& p : strip->scrollPanelList)
        if (p.get() == panel) {
            strip->SetCurrentPanel(panel->id);
            return;
        }
}

engine::Coroutine UI_FTUEScreen::RaiseEnableNextFrame() {
    co_await engine::NextFrame();
    OnScreenEnable.Raise();
}

engine::Coroutine UI_FTUEScreen::CheckUsableNextFrame() {
    // Give the control's screen a moment to come in before judging it.
    float unusableFor = 0;
    while (unusableFor < 1.0f) {
        co_await engine::NextFrame();
        FTUEManager* m = FTUEManager::instance();
        if (!m || m->currentScreen.get() != this) co_return;
        UI_FTUEMapButton* target = m->MapButton(btnToFocusOn);
        if (target && target->IsUsable()) {
            unusableFor = 0;
        } else {
            unusableFor += engine::Time::unscaledDeltaTime();
            BringTargetIntoView(*m);
        }
    }
    if (FTUEManager* m = FTUEManager::instance(); m && m->currentScreen.get() == this)
        m->CompleteFTUEScreenIfNecessary();
}

void UI_FTUEScreen::OnDisable() {
    autoProgressTracker = 0;
    engine::Audio::Play("UI_Select");
}

void UI_FTUEScreen::Update() {
    if (!autoProgress) return;
    autoProgressTracker += engine::Time::deltaTime();
    if (autoProgressTracker >= secondsBeforeAutoProgressing)
        if (FTUEManager* m = FTUEManager::instance(); m && m->currentScreen.get() == this)
            m->CompleteFTUEScreenIfNecessary();
}

} // namespace game
