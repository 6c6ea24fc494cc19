#pragma once
// The scene's popup window: the Popups panel with one PopupWindowContainer child per layout.
// It publishes itself as PopupMessageBase::Window() and as instance() at its creation step.
// The Popups panel starts hidden, so it needs callAwakeOnStartup for that step to run at
// start-up. The player's death sets the confirm callback of the tutorial popup it queued.
#include <vector>
#include "engine/core/SceneContext.h"

#include "engine/core/Ref.h"
#include "game/player/IPlayerScreens.h"
#include "game/ui/PopupMessageBase.h"
#include "game/ui/PopupWindowContainer.h"

namespace game {

// Besides its own entry it claims IPopupConfirm for the player fish.
class PopupWindowUI : public PopupMessageBase,
                      public engine::SceneSingleton<PopupWindowUI>,
                      public IPopupConfirm {
public:
    // The window of the scene; null before its creation step and after it is gone.
    using engine::SceneSingleton<PopupWindowUI>::instance;

    // Every layout among the window's descendants, inactive ones too; collected on first
    // use (the layouts' buttons are bound then).
    std::vector<engine::Ref<PopupWindowContainer>> popups;

    void Show() override;
    void Hide() override;
    void SetConfirmCallback(std::function<void()> action) override {
        PopupMessageBase::SetConfirmCallback(std::move(action));
    }
    // The Popups panel's own active flag.
    bool IsShowing() override;
    // Activates every layout serving the id, deactivates the others, returns the last one
    // activated (null when none serves it).
    PopupWindowContainer* ShowContainer(PopupIDs _popupId) override;

    // Collects the layouts if not done yet.
    void CollectPopups();

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_collected = false;
};

} // namespace game
